#pragma once
// CPluginRoute: makes a profile carry the machine's static IPv4 routes. An
// apply removes the static routes of the forward table (default routes and
// routes of other protocols stay) and the persistent routes, then adds the
// profile's ticked routes with the system's route command, one after the
// other in list order, each run to its end; a route the command did not add
// is named in the result's errors. Its backup holds the persistent routes
// and the non-persistent static routes it removed.
// Detect reads the persistent routes. It runs as SYSTEM (through the service).
// Its page is the framework's list page (routes_page.h).
#include <memory>

#include "plugin_sdk/list_plugin.h"
#include "routes_settings.h"
#include "routes_system.h"

namespace vx {

class CPluginRoute : public CListPlugin<ROUTE> {
public:
    explicit CPluginRoute(const ForwardTable& table);

    const wchar_t* ApplyConfig(const wchar_t* xml) override;

protected:
    std::unique_ptr<CConfigPage> NewPage() override;
    bool ReadRecords(const wchar_t* xml, RouteList& routes) override { return ReadSettingsXml(xml, routes); }
    std::wstring WriteRecords(const RouteList& routes) const override { return WriteSettingsXml(routes); }
    bool DetectRecords(RouteList& routes) override;
    std::wstring SummaryRow(const ROUTE& route) const override;

private:
    const ForwardTable& table_;
};

}  // namespace vx
