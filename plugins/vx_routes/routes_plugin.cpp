#include "routes_plugin.h"

#include <algorithm>

#include "plugin_sdk/apply_result.h"
#include "routes_page.h"
#include "plugin_sdk/summary_html.h"

namespace vx {
namespace {

// The backup: the persistent routes, then the other static routes the apply
// removed (a persistent route is in the forward table too; it is kept once).
RouteList BackupRoutes(RouteList persistent, const RouteList& deletedStatic) {
    RouteList backup = std::move(persistent);
    size_t persistentCount = backup.size();
    for (const ROUTE& route : deletedStatic) {
        auto end = backup.begin() + static_cast<std::ptrdiff_t>(persistentCount);
        if (std::none_of(backup.begin(), end, [&](const ROUTE& kept) { return SameRoute(kept, route); }))
            backup.push_back(route);
    }
    return backup;
}

// The message key of a route the route command did not add.
const wchar_t* NotAddedKey(RouteAddOutcome outcome) {
    switch (outcome) {
    case RouteAddOutcome::NotAddresses:
        return L"ROUTE_REFUSED";
    case RouteAddOutcome::NotStarted:
        return L"ROUTE_COMMAND_NOT_STARTED";
    case RouteAddOutcome::Failed:
        return L"ROUTE_COMMAND_FAILED";
    case RouteAddOutcome::TimedOut:
        return L"ROUTE_COMMAND_TIMED_OUT";
    case RouteAddOutcome::Added:
        break;
    }
    return nullptr;
}

// Runs the route command for the route to its end; a route it did not add is
// named in the errors, with why.
void AddRoute(const ROUTE& route, std::wstring& errors) {
    if (const wchar_t* key = NotAddedKey(RunRouteAdd(route)))
        AddApplyMessage(errors, key, route.destination + L" / " + route.mask + L" / " + route.gateway);
}

}  // namespace

constexpr PluginIdentity kPluginIdentity{
    .pid = L"{A78E314A-2141-4085-8825-3AD78481E47D}",
    .name = L"Route configuration",
    .runsAsSystem = true,
    .order = 300,
    .configOrder = 300,
    .configName = L"Routes",
    .type = kTypeNetwork,
    .canApply = true,
    .canDetect = true,
};

constexpr PluginOptions kPluginOptions{.savePageBeforeWrite = true};

CPluginRoute::CPluginRoute(const ForwardTable& table) : CListPlugin<ROUTE>(kPluginIdentity, kPluginOptions), table_(table) {
    summary = {L"NO_ROUTE_ITEMS", {L"DESTINATION", L"MASK", L"GATEWAY", L"METRIC"}};
}

std::unique_ptr<CConfigPage> CPluginRoute::NewPage() { return std::make_unique<CPluginConfigPage>(settings); }

const wchar_t* CPluginRoute::ApplyConfig(const wchar_t* xml) {
    if (!LoadSettings(xml)) return nullptr;
    RouteList persistent;
    ReadPersistentRoutes(persistent);
    RouteList deletedStatic;
    DeleteStaticRoutes(table_, deletedStatic);

    std::wstring errors;
    if (!DeletePersistentRoutes()) AddApplyMessage(errors, L"PERSISTENT_ROUTES_NOT_DELETED");
    for (const ROUTE& route : settings)
        if (route.enabled != 0) AddRoute(route, errors);

    RouteList backup = BackupRoutes(std::move(persistent), deletedStatic);
    if (backup.empty() && errors.empty()) return nullptr;
    return BuildApplyResult(errors, L"", WriteSettingsXml(backup));
}

bool CPluginRoute::DetectRecords(RouteList& routes) { return ReadPersistentRoutes(routes); }

std::wstring CPluginRoute::SummaryRow(const ROUTE& route) const {
    if (route.enabled == 0) return L"";
    return HtmlEntryRow({route.destination, route.mask, route.gateway, std::to_wstring(route.metric)});
}

}  // namespace vx
