// A plug-in that runs as SYSTEM for the tests of the stored-password
// protection across programs: whichever program applies it (the main program
// in the user's account when no service answers, or the service) protects or
// deciphers a password and writes what it got beside itself. Its apply takes
//   <plugin><protect>password</protect></plugin>  the protected text
//   <plugin><reveal>protected text</reveal></plugin>  the password, or "(none)"
// and appends a line "<program file name> TAB <result> LF" (UTF-8) to
// "<library path>.txt". It shows no page, keeps no settings and returns no
// apply result.
#include <windows.h>

#include <string>

#include "file/module_path.h"
#include "plugin_sdk/plugin_base.h"
#include "record_append.h"
#include "stored_password.h"
#include "text/text_encoding.h"
#include "xml/xml_reader.h"

namespace vx {
namespace {

std::wstring FileName(const std::wstring& path) { return path.substr(path.rfind(L'\\') + 1); }

void Record(const std::wstring& result) {
    const std::string line = WideToUtf8(FileName(ModuleFileName(nullptr)) + L'\t' + result + L'\n');
    // Veltrix.exe and the service may record at the same moment.
    testing::AppendRecord(ModuleFileName(g_module) + L".txt", line);
}

class CPasswordWitness : public CPlugin {
public:
    CPasswordWitness()
        : CPlugin({.pid = L"{6C1D2B0E-4F37-4B8A-9E51-0D7A3C9F2E18}",
                   .name = L"Password witness",
                   .runsAsSystem = true,
                   .order = 1,
                   .configName = L"Password witness",
                   .type = kTypeOther,
                   .canApply = true}) {}

    HWND CreateConfigWindow(HWND, DWORD, const wchar_t*, HMODULE) override { return nullptr; }
    int LoadSettings(const wchar_t*) override { return 1; }
    int BuildConfigXml(std::wstring& xml) override {
        xml = L"<plugin/>";
        return 1;
    }

    const wchar_t* ApplyConfig(const wchar_t* xml) override {
        xml::ParseResult parsed = xml::ParseText(xml ? xml : L"");
        if (!parsed.root) return nullptr;
        const xml::Node& top = parsed.root->IsElement() ? *parsed.root : *parsed.root->ChildElement(0);
        std::wstring result;
        if (top.Child(L"protect")) {
            if (!EncryptPassword(top.ChildText(L"protect"), result)) result = L"(none)";
        } else if (!DecryptPassword(top.ChildText(L"reveal"), result)) {
            result = L"(none)";
        }
        Record(result);
        return nullptr;
    }
};

CPasswordWitness plugin;

}  // namespace
}  // namespace vx
