#pragma once
// The routes plug-in's records and what follows from them without asking the
// system: their configuration XML, the names of the persistent-route values,
// and the parameters of the route command.
//
// Configuration XML (element text, every element written for every route):
//   <plugin><routes><route><destination>10.1.0.0</destination>
//   <mask>255.255.0.0</mask><gateway>192.168.1.1</gateway><metric>1</metric>
//   <enabled>1</enabled><persistent>0</persistent></route>...</routes></plugin>
// The same format carries the settings, the backup and the detected routes.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vx {

// One IPv4 route.
struct ROUTE {
    std::wstring destination;  // destination network, dotted IPv4 text
    std::wstring mask;
    std::wstring gateway;
    uint32_t metric = 1;  // stored, shown and detected; the route command is given none
    int enabled = 1;      // 1: the route is added on apply (the row's check box)
    int persistent = 0;   // 1: added as a persistent route

    friend bool operator==(const ROUTE&, const ROUTE&) = default;
};

using RouteList = std::vector<ROUTE>;

// The formatted configuration XML of the routes (no declaration).
std::wstring WriteSettingsXml(const RouteList& routes);

// Empties the list and reads every `route` of the top element's `routes`
// child in document order. Missing texts read empty; a missing or empty metric
// or enabled reads as the default (1), persistent as 0. False, with the list
// empty, when the text does not parse or has no `routes`.
bool ReadSettingsXml(const wchar_t* xml, RouteList& routes);

// The route a PersistentRoutes value name stands for ("destination,mask,
// gateway,metric"; further pieces are ignored): enabled and persistent. None
// for a name with fewer than four pieces.
std::optional<ROUTE> RouteFromPersistentName(std::wstring_view name);

// A dotted IPv4 address read strictly: four decimal numbers from 0 to 255
// without signs, spaces or leading zeros. The address in network byte order
// (the first number in the lowest byte), as the system's tables keep it.
std::optional<uint32_t> ParseIpv4(std::wstring_view text);
std::wstring FormatIpv4(uint32_t address);

// The parameters of the route command that adds the route: "ADD <destination>
// MASK <mask> <gateway>", with " -p" for a persistent route, written from the
// parsed addresses. None when an address does not read as one, so that no
// text of a profile reaches the command line as it stands.
std::optional<std::wstring> RouteAddParameters(const ROUTE& route);

// Whether two routes lead to the same network through the same gateway.
bool SameRoute(const ROUTE& a, const ROUTE& b);

}  // namespace vx
