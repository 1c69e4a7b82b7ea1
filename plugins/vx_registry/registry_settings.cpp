#include "registry_settings.h"

#include <cwchar>
#include <memory>

#include "plugin_sdk/xml_value.h"
#include "xml/xml_reader.h"
#include "xml/xml_writer.h"

namespace vx {
namespace {

const xml::Node* TopElement(const xml::ParseResult& parsed) {
    if (!parsed.root) return nullptr;
    return parsed.root->IsElement() ? parsed.root.get() : parsed.root->ChildElement(0);
}

unsigned long NumberOf(const xml::Node& item, const wchar_t* name) {
    // action and enabled are written signed, type unsigned: read both.
    return static_cast<unsigned long>(std::wcstoll(ChildValue(item, name).c_str(), nullptr, 10));
}

void AddCDataElement(xml::Node& item, const wchar_t* name, const std::wstring& text) {
    item.AddElement(name)->AddCData(text);
}

void AddNumberElement(xml::Node& item, const wchar_t* name, const std::wstring& number) {
    item.AddElement(name)->AddText(number);
}

}  // namespace

bool ReadSettingsXml(const wchar_t* xml, RegistryEntries& entries) {
    entries.clear();
    if (!xml) return false;
    xml::ParseResult parsed = xml::ParseText(xml);
    const xml::Node* top = TopElement(parsed);
    const xml::Node* registry = top ? top->Child(L"registry") : nullptr;
    if (!registry) return false;
    for (const xml::Node& item : registry->Elements(L"item")) {
        REGISTRY_PARAMS entry;
        entry.path = ChildValue(item, L"path");
        if (entry.path.empty()) continue;
        entry.param = ChildValue(item, L"param");
        entry.value = ChildValue(item, L"value");
        entry.action = static_cast<int>(NumberOf(item, L"action"));
        entry.type = static_cast<DWORD>(NumberOf(item, L"type"));
        entry.enabled = static_cast<int>(NumberOf(item, L"enabled"));
        entries.push_back(std::move(entry));
    }
    return true;
}

std::wstring WriteSettingsXml(const RegistryEntries& entries) {
    std::unique_ptr<xml::Node> root = xml::Node::NewElement(L"plugin");
    xml::Node* registry = root->AddElement(L"registry");
    for (const REGISTRY_PARAMS& entry : entries) {
        xml::Node* item = registry->AddElement(L"item");
        AddCDataElement(*item, L"path", entry.path);
        AddCDataElement(*item, L"param", entry.param);
        AddCDataElement(*item, L"value", entry.value);
        AddNumberElement(*item, L"action", std::to_wstring(entry.action));
        AddNumberElement(*item, L"type", std::to_wstring(entry.type));
        AddNumberElement(*item, L"enabled", std::to_wstring(entry.enabled));
    }
    return xml::ToXmlString(*root);
}

}  // namespace vx
