#pragma once
// The settings dialog's four pages: general (language, skin, window), start-up,
// profile groups and plug-ins.
#include <map>
#include <string>

#include "dialogs/settings_page.h"
#include "wtl/list_view_cell_tips.h"

namespace vx {

class CSettingsPageGeneral : public CSettingsPage {
public:
    explicit CSettingsPageGeneral(SettingsStores& stores);
    bool ExchangeSettings(bool save) override;
    // Whether the language chosen differs from the one in use (it takes effect at the next start).
    bool LanguageChanged() const;

private:
    bool OnInitDialog() override;
    void FillLanguages();
    void FillSkins();
};

class CSettingsPageStartup : public CSettingsPage {
public:
    explicit CSettingsPageStartup(SettingsStores& stores);
    bool ExchangeSettings(bool save) override;

private:
    bool OnInitDialog() override;
};

// The list is the working copy of the groups: row text the name, row data the id.
class CSettingsPageGroups : public CSettingsPage {
public:
    explicit CSettingsPageGroups(SettingsStores& stores);
    bool ExchangeSettings(bool save) override;

private:
    bool OnInitDialog() override;
    bool OnCommand(win::Message& m) override;
    bool OnNotify(win::Message& m) override;
    void OnAdd();
    void OnEdit();
    void OnDelete();
    void UpdateButtons() const;
    // One above the highest id of the store and of the rows, so that groups
    // added in one run stay apart.
    int32_t NextGroupId() const;
};

class CSettingsPagePlugins : public CSettingsPage {
public:
    explicit CSettingsPagePlugins(SettingsStores& stores);
    bool ExchangeSettings(bool save) override;
    bool ProcessWindowMessage(win::Message& m) override;

private:
    bool OnInitDialog() override;
    void FillPluginList();

    std::map<int, std::wstring> rowPids_;
    win::ListViewCellTips cellTips_;  // a cut description or file name whole on hover
};

}  // namespace vx
