/*
 * Hosts an HTML page as a child control. ProcessWindowMessage lets the engine see each message
 * first, and at WM_CREATE it hooks up the resource callback and this object as event handler.
 * Pages loaded afterwards through Load therefore get pictures and styles from resources, and their
 * button clicks reach HandleBehaviorEvent. Clicks become WM_COMMAND to the parent through the
 * command map that AddCommand fills, and links go to OpenLink. The two free helpers are also used
 * by HTMLDialogBase.
 */
#include "html_control.h"

#include "text/text_encoding.h"
#include "page_text.h"

namespace vx {

HELEMENT FindFirstElement(HWND window, const std::wstring& selector) {
    return HTMLayoutSelectFirstW(HTMLayoutGetRootElement(window), selector);
}

SIZE MinimumPageSize(HWND window) {
    // The minimum height depends on the width, so the height is asked for at the minimum width;
    // e.g. a page needing 300 pixels gets the height it lays out to at 300.
    const unsigned width = HTMLayoutGetMinWidth(window);
    return SIZE{static_cast<LONG>(width), static_cast<LONG>(HTMLayoutGetMinHeight(window, width))};
}

CHTMLControl::~CHTMLControl() {
    // Handle() can still hold a value after the window is gone, so IsWindow guards the
    // DestroyWindow call.
    if (Handle() && ::IsWindow(Handle())) ::DestroyWindow(Handle());
}

HWND CHTMLControl::Create(HWND parent, const RECT& rect, UINT controlId) {
    return WindowImpl::Create(parent, rect, WS_CHILD | WS_VISIBLE | WS_TABSTOP | WS_CLIPCHILDREN, 0, controlId);
}

bool CHTMLControl::ProcessWindowMessage(win::Message& m) {
    BOOL handled = FALSE;
    // The engine sees every message first; when it handles one, its result is the answer and
    // nothing below runs.
    const LRESULT result = HTMLayoutProcND(m.window, m.id, m.wParam, m.lParam, &handled);
    if (handled) return m.Handled(result);
    // Set-up happens at WM_CREATE, before any page can be loaded, so the first page's resource
    // requests and events already find the callback and the handler.
    if (m.id == WM_CREATE) {
        InstallResourceCallback(m.window);
        HTMLayoutWindowAttachEventHandler(m.window, this);
        return m.Handled(DefaultProcedure(m));
    }
    return false;
}

bool CHTMLControl::Load(std::string_view bytes) {
    // Set before loading, so the page's style sheets are matched against the right media type from
    // the first layout.
    HTMLayoutSetMediaType(Handle(), CurrentMediaType());
    const bool loaded = HTMLayoutLoadHtml(Handle(), bytes);
    HTMLayoutUpdateWindow(Handle());
    // Tab stops here only when the page has something to take the focus.
    if (HTMLayoutHasFocusStop(Handle())) ModifyStyle(0, WS_TABSTOP);
    else ModifyStyle(WS_TABSTOP, 0);
    return loaded;
}

bool CHTMLControl::LoadHtml(const std::wstring& html) { return Load(WideToUtf8(html)); }

bool CHTMLControl::LoadResource(UINT resourceId) {
    const std::string page = ReadHtmlResource(resourceId);
    // An empty or missing resource counts as a failure without touching the page.
    return !page.empty() && Load(page);
}

SIZE CHTMLControl::GetMinSize() const { return MinimumPageSize(Handle()); }

HELEMENT CHTMLControl::FindElement(const std::wstring& selector) const { return FindFirstElement(Handle(), selector); }

bool CHTMLControl::SetElementText(const std::wstring& selector, const std::wstring& text) {
    HELEMENT element = FindElement(selector);
    if (!element) return false;
    HTMLayoutSetElementInnerText16(element, text);
    HTMLayoutUpdateElementEx(element, kUpdateResetStyleDeep | kUpdateMeasure | kUpdateNow);
    return true;
}

bool CHTMLControl::HandleBehaviorEvent(HTMLBehaviorParams& params) {
    if (params.command == HTMLBehaviorCommand::ButtonClick) {
        // The id is tried first, then the name attribute; an element with neither gives an empty
        // name, which Find rejects.
        std::wstring name = AttributeOf(params.element, "id");
        if (name.empty()) name = AttributeOf(params.element, "name");
        UINT command = 0;
        if (!commands_.Find(name, command)) return false;
        // Sent, not posted: the parent handles the command before the click event returns.
        SendMessageW(GetParent(Handle()), WM_COMMAND, command, 0);
        return true;
    }
    if (params.command == HTMLBehaviorCommand::HyperlinkClick) {
        const std::wstring href = AttributeOf(params.element, "href");
        // A link without href is reported as handled; a link with one is opened and then falls
        // through to return false.
        if (href.empty()) return true;
        OpenLink(href);
    }
    return false;
}

}  // namespace vx
