#include <windows.h>

#include <algorithm>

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
constexpr int kDescriptionColumn = 1;

int ColumnWidth(const win::ListView& list, int column) {
    return static_cast<int>(list.Send(LVM_GETCOLUMNWIDTH, column));
}

// The width the column's heading needs, with the list's margins.
int HeadingWidth(const win::ListView& list, int column) {
    wchar_t text[128] = {};
    LVCOLUMNW data{};
    data.mask = LVCF_TEXT;
    data.pszText = text;
    data.cchTextMax = 128;
    list.Send(LVM_GETCOLUMNW, column, reinterpret_cast<LPARAM>(&data));
    constexpr int kMargins = 16;
    return static_cast<int>(list.Send(LVM_GETSTRINGWIDTHW, 0, reinterpret_cast<LPARAM>(text))) + kMargins;
}

// Each column as wide as its widest text or its heading, whichever is wider;
// when they do not fit the list side by side, the descriptions give way (the
// list ends them with "...") so that no row hides behind a scroll bar.
void FitColumns(const win::ListView& list) {
    int total = 0;
    for (int column = 0; column < kColumnCount; ++column) {
        list.Send(LVM_SETCOLUMNWIDTH, column, LVSCW_AUTOSIZE);
        const int content = ColumnWidth(list, column);
        list.Send(LVM_SETCOLUMNWIDTH, column, LVSCW_AUTOSIZE_USEHEADER);
        if (content > ColumnWidth(list, column)) list.Send(LVM_SETCOLUMNWIDTH, column, content);
        total += ColumnWidth(list, column);
    }
    RECT client{};
    GetClientRect(list.Handle(), &client);
    const int excess = total - client.right;
    if (excess <= 0) return;
    const int description =
        std::max(HeadingWidth(list, kDescriptionColumn), ColumnWidth(list, kDescriptionColumn) - excess);
    list.Send(LVM_SETCOLUMNWIDTH, kDescriptionColumn, description);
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

// The columns share the list's width again whenever the page changes size.
bool CSettingsPagePlugins::ProcessWindowMessage(win::Message& m) {
    const bool handled = CSettingsPage::ProcessWindowMessage(m);
    if (m.id == WM_SIZE && !handled) FitColumns(PluginList(Handle()));
    return handled;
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
