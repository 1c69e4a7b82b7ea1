#include "autorun_settings.h"

#include <cwchar>
#include <memory>

#include "config_xml.h"

namespace vx {
namespace {

DWORD ChildDword(const xml::Node& parent, const wchar_t* name) {
    return static_cast<DWORD>(std::wcstoul(ChildValue(parent, name).c_str(), nullptr, 10));
}

}  // namespace

bool ReadSettingsXml(const wchar_t* xml, ApplicationList& applications) {
    applications.clear();
    if (!xml) return false;
    xml::ParseResult parsed = xml::ParseText(xml);
    const xml::Node* top = ConfigTopElement(parsed);
    const xml::Node* autorun = top ? top->Child(L"autorun") : nullptr;
    if (!autorun) return false;
    int singleInstance = 1;
    for (const xml::Node& element : autorun->Elements(L"application")) {
        APPLICATION_PARAMS entry;
        entry.path = ChildValue(element, L"path");
        entry.cmd_line = ChildValue(element, L"cmd_line");
        entry.show = ChildDword(element, L"show");
        entry.enable = ChildNumber(element, L"enable");
        if (element.Child(L"single_instance")) singleInstance = ChildNumber(element, L"single_instance");
        entry.single_instance = singleInstance;
        applications.push_back(std::move(entry));
    }
    return true;
}

std::wstring WriteSettingsXml(const ApplicationList& applications) {
    std::unique_ptr<xml::Node> root = xml::Node::NewElement(L"plugin");
    xml::Node* autorun = root->AddElement(L"autorun");
    for (const APPLICATION_PARAMS& entry : applications) {
        xml::Node* element = autorun->AddElement(L"application");
        AddTextElement(*element, L"path", entry.path);
        AddTextElement(*element, L"cmd_line", entry.cmd_line);
        AddNumberElement(*element, L"enable", entry.enable);
        AddNumberElement(*element, L"show", entry.show);
        AddNumberElement(*element, L"single_instance", entry.single_instance);
    }
    return xml::ToXmlString(*root);
}

}  // namespace vx
