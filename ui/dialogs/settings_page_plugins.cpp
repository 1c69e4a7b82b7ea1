#include <windows.h>

#include "dialogs/dialog_text.h"
#include "dialogs/settings_pages.h"
#include "engine/language_table.h"
#include "engine/plugin_manager.h"
#include "resources/ui_resources.h"
#include "engine/settings_store.h"
#include "wtl/list_view.h"

namespace vx {
namespace {

win::ListView PluginList(HWND page) { return win::ListView(GetDlgItem(page, IDC_SETTINGS_PLUGINS_LIST)); }

constexpr int kColumnCount = 4;

// Each column as wide as its widest text or its heading, whichever is wider.
void FitColumns(const win::ListView& list) {
    for (int column = 0; column < kColumnCount; ++column) {
        list.Send(LVM_SETCOLUMNWIDTH, column, LVSCW_AUTOSIZE);
        const auto content = static_cast<int>(list.Send(LVM_GETCOLUMNWIDTH, column));
        list.Send(LVM_SETCOLUMNWIDTH, column, LVSCW_AUTOSIZE_USEHEADER);
        const auto heading = static_cast<int>(list.Send(LVM_GETCOLUMNWIDTH, column));
        if (content > heading) list.Send(LVM_SETCOLUMNWIDTH, column, content);
    }
}

}  // namespace

CSettingsPagePlugins::CSettingsPagePlugins(SettingsStores& stores) : CSettingsPage(IDD_SETTINGS_PLUGINS, stores) {}

bool CSettingsPagePlugins::OnInitDialog() {
    resize_.Init(Handle(),
                 {{IDC_SETTINGS_PLUGINS_GROUP, win::kSizeX | win::kSizeY},
                  {IDC_SETTINGS_PLUGINS_LIST, win::kSizeX | win::kSizeY}},
                 false);
    win::ListView list = PluginList(Handle());
    list.SetExtendedStyle(LVS_EX_FULLROWSELECT | LVS_EX_CHECKBOXES | LVS_EX_GRIDLINES,
                          LVS_EX_FULLROWSELECT | LVS_EX_CHECKBOXES | LVS_EX_GRIDLINES);
    const CLanguageTable& language = stores_.language;
    list.InsertColumn(0, language.Translate(L"PLUGIN"), 100);
    list.InsertColumn(1, language.Translate(L"DESCRIPTION"), 100);
    list.InsertColumn(2, language.Translate(L"MODULE"), 80);
    list.InsertColumn(3, language.Translate(L"VERSION"), 80);
    FillPluginList();
    SetCaptions(language, Handle(), {{IDC_SETTINGS_PLUGINS_GROUP, L"PLUGINS"}});
    return true;
}

void CSettingsPagePlugins::FillPluginList() {
    win::ListView list = PluginList(Handle());
    list.DeleteAllItems();
    rowPids_.clear();
    for (auto it = stores_.host.PluginsBegin(); it != stores_.host.PluginsEnd(); ++it) {
        PLUGIN_DESCRIPTOR& plugin = it->second;
        // The name the profile dialog gives the plug-in's page, in the user's language.
        const int row = list.InsertItem(list.ItemCount(), plugin.config_name.empty() ? plugin.name : plugin.config_name);
        list.SetItemText(row, 1, plugin.config_description);
        list.SetItemText(row, 2, plugin.file_name);
        list.SetItemText(row, 3, plugin.GetVersion());
        list.SetCheckState(row, plugin.enabled != 0);
        rowPids_[row] = plugin.pid;
    }
    FitColumns(list);
}

bool CSettingsPagePlugins::ExchangeSettings(bool save) {
    if (!save) return true;
    win::ListView list = PluginList(Handle());
    for (const auto& [row, pid] : rowPids_) {
        PLUGIN_DESCRIPTOR* plugin = stores_.host.FindPlugin(pid);
        if (plugin == nullptr) continue;
        plugin->enabled = list.CheckState(row) ? 1 : 0;
        stores_.settings.SetInt(L"plugins/" + plugin->file_name + L"/enabled", plugin->enabled);
    }
    return true;
}

}  // namespace vx
