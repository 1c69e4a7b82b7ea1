#pragma once
// CListPlugin<Record>: the base of the plug-ins whose settings are a list of
// records (routes, registry values, services, programs to launch, hosts
// entries, drives, shares). It holds the records and the page slots; the
// plug-in adds its reader and writer of the configuration XML (LoadSettings,
// BuildConfigXml over `settings`), its page (NewPage: a CListPage or a
// CCheckListPage over `settings`), apply, detect and summary.
#include "page_plugin.h"
#include "settings_array.h"

namespace vx {

template <class Record>
class CListPlugin : public CPagePlugin {
protected:
    CListPlugin() {
        // The list page answers 1 for every exchange.
        setConfigAnswer = SetConfigAnswer::kAlwaysOne;
    }
    // The page goes before the records it shows.
    ~CListPlugin() { CPagePlugin::DestroyConfigWindow(); }

    CSettingsArray<Record> settings;
};

}  // namespace vx
