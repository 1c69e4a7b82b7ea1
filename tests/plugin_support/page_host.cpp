/*
 * PageHost is a real top-level window that plug-in pages are created in, as the profile dialog
 * holds them. The free functions send the page the same WM_COMMAND and WM_NOTIFY messages a user's
 * clicks produce, then read list rows, headings and pixels back.
 */
#include "page_host.h"

#include <algorithm>

#include "ui_probe.h"

namespace vx::testing {
namespace {

BOOL CALLBACK CollectWindow(HWND window, LPARAM list) {
    reinterpret_cast<std::vector<HWND>*>(list)->push_back(window);
    return TRUE;
}

BOOL CALLBACK CountDialogs(HWND window, LPARAM count) {
    wchar_t className[64] = {};
    ::GetClassNameW(window, className, 64);
    // EnumChildWindows visits every descendant, so dialogs nested inside pages are counted too, by
    // comparing the class name with the system dialog class.
    if (std::wstring(className) == L"#32770") ++*reinterpret_cast<int*>(count);
    return TRUE;
}

}  // namespace

PageHost::PageHost() {
    UseCommonControls();
    Create(nullptr, RECT{580, 540, 1240, 980}, WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN, 0, 0, L"Page host");
    // Shown without taking the activation from other tests' windows.
    Show(SW_SHOWNOACTIVATE);
    Update();
}

PageHost::~PageHost() {
    if (IsWindow()) ::DestroyWindow(Handle());
    // Handles the messages that the destruction leaves behind, so none are left for the next test.
    PumpMessages();
}

int PageHost::PageCount() const {
    int count = 0;
    ::EnumChildWindows(Handle(), CountDialogs, reinterpret_cast<LPARAM>(&count));
    return count;
}

void PageHost::RedrawAll() const {
    ::RedrawWindow(Handle(), nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
    PumpMessages();
}

PagePlugin::PagePlugin(const char* builtFile)
    : library(WindowsPathOfBuilt(builtFile)),
      create(library.Export<PluginCreateConfigWindowFn>("PluginCreateConfigWindow")),
      set(library.Export<PluginSetConfigFn>("PluginSetConfig")),
      save(library.Export<PluginSaveConfigFn>("PluginSaveConfig")),
      get(library.Export<PluginGetConfigFn>("PluginGetConfig")) {}

void PressPageButton(const vx::win::Window& page, int id) {
    // The message goes straight to the page, not through the button, and is sent synchronously, so
    // the page's handler has run when this returns.
    page.Send(WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), reinterpret_cast<LPARAM>(page.Item(id).Handle()));
}

void ClickListRow(const vx::win::Window& page, const vx::win::ListView& list, int row, UINT click) {
    // The row is selected first, so the page's handler sees the clicked row as the selection.
    list.SelectItem(row);
    UINT_PTR id = static_cast<UINT_PTR>(list.ControlId());
    NMHDR header{list.Handle(), id, click};
    page.Send(WM_NOTIFY, id, reinterpret_cast<LPARAM>(&header));
}

void TypeAddress(const vx::win::Window& control, const std::vector<std::wstring>& parts) {
    std::vector<HWND> fields;
    ::EnumChildWindows(control, CollectWindow, reinterpret_cast<LPARAM>(&fields));
    // Enumeration order need not match screen order, so the fields are sorted by their left edge
    // to type them left to right.
    std::sort(fields.begin(), fields.end(), [](HWND a, HWND b) {
        return vx::win::Window(a).WindowRect().left < vx::win::Window(b).WindowRect().left;
    });
    // E.g. parts {"10","0"} on four fields give "10", "0", "", ""; parts beyond the last field are
    // ignored.
    for (size_t i = 0; i < fields.size(); ++i) vx::win::Window(fields[i]).SetText(i < parts.size() ? parts[i] : L"");
}

COLORREF PixelAt(HWND window, int x, int y) {
    HDC dc = ::GetDC(window);
    COLORREF colour = ::GetPixel(dc, x, y);
    ::ReleaseDC(window, dc);
    return colour;
}

std::wstring ListRowText(const vx::win::ListView& list, int row, int columns) {
    std::wstring text;
    // E.g. two columns holding "a" and "b" on a checked row give "a|b|+".
    for (int column = 0; column < columns; ++column) text += list.ItemText(row, column) + L'|';
    return text + (list.CheckState(row) ? L"+" : L"");
}

std::wstring ColumnHeading(const vx::win::ListView& list, int column) {
    wchar_t text[64] = {};
    LVCOLUMNW header{};
    header.mask = LVCF_TEXT;
    header.pszText = text;
    // Headings longer than 63 characters come back cut to fit the 64-character buffer.
    header.cchTextMax = 64;
    list.Send(LVM_GETCOLUMNW, column, reinterpret_cast<LPARAM>(&header));
    return text;
}

}  // namespace vx::testing
