#pragma once
// CHTMLControl: an HTML page as a child control of an ordinary dialog (the
// about box, the current-configuration view, the profile dialog's header).
//
//   CHTMLControl html;
//   html.Create(dialog, clientRect);
//   html.AddCommand(L"cmd_close", IDOK);     // a click on #cmd_close sends WM_COMMAND IDOK to the dialog
//   html.LoadHtml(page);                     // UTF-16 text, loaded as UTF-8 without base URL
//   SIZE size = html.GetMinSize();
//
// Pictures and style sheets named "NAME.ext" or "res:NAME.ext" come from the
// program's resources. Links open in the browser (web and mail links only).
// All calls belong on the thread that made the window.
#include <windows.h>

#include <string>

#include "html/htmlayout.h"
#include "html_host.h"
#include "wtl/window_impl.h"

namespace vx {

class CHTMLControl : public win::WindowImpl, private HTMLEventHandler {
public:
    CHTMLControl() = default;
    // A window that still exists goes first, its page with it.
    ~CHTMLControl() override;

    // A visible child control over the rectangle of the parent's client area.
    HWND Create(HWND parent, const RECT& rect, UINT controlId = 0);

    bool LoadHtml(const std::wstring& html);
    // The HTML resource with that id, unchanged.
    bool LoadResource(UINT resourceId);
    // The page's minimum width, and its height at that width.
    SIZE GetMinSize() const;
    // A button (behavior: button) whose id, or else name, is the given one sends the command.
    void AddCommand(const std::wstring& name, UINT command) { commands_.Add(name, command); }
    // The first element under the root that matches; null when none does.
    HELEMENT FindElement(const std::wstring& selector) const;
    // Sets the text of the first match and redraws it at once; false when nothing matches.
    bool SetElementText(const std::wstring& selector, const std::wstring& text);

    bool ProcessWindowMessage(win::Message& m) override;

protected:
    win::WindowClass GetWindowClass() const override { return win::WindowClass{L"VxHtmlControl", nullptr, CS_DBLCLKS}; }

private:
    bool HandleBehaviorEvent(HTMLBehaviorParams& params) override;
    bool Load(std::string_view bytes);

    CommandMap commands_;
};

// Shared by the program's HTML windows.
HELEMENT FindFirstElement(HWND window, const std::wstring& selector);
SIZE MinimumPageSize(HWND window);

}  // namespace vx
