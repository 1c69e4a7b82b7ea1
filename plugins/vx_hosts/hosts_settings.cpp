#include "hosts_settings.h"

#include <cwchar>

#include "xml/xml_reader.h"
#include "xml/xml_writer.h"

namespace vx {
namespace {

std::wstring ChildText(const xml::Node& element, const wchar_t* name) {
    const xml::Node* child = element.Child(name);
    const std::wstring* text = child ? child->FirstText() : nullptr;
    return text ? *text : std::wstring();
}

}  // namespace

std::wstring FormatHostsConfig(const HostList& hosts) {
    std::wstring xml = L"<plugin><hosts>";
    for (const HOST_PARAMS& host : hosts) {
        xml += L"<host><name>";
        xml += xml::EscapeText(host.name);
        xml += L"</name><ip>";
        xml += xml::EscapeText(host.ip);
        xml += L"</ip><enable>";
        xml += host.enabled ? L'1' : L'0';
        xml += L"</enable></host>";
    }
    xml += L"</hosts></plugin>";
    return xml;
}

bool ParseHostsConfig(const wchar_t* xml, HostList& hosts) {
    hosts.clear();
    if (!xml) return false;
    xml::ParseResult parsed = xml::ParseText(xml);
    if (!parsed) return false;
    const xml::Node* top = parsed.root->IsElement() ? parsed.root.get() : parsed.root->ChildElement(0);
    const xml::Node* list = top ? top->Child(L"hosts") : nullptr;
    if (!list) return false;
    for (size_t i = 0; const xml::Node* element = list->Child(L"host", i); ++i) {
        HOST_PARAMS host;
        host.name = ChildText(*element, L"name");
        host.ip = ChildText(*element, L"ip");
        host.enabled = _wtoi(ChildText(*element, L"enable").c_str());
        hosts.push_back(std::move(host));
    }
    return true;
}

}  // namespace vx
