#pragma once
// What the page tests need: a host window like the profile dialog's, a page
// test plug-in loaded with its exports, and a user's clicks on a page.
#include <windows.h>
#include <commctrl.h>

#include <string>
#include <vector>

#include "plugin_sdk/plugin_exports.h"
#include "test_plugin_files.h"
#include "wtl/list_view.h"
#include "wtl/window_impl.h"

namespace vx::testing {

// A visible top-level window that holds plug-in pages.
class PageHost : public vx::win::WindowImpl {
public:
    PageHost();
    ~PageHost() override;
    // The host's child windows that are dialogs (pages).
    int PageCount() const;
    // Paints the host and everything in it now, for a screenshot.
    void RedrawAll() const;

protected:
    vx::win::WindowClass GetWindowClass() const override {
        return vx::win::WindowClass{L"VxPageHost", nullptr, 0, ::GetSysColorBrush(COLOR_BTNFACE)};
    }
};

// A page test plug-in (a build of tests/test_plugin/pages) and its exports.
struct PagePlugin {
    explicit PagePlugin(const char* builtFile);

    LoadedLibrary library;
    PluginCreateConfigWindowFn create;
    PluginSetConfigFn set;
    PluginSaveConfigFn save;
    PluginGetConfigFn get;
};

// Presses a button of the page as a click on it does.
void PressPageButton(const vx::win::Window& page, int id);
// Selects a row of a list view on the page and clicks it (NM_DBLCLK: double
// clicks it), as the list view tells the page.
void ClickListRow(const vx::win::Window& page, const vx::win::ListView& list, int row, UINT click = NM_CLICK);

// A report list's row as text: each of its first `columns` columns followed
// by "|", then "+" when its check box is checked.
std::wstring ListRowText(const vx::win::ListView& list, int row, int columns);
// The text of a report list's column header.
std::wstring ColumnHeading(const vx::win::ListView& list, int column);
// Types an address into an IP-address control field by field, left to
// right, as a user does; the fields past the parts given are emptied.
void TypeAddress(const vx::win::Window& control, const std::vector<std::wstring>& parts);

// The colour at a point of a window's client area as the screen shows it.
COLORREF PixelAt(HWND window, int x, int y);

}  // namespace vx::testing
