#include "routes_plugin.h"

#include <algorithm>

#include "apply_result.h"
#include "plugin_language.h"
#include "routes_page.h"
#include "summary_html.h"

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

}  // namespace

CPluginRoute::CPluginRoute(const ForwardTable& table) : table_(table) {
    pid = L"{A78E314A-2141-4085-8825-3AD78481E47D}";
    name = L"Route configuration";
    run_as = 1;
    order = 300;
    config_order = 300;
    config_name = L"Routes";
    type = kTypeNetwork;
    can_apply = 1;
    can_detect = 1;
}

std::unique_ptr<CConfigPage> CPluginRoute::NewPage() { return std::make_unique<CPluginConfigPage>(settings); }

RouteList CPluginRoute::Routes() const {
    RouteList routes;
    for (size_t i = 0; i < settings.GetCount(); ++i) routes.push_back(settings.GetAt(i));
    return routes;
}

void CPluginRoute::SetRoutes(const RouteList& routes) {
    settings.RemoveAll();
    for (const ROUTE& route : routes) settings.Add(route);
}

int CPluginRoute::LoadSettings(const wchar_t* xml) {
    RouteList routes;
    bool read = ReadRoutesXml(xml, routes);
    SetRoutes(routes);
    return read ? 1 : 0;
}

int CPluginRoute::BuildConfigXml(std::wstring& xml) {
    // The rows' check boxes reach the routes first.
    if (CConfigPage* page = OpenPage()) page->ExchangeSettings(1);
    xml = BuildRoutesXml(Routes());
    return 1;
}

const wchar_t* CPluginRoute::ApplyConfig(const wchar_t* xml) {
    if (!LoadSettings(xml)) return nullptr;
    RouteList persistent;
    ReadPersistentRoutes(persistent);
    RouteList deletedStatic;
    DeleteStaticRoutes(table_, deletedStatic);

    std::wstring errors;
    if (!DeletePersistentRoutes()) AddApplyMessage(errors, L"PERSISTENT_ROUTES_NOT_DELETED");
    for (const ROUTE& route : Routes()) {
        if (route.enabled == 0 || RunRouteAdd(route)) continue;
        AddApplyMessage(errors, L"ROUTE_REFUSED", route.destination + L" / " + route.mask + L" / " + route.gateway);
    }

    RouteList backup = BackupRoutes(std::move(persistent), deletedStatic);
    if (backup.empty() && errors.empty()) return nullptr;
    return BuildApplyResult(errors, L"", BuildRoutesXml(backup));
}

const wchar_t* CPluginRoute::DetectConfig() {
    settings.RemoveAll();
    RouteList routes;
    if (!ReadPersistentRoutes(routes)) return nullptr;
    SetRoutes(routes);
    return SetDetectResult(L"", L"", BuildRoutesXml(routes));
}

const wchar_t* CPluginRoute::GetConfigInfo(DWORD languageId, HMODULE module, const wchar_t* xml) {
    InitLanguage(module, languageId);
    if (!LoadSettings(xml)) return nullptr;
    if (settings.GetCount() == 0) return SetInfoHtml(HtmlNoEntries(Translate(L"NO_ROUTE_ITEMS")));
    std::wstring html = kHtmlTableStart;
    html += HtmlHeadingRow({Translate(L"DESTINATION"), Translate(L"MASK"), Translate(L"GATEWAY"), Translate(L"METRIC")});
    for (const ROUTE& route : Routes())
        if (route.enabled != 0)
            html += HtmlEntryRow({route.destination, route.mask, route.gateway, std::to_wstring(route.metric)});
    html += kHtmlTableEnd;
    return SetInfoHtml(std::move(html));
}

}  // namespace vx
