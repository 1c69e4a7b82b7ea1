#include "services_settings.h"

#include "config_xml.h"

namespace vx {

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
        services.push_back(SERVICE_CONFIG{ChildValue(element, L"name"), ChildValue(element, L"display"),
                                          ChildNumber(element, L"state"), ChildNumber(element, L"enabled")});
    }
    return true;
}

}  // namespace vx
