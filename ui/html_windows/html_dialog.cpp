/*
 * Makes an HTML page of the skin folder the whole window of a dialog resource.
 * ProcessWindowMessage passes each message to the engine first, sets the window up at
 * WM_INITDIALOG and makes the top band act as a caption. LoadPage reads a skin file, fills its
 * placeholders, loads it with the folder as base, and sizes the window to the page through
 * FitToContent. Page buttons reach the dialog as WM_COMMAND through the command map that
 * AddCommand fills.
 */
#include "html_dialog.h"

#include "html_control.h"

namespace vx {

HTMLDialogBase::~HTMLDialogBase() {
    if (Handle() && ::IsWindow(Handle())) DestroyWindow(Handle());
}

bool HTMLDialogBase::ProcessWindowMessage(win::Message& m) {
    BOOL handled = FALSE;
    const LRESULT result = HTMLayoutProcND(m.window, m.id, m.wParam, m.lParam, &handled);
    if (handled) return m.Handled(result);
    switch (m.id) {
        case WM_INITDIALOG:
            SetWindowLongPtrW(m.window, GWL_EXSTYLE, GetWindowLongPtrW(m.window, GWL_EXSTYLE) | WS_EX_LAYERED);
            // The caption is removed so the page covers the whole window; dragging is taken over
            // by the WM_NCHITTEST case below.
            SetWindowLongPtrW(m.window, GWL_STYLE, GetWindowLongPtrW(m.window, GWL_STYLE) & ~WS_CAPTION);
            InstallResourceCallback(m.window);
            HTMLayoutWindowAttachEventHandler(m.window, this);
            // Left unhandled so the derived dialog still sees WM_INITDIALOG and can load its page
            // there.
            return false;
        case WM_NCHITTEST: {
            // Cast through short so that positions on a monitor left of or above the primary one
            // stay negative.
            POINT point{static_cast<short>(LOWORD(m.lParam)), static_cast<short>(HIWORD(m.lParam))};
            ScreenToClient(m.window, &point);
            RECT client{};
            GetClientRect(m.window, &client);
            // A point in the top kDragBandHeight pixels and within the client width answers
            // HTCAPTION, so a press there drags the window; e.g. y = 59 drags, y = 60 goes to the
            // page.
            if (point.y >= 0 && point.y < kDragBandHeight && point.x >= 0 && point.x < client.right)
                return m.Handled(HTCAPTION);
            return false;
        }
    }
    return false;
}

HELEMENT HTMLDialogBase::FindElement(const std::wstring& selector) const { return FindFirstElement(Handle(), selector); }

bool HTMLDialogBase::SetElementText(const std::wstring& selector, const std::wstring& text) {
    HELEMENT element = FindElement(selector);
    if (!element) return false;
    HTMLayoutSetElementInnerText16(element, text);
    HTMLayoutUpdateElement(element, true);
    return true;
}

void HTMLDialogBase::FitToContent() {
    const SIZE size = MinimumPageSize(Handle());
    // Only the size changes; position and z-order are kept and the window is not activated.
    SetWindowPos(Handle(), nullptr, 0, 0, size.cx, size.cy, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    // Posted, not sent: both arrive after the current message has finished, e.g. after the derived
    // dialog's WM_INITDIALOG.
    PostMessageW(Handle(), WM_SIZE, SIZE_RESTORED, 0);
    PostMessageW(Handle(), WM_USER, 0, 0);
}

bool HTMLDialogBase::LoadPage(const std::wstring& folder, const wchar_t* fileName,
                              const std::vector<Placeholder>& placeholders) {
    std::string bytes;
    if (!ReadPageFile(folder, fileName, bytes)) return false;
    HTMLayoutSetMediaType(Handle(), CurrentMediaType());
    // Placeholders are filled in the raw bytes before parsing; the folder as base URL makes the
    // page's relative references resolve against the skin folder.
    const bool loaded = HTMLayoutLoadHtmlEx(Handle(), FillPlaceholders(bytes, placeholders), folder);
    // A failed load leaves the window's size as it was.
    if (loaded) FitToContent();
    HTMLayoutUpdateWindow(Handle());
    return loaded;
}

// A button clicked with the mouse, or with Enter or Space, is looked up by
// its id, else its name, else its parent's id.
bool HTMLDialogBase::HandleBehaviorEvent(HTMLBehaviorParams& params) {
    if (params.command == HTMLBehaviorCommand::HyperlinkClick) {
        const std::wstring href = AttributeOf(params.element, "href");
        if (!href.empty()) OpenLink(href);
        return false;
    }
    if (params.command != HTMLBehaviorCommand::ButtonClick || !params.element) return false;
    std::wstring name = AttributeOf(params.element, "id");
    if (name.empty()) name = AttributeOf(params.element, "name");
    // Falls back to the parent's id, so a button with neither id nor name inside an element with
    // an id still sends that id's command.
    if (name.empty()) name = AttributeOf(HTMLayoutGetParentElement(params.element), "id");
    UINT command = 0;
    if (!commands_.Find(name, command)) return false;
    // Sent to the dialog itself, not its parent, so the derived dialog's WM_COMMAND case runs
    // before the click returns.
    SendMessageW(Handle(), WM_COMMAND, command, 0);
    return true;
}

}  // namespace vx
