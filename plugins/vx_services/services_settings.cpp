#include "services_settings.h"

#include <cwchar>

#include "xml/xml_reader.h"
#include "xml/xml_writer.h"

namespace vx {
namespace {

void AddTextElement(xml::Node& parent, const wchar_t* name, std::wstring text) {
    xml::Node* element = parent.AddElement(name);
    if (!text.empty()) element->AddText(std::move(text));
}

std::wstring ChildText(const xml::Node& parent, const wchar_t* name) {
    const xml::Node* element = parent.Child(name);
    const std::wstring* text = element ? element->FirstText() : nullptr;
    return text ? *text : std::wstring();
}

int ChildNumber(const xml::Node& parent, const wchar_t* name) {
    return static_cast<int>(std::wcstol(ChildText(parent, name).c_str(), nullptr, 10));
}

// The single top element of a parsed text.
const xml::Node* TopElement(const xml::ParseResult& parsed) {
    if (!parsed.root) return nullptr;
    if (parsed.root->IsElement()) return parsed.root.get();
    return parsed.root->ChildElementCount() == 1 ? parsed.root->ChildElement(0) : nullptr;
}

}  // namespace

std::wstring WriteSettingsXml(const ServiceList& services) {
    std::unique_ptr<xml::Node> root = xml::Node::NewElement(L"plugin");
    xml::Node* list = root->AddElement(L"services");
    for (const SERVICE_CONFIG& service : services) {
        xml::Node* element = list->AddElement(L"service");
        AddTextElement(*element, L"name", service.name);
        AddTextElement(*element, L"display", service.display);
        AddTextElement(*element, L"state", std::to_wstring(service.state));
        AddTextElement(*element, L"enabled", std::to_wstring(service.enabled));
    }
    return xml::ToXmlString(*root);
}

bool ReadSettingsXml(const wchar_t* xml, ServiceList& services) {
    services.clear();
    if (!xml) return false;
    xml::ParseResult parsed = xml::ParseText(xml);
    const xml::Node* top = TopElement(parsed);
    const xml::Node* list = top ? top->Child(L"services") : nullptr;
    if (!list) return false;
    for (const xml::Node& element : list->Elements(L"service")) {
        services.push_back(SERVICE_CONFIG{ChildText(element, L"name"), ChildText(element, L"display"),
                                          ChildNumber(element, L"state"), ChildNumber(element, L"enabled")});
    }
    return true;
}

}  // namespace vx
