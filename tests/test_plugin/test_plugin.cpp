// The test plug-in: a plug-in library for the tests of the programs that host
// plug-ins. One build is copied under several names; a copy named <name>.dll
// answers from <name>.answers.xml beside it (read at every call, so a test may
// change it between calls) and logs every call, and its load and unload, to
// <name>.log there with the time of the call (read back with
// test_plugin_files.h).
//
// Answers, each an element below the root holding its value as text or CDATA:
//   pid, type, name, run_as, order, config_order, can_apply, can_detect
//                 the information's identity (defaults below)
//   info          returned by PluginGetInfo in place of the formatted information
//   backup        PluginApplyConfig returns the apply result of this backup, with
//   errors, warnings  these errors and warnings; no backup: null
//   result        PluginApplyConfig returns this text as it stands (a result
//                 that does not parse, say), in place of the one above
//   detect        returned by PluginDetectConfig; absent or empty: null
//   summary       returned by PluginGetConfigInfo; absent or empty: null
//   config        the values a user enters on the open page: PluginSaveConfig
//                 loads them into the settings
//   delay_ms      PluginApplyConfig and PluginDetectConfig wait this long first
//   no_page       PluginCreateConfigWindow makes no page and answers null
//   wait_event    PluginApplyConfig then waits (30 s at most) until the test
//                 sets the event of this name
// The settings are a configuration store: PluginSetConfig loads them and
// PluginGetConfig returns them. PluginCreateConfigWindow makes a static control
// showing the page's name as the page.
#include <windows.h>
#include <objbase.h>

#include <optional>
#include <string>
#include <vector>

#include "plugin_sdk/config_store_plugin.h"
#include "file/module_path.h"
#include "plugin_sdk/plugin_language.h"
#include "record_append.h"
#include "test_plugin_log.h"
#include "xml/xml_reader.h"

extern "C" IMAGE_DOS_HEADER __ImageBase;

namespace vx {
namespace {

HMODULE ThisLibrary() { return reinterpret_cast<HMODULE>(&__ImageBase); }

// The library's path without its ".dll".
std::wstring FileStem() {
    std::wstring path = ModuleFileName(ThisLibrary());
    size_t dot = path.rfind(L'.');
    return dot == std::wstring::npos ? path : path.substr(0, dot);
}

class Answers {
public:
    Answers() : parsed_(xml::ParseFile(FileStem() + L".answers.xml")) {}

    std::optional<std::wstring> Text(const wchar_t* name) const {
        const xml::Node* root = parsed_.root ? FindRoot() : nullptr;
        const xml::Node* element = root ? root->Child(name) : nullptr;
        if (!element) return std::nullopt;
        if (const std::wstring_view* cdata = element->FirstCData()) return std::wstring(*cdata);
        if (const std::wstring_view* text = element->FirstText()) return std::wstring(*text);
        return std::wstring();
    }

    std::wstring Text(const wchar_t* name, const wchar_t* fallback) const { return Text(name).value_or(fallback); }

    int Number(const wchar_t* name, int fallback) const {
        std::optional<std::wstring> text = Text(name);
        return text ? _wtoi(text->c_str()) : fallback;
    }

private:
    const xml::Node* FindRoot() const {
        return parsed_.root->IsElement() ? parsed_.root.get() : parsed_.root->ChildElement(0);
    }

    xml::ParseResult parsed_;
};

std::wstring ProgramName() {
    std::wstring path = ModuleFileName(nullptr);
    return path.substr(path.rfind(L'\\') + 1);
}

bool ThreadHasCom() {
    APTTYPE type;
    APTTYPEQUALIFIER qualifier;
    return CoGetApartmentType(&type, &qualifier) == S_OK;
}

std::wstring Argument(const wchar_t* text) { return text ? std::wstring(text) : std::wstring(L"(null)"); }

// Opened, appended to and closed at every call, so that the log survives the
// library's unload; the main program and the service may write it at once.
void Log(const wchar_t* call, std::vector<std::wstring> arguments = {}) {
    LARGE_INTEGER now;
    QueryPerformanceCounter(&now);
    std::vector<std::wstring> fields{call, ProgramName(), ThreadHasCom() ? L"com" : L"nocom",
                                     std::to_wstring(now.QuadPart)};
    fields.insert(fields.end(), arguments.begin(), arguments.end());
    std::string line = vx::testing::FormatLogLine(fields);
    vx::testing::AppendRecord(FileStem() + L".log", line);
}

void Delay(const Answers& answers) {
    int milliseconds = answers.Number(L"delay_ms", 0);
    if (milliseconds > 0) Sleep(static_cast<DWORD>(milliseconds));
}

void WaitForTestEvent(const Answers& answers) {
    std::optional<std::wstring> name = answers.Text(L"wait_event");
    if (!name) return;
    HANDLE event = OpenEventW(SYNCHRONIZE, FALSE, name->c_str());
    if (!event) return;
    WaitForSingleObject(event, 30000);
    CloseHandle(event);
}

class CTestPlugin : public CConfigStorePlugin {
public:
    // The identity is the one the answers give, read at each PluginGetInfo.
    CTestPlugin() : CConfigStorePlugin({.pid = L"", .name = L"", .type = kTypeOther}) { Log(L"load"); }
    ~CTestPlugin() {
        DestroyConfigWindow();
        Log(L"unload");
    }

    const wchar_t* GetInfo(DWORD languageId, HMODULE module) override {
        Log(L"PluginGetInfo", {std::to_wstring(languageId)});
        Answers answers;
        pid = answers.Text(L"pid", L"{6F0E3A52-8C1D-4E7B-9A35-2D4C1B7E9F60}");
        type = answers.Text(L"type", kTypeOther);
        name = answers.Text(L"name", BaseNameOf(ModuleFileName(ThisLibrary())).c_str());
        run_as = answers.Number(L"run_as", 0);
        order = static_cast<uint32_t>(answers.Number(L"order", 100));
        config_order = static_cast<uint32_t>(answers.Number(L"config_order", 100));
        can_apply = answers.Number(L"can_apply", 1);
        can_detect = answers.Number(L"can_detect", 1);
        const wchar_t* info = CPlugin::GetInfo(languageId, module);
        if (std::optional<std::wstring> raw = answers.Text(L"info")) return rawInfo_.Set(*raw);
        return info;
    }

    HWND CreateConfigWindow(HWND parent, DWORD languageId, const wchar_t* xml, HMODULE module) override {
        Log(L"PluginCreateConfigWindow", {std::to_wstring(languageId), Argument(xml)});
        DestroyConfigWindow();
        if (Answers().Text(L"no_page")) return nullptr;
        InitLanguage(module, languageId);
        std::wstring caption;
        if (!FindTranslation(L"CONFIG_NAME", caption))
            caption = Answers().Text(L"name", BaseNameOf(ModuleFileName(ThisLibrary())).c_str());
        page_ = CreateWindowExW(0, L"STATIC", caption.c_str(), WS_CHILD | WS_VISIBLE, 0, 0, 200,
                                20, parent, nullptr, module, nullptr);
        LoadSettings(xml);
        return page_;
    }

    const wchar_t* GetConfig() override {
        Log(L"PluginGetConfig");
        return CPlugin::GetConfig();
    }

    int SetConfig(const wchar_t* xml) override {
        Log(L"PluginSetConfig", {Argument(xml)});
        return LoadSettings(xml);
    }

    const wchar_t* ApplyConfig(const wchar_t* xml) override {
        Log(L"PluginApplyConfig", {Argument(xml)});
        Answers answers;
        Delay(answers);
        WaitForTestEvent(answers);
        if (std::optional<std::wstring> raw = answers.Text(L"result")) return rawResult_.Set(*raw);
        std::optional<std::wstring> backup = answers.Text(L"backup");
        if (!backup) return nullptr;
        return BuildApplyResult(answers.Text(L"errors", L""), answers.Text(L"warnings", L""), *backup);
    }

    const wchar_t* DetectConfig() override {
        Log(L"PluginDetectConfig");
        Answers answers;
        Delay(answers);
        return SetDetectResult(L"", L"", answers.Text(L"detect", L""));
    }

    int SaveConfig() override {
        Log(L"PluginSaveConfig");
        if (!page_ || !IsWindow(page_)) return 0;
        if (std::optional<std::wstring> entered = Answers().Text(L"config")) LoadSettings(entered->c_str());
        return 1;
    }

    const wchar_t* GetConfigInfo(DWORD languageId, HMODULE module, const wchar_t* xml) override {
        Log(L"PluginGetConfigInfo", {std::to_wstring(languageId), Argument(xml)});
        InitLanguage(module, languageId);
        return SetInfoHtml(Answers().Text(L"summary", L""));
    }

    int DestroyConfigWindow() override {
        if (page_ && IsWindow(page_)) DestroyWindow(page_);
        page_ = nullptr;
        return 1;
    }

private:
    HWND page_ = nullptr;
    ReturnedText rawInfo_;
    ReturnedText rawResult_;
};

CTestPlugin plugin;

}  // namespace
}  // namespace vx
