#pragma once
// What the page tests need: a host window like the profile dialog's, and a
// page test plug-in loaded with its exports.
#include <windows.h>

#include <string>

#include "plugin_exports.h"
#include "test_plugin_files.h"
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

// The colour at a point of a window's client area as the screen shows it.
COLORREF PixelAt(HWND window, int x, int y);

}  // namespace vx::testing
