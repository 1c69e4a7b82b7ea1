#pragma once
// What the settings dialog's pages change, and the frame every page shares:
// OK sent to a page stores its controls (answer 1 to go on).
#include <vector>

#include "wtl/dialog_impl.h"
#include "wtl/dialog_resize.h"

namespace vx {

class CLanguageTable;
class CPluginManager;
class CProfileList;
class CSettingsStore;
class CSkinTable;

struct SettingsStores {
    CSettingsStore& settings;
    CProfileList& profiles;
    CPluginManager& host;
    const CSkinTable& skins;
    const CLanguageTable& language;
};

class CSettingsPage : public win::DialogImpl {
public:
    CSettingsPage(UINT resourceId, SettingsStores& stores) : win::DialogImpl(resourceId), stores_(stores) {}

    // save: the controls into the stores; otherwise the stores into the controls.
    virtual bool ExchangeSettings(bool save) = 0;

    bool ProcessWindowMessage(win::Message& m) override;

protected:
    virtual bool OnInitDialog() = 0;
    virtual bool OnCommand(win::Message&) { return false; }
    virtual bool OnNotify(win::Message&) { return false; }

    SettingsStores& stores_;
    win::DialogResize resize_;
};

}  // namespace vx
