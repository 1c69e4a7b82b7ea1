#include "routes_settings.h"

#include <cwchar>
#include <memory>

#include "config_xml.h"
#include "text_split.h"

namespace vx {
namespace {

uint32_t Number(const std::wstring& text) { return static_cast<uint32_t>(std::wcstoul(text.c_str(), nullptr, 10)); }

ROUTE ReadRoute(const xml::Node& element) {
    ROUTE route;
    for (size_t i = 0; i < element.NodeCount(); ++i) {
        const xml::Node& child = *element.NodeAt(i);
        if (!child.IsElement()) continue;
        const std::wstring& name = child.Name();
        if (xml::NamesEqual(name, L"destination")) route.destination = ElementValue(child);
        else if (xml::NamesEqual(name, L"mask")) route.mask = ElementValue(child);
        else if (xml::NamesEqual(name, L"gateway")) route.gateway = ElementValue(child);
        else if (xml::NamesEqual(name, L"metric")) route.metric = Number(ElementValue(child));
        else if (xml::NamesEqual(name, L"enabled")) route.enabled = static_cast<int>(Number(ElementValue(child)));
        else if (xml::NamesEqual(name, L"persistent")) route.persistent = static_cast<int>(Number(ElementValue(child)));
    }
    return route;
}

}  // namespace

std::wstring WriteSettingsXml(const RouteList& routes) {
    std::unique_ptr<xml::Node> root = xml::Node::NewElement(L"plugin");
    xml::Node* list = root->AddElement(L"routes");
    for (const ROUTE& route : routes) {
        xml::Node* element = list->AddElement(L"route");
        AddTextElement(*element, L"destination", route.destination);
        AddTextElement(*element, L"mask", route.mask);
        AddTextElement(*element, L"gateway", route.gateway);
        AddTextElement(*element, L"metric", std::to_wstring(route.metric));
        AddTextElement(*element, L"enabled", std::to_wstring(route.enabled));
        AddTextElement(*element, L"persistent", std::to_wstring(route.persistent));
    }
    return xml::ToXmlString(*root);
}

bool ReadSettingsXml(const wchar_t* xml, RouteList& routes) {
    routes.clear();
    if (!xml) return false;
    xml::ParseResult parsed = xml::ParseText(xml);
    const xml::Node* top = TopElement(parsed);
    const xml::Node* list = top ? top->Child(L"routes") : nullptr;
    if (!list) return false;
    for (size_t i = 0; i < list->NodeCount(); ++i) {
        const xml::Node& element = *list->NodeAt(i);
        if (element.IsElement() && xml::NamesEqual(element.Name(), L"route")) routes.push_back(ReadRoute(element));
    }
    return true;
}

std::optional<ROUTE> RouteFromPersistentName(std::wstring_view name) {
    std::vector<std::wstring> pieces;
    if (Split(name, L',', pieces) < 4) return std::nullopt;
    ROUTE route;
    route.destination = pieces[0];
    route.mask = pieces[1];
    route.gateway = pieces[2];
    route.metric = Number(pieces[3]);
    route.enabled = 1;
    route.persistent = 1;
    return route;
}

std::optional<uint32_t> ParseIpv4(std::wstring_view text) {
    uint32_t address = 0;
    size_t start = 0;
    for (int part = 0; part < 4; ++part) {
        size_t end = part < 3 ? text.find(L'.', start) : text.size();
        if (end == std::wstring_view::npos) return std::nullopt;
        std::wstring_view digits = text.substr(start, end - start);
        if (digits.empty() || digits.size() > 3 || (digits.size() > 1 && digits[0] == L'0')) return std::nullopt;
        unsigned value = 0;
        for (wchar_t c : digits) {
            if (c < L'0' || c > L'9') return std::nullopt;
            value = value * 10 + static_cast<unsigned>(c - L'0');
        }
        if (value > 255) return std::nullopt;
        address |= value << (8 * part);
        start = end + 1;
    }
    return address;
}

std::wstring FormatIpv4(uint32_t address) {
    return std::to_wstring(address & 0xFF) + L'.' + std::to_wstring((address >> 8) & 0xFF) + L'.' +
           std::to_wstring((address >> 16) & 0xFF) + L'.' + std::to_wstring(address >> 24);
}

std::optional<std::wstring> RouteAddParameters(const ROUTE& route) {
    std::optional<uint32_t> destination = ParseIpv4(route.destination);
    std::optional<uint32_t> mask = ParseIpv4(route.mask);
    std::optional<uint32_t> gateway = ParseIpv4(route.gateway);
    if (!destination || !mask || !gateway) return std::nullopt;
    std::wstring parameters =
        L"ADD " + FormatIpv4(*destination) + L" MASK " + FormatIpv4(*mask) + L' ' + FormatIpv4(*gateway);
    if (route.persistent != 0) parameters += L" -p";
    return parameters;
}

bool SameRoute(const ROUTE& a, const ROUTE& b) {
    return a.destination == b.destination && a.mask == b.mask && a.gateway == b.gateway;
}

}  // namespace vx
