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
constexpr int kNameColumn = 0;
constexpr int kDescriptionColumn = 1;
constexpr int kFileColumn = 2;
constexpr int kVersionColumn = 3;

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

// The width the rows have when no horizontal scroll bar shows: the list's
// client width without its bars, less the vertical bar's when the rows would
// need one beside a horizontal bar. Fitted to it, the columns never call up the
// horizontal bar, which would take the height that then calls up the vertical
// one, and the two would keep each other showing.
int WidthWithoutHorizontalBar(const win::ListView& list) {
    RECT client{};
    GetClientRect(list.Handle(), &client);
    const LONG style = GetWindowLongW(list.Handle(), GWL_STYLE);
    const int width = client.right + ((style & WS_VSCROLL) ? GetSystemMetrics(SM_CXVSCROLL) : 0);
    const int height = client.bottom + ((style & WS_HSCROLL) ? GetSystemMetrics(SM_CYHSCROLL) : 0);
    RECT header{};
    GetWindowRect(list.Header().Handle(), &header);
    RECT row{};
    row.left = LVIR_BOUNDS;
    if (list.ItemCount() == 0 || !list.Send(LVM_GETITEMRECT, 0, reinterpret_cast<LPARAM>(&row))) return width;
    const int rowsHeight = list.ItemCount() * (row.bottom - row.top);
    const int roomForRows = height - (header.bottom - header.top) - GetSystemMetrics(SM_CYHSCROLL);
    return rowsHeight > roomForRows ? width - GetSystemMetrics(SM_CXVSCROLL) : width;
}

// The widths of the texts the description and file name columns hold, each
// at least its heading's.
struct WantedWidths {
    int description = 0;
    int file = 0;
};

// Shares `width` among the columns: names and versions whole, then the
// description the room they leave, less what the file names take of it. The
// file names give way first, down to their heading (a cut one shows whole
// when the mouse rests on it), so that each description shows its first
// words; only then does the description give way, down to its heading.
void ShareWidth(const win::ListView& list, int width, const WantedWidths& wanted) {
    const int rest = width - ColumnWidth(list, kNameColumn) - ColumnWidth(list, kVersionColumn);
    const int file = std::clamp(rest - wanted.description, HeadingWidth(list, kFileColumn),
                                std::max(HeadingWidth(list, kFileColumn), wanted.file));
    list.Send(LVM_SETCOLUMNWIDTH, kFileColumn, file);
    list.Send(LVM_SETCOLUMNWIDTH, kDescriptionColumn, std::max(HeadingWidth(list, kDescriptionColumn), rest - file));
}

// Each column as wide as its widest text or its heading, whichever is wider;
// names and versions always show whole, and the description and the file
// names share the width left beside them (ShareWidth). Only when even their
// headings do not fit does the list scroll sideways.
void FitColumns(const win::ListView& list) {
    for (int column = 0; column < kColumnCount; ++column) {
        // Not LVSCW_AUTOSIZE_USEHEADER: on the last column it fills the rest of the list.
        list.Send(LVM_SETCOLUMNWIDTH, column, LVSCW_AUTOSIZE);
        const int heading = HeadingWidth(list, column);
        if (heading > ColumnWidth(list, column)) list.Send(LVM_SETCOLUMNWIDTH, column, heading);
    }
    const WantedWidths wanted{ColumnWidth(list, kDescriptionColumn), ColumnWidth(list, kFileColumn)};
    ShareWidth(list, WidthWithoutHorizontalBar(list), wanted);
    // The bars have settled: the rows may have kept the whole width.
    RECT client{};
    GetClientRect(list.Handle(), &client);
    ShareWidth(list, client.right, wanted);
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
    cellTips_.SubclassWindow(list.Handle());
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
