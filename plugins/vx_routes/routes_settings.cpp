/*
 * Maps ROUTE records to and from the configuration XML through one field table, turns
 * PersistentRoutes value names into routes, and builds the route command's parameters. ParseIpv4
 * and FormatIpv4 use the same byte order, with the first dotted number in the lowest byte, so
 * formatting a parsed address gives its text back. RouteAddParameters relies on that pair so that
 * only re-formatted numbers reach the command line.
 */
#include "routes_settings.h"

#include "plugin_sdk/record_fields.h"
#include "text_split.h"

namespace vx {
namespace {

// Writing and reading both go through this one table of element names and members, so a field
// added here is written and read alike.
const RecordFields<ROUTE> kRouteFields{{
    TextField(L"destination", &ROUTE::destination),
    TextField(L"mask", &ROUTE::mask),
    TextField(L"gateway", &ROUTE::gateway),
    NumberField(L"metric", &ROUTE::metric),
    NumberField(L"enabled", &ROUTE::enabled),
    NumberField(L"persistent", &ROUTE::persistent),
}};

}  // namespace

std::wstring WriteSettingsXml(const RouteList& routes) {
    return WriteRecordList(L"routes", L"route", kRouteFields, routes);
}

bool ReadSettingsXml(const wchar_t* xml, RouteList& routes) {
    return ReadRecordList(xml, L"routes", L"route", kRouteFields, routes);
}

std::optional<ROUTE> RouteFromPersistentName(std::wstring_view name) {
    std::vector<std::wstring> pieces;
    if (Split(name, L',', pieces) < 4) return std::nullopt;
    ROUTE route;
    route.destination = pieces[0];
    route.mask = pieces[1];
    route.gateway = pieces[2];
    route.metric = UnsignedNumberOfText(pieces[3]);
    route.enabled = 1;
    route.persistent = 1;
    return route;
}

std::optional<uint32_t> ParseIpv4(std::wstring_view text) {
    uint32_t address = 0;
    size_t start = 0;
    for (int part = 0; part < 4; ++part) {
        // Only the first three parts end at a dot, and the fourth runs to the end of the text, so
        // "1.2.3.4.5" fails: its last part "4.5" holds a dot.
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
