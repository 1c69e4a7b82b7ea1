// The engine's window: its class and procedure, painting, input, minimum
// sizes and redraws.
#include <windows.h>
#include <windowsx.h>

#include <algorithm>

#include "html/html_focus.h"
#include "html/html_paint.h"
#include "html/html_view.h"
#include "html/htmlayout.h"
#include "wtl/gdi.h"
#include "wtl/window_class.h"

using vx::html::View;

namespace {

constexpr wchar_t kClassName[] = L"VxHtmlWindow";

LRESULT CALLBACK EngineWindowProcedure(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    BOOL handled = FALSE;
    LRESULT result = HTMLayoutProcND(hwnd, message, wParam, lParam, &handled);
    if (handled) return result;
    return CallWindowProcW(vx::win::DefaultProcedureOf(kClassName), hwnd, message, wParam, lParam);
}

// A layered window stays invisible until told how to blend: one that nobody
// told is shown opaque.
void RevealLayered(HWND hwnd) {
    if (!(GetWindowLongW(hwnd, GWL_EXSTYLE) & WS_EX_LAYERED)) return;
    BYTE alpha = 0;
    DWORD flags = 0;
    if (!GetLayeredWindowAttributes(hwnd, nullptr, &alpha, &flags)) SetLayeredWindowAttributes(hwnd, 0, 255, LWA_ALPHA);
}

// The line where a dragged option would land, over everything else.
void PaintDropMark(HDC dc, View& view) {
    RECT mark{};
    COLORREF color = 0;
    if (!view.Input().DropMark(mark, color)) return;
    vx::win::Brush brush(CreateSolidBrush(color));
    FillRect(dc, &mark, brush.Get());
}

// Whether the window is the only stop of its dialog: Tab then goes round in
// the page rather than on to the next control.
bool OnlyStopOfDialog(HWND hwnd) {
    if (!(GetWindowLongPtrW(hwnd, GWL_STYLE) & WS_CHILD)) return true;
    HWND next = GetNextDlgTabItem(GetParent(hwnd), hwnd, FALSE);
    return next == nullptr || next == hwnd;
}

void Paint(View& view) {
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(view.Window(), &ps);
    RECT client{};
    GetClientRect(view.Window(), &client);
    if (client.right > 0 && client.bottom > 0) {
        vx::html::Layout& layout = view.CurrentLayout();
        if (HDC buffer = view.BackBuffer(dc, SIZE{client.right, client.bottom})) {
            RECT dirty;
            IntersectRect(&dirty, &ps.rcPaint, &client);
            vx::html::PaintPage(buffer, layout, view.Fonts(), view.Images(), dirty);
            PaintDropMark(buffer, view);
            BitBlt(dc, dirty.left, dirty.top, dirty.right - dirty.left, dirty.bottom - dirty.top, buffer, dirty.left,
                   dirty.top, SRCCOPY);
        }
    }
    EndPaint(view.Window(), &ps);
}

POINT ClientPoint(LPARAM lParam) { return POINT{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)}; }

}  // namespace

const wchar_t* HTMLayoutClassNameW() {
    static const bool registered =
        vx::win::RegisterWindowClass(vx::win::WindowClass{kClassName, nullptr, CS_DBLCLKS}, EngineWindowProcedure) != nullptr;
    return registered ? kClassName : nullptr;
}

LRESULT HTMLayoutProcND(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam, BOOL* handled) {
    BOOL ignored = FALSE;
    BOOL& done = handled ? *handled : ignored;
    done = FALSE;
    if (message == WM_NCDESTROY) {
        // A handler may go with its window: none hears of anything after this,
        // even from an event that is still being delivered.
        if (std::shared_ptr<View> view = vx::html::FindView(hwnd)) view->Handlers().clear();
        vx::html::ReleaseView(hwnd);
        return 0;
    }
    if (message == WM_STYLECHANGED || message == WM_SHOWWINDOW) {
        RevealLayered(hwnd);
        return 0;
    }
    std::shared_ptr<View> view = message == WM_CREATE || message == WM_INITDIALOG ? vx::html::ViewOf(hwnd)
                                                                                    : vx::html::FindView(hwnd);
    if (!view) return 0;
    vx::html::Interaction& input = view->Input();
    switch (message) {
        case WM_PAINT:
            RevealLayered(hwnd);
            Paint(*view);
            done = TRUE;
            return 0;
        case WM_ERASEBKGND:
            done = TRUE;
            return 1;
        case WM_SIZE:
            input.CloseList();
            InvalidateRect(hwnd, nullptr, FALSE);
            return 0;
        // A select's open list stays where the select is: it closes when the
        // window loses the keyboard or is taken to be moved.
        case WM_KILLFOCUS:
        case WM_NCLBUTTONDOWN:
            input.CloseList();
            return 0;
        case WM_LBUTTONDOWN:
        case WM_RBUTTONDOWN:
            input.OnMouseDown(ClientPoint(lParam), static_cast<UINT>(wParam), message == WM_LBUTTONDOWN);
            return 0;
        case WM_LBUTTONUP:
        case WM_RBUTTONUP:
            input.OnMouseUp(ClientPoint(lParam), static_cast<UINT>(wParam), message == WM_LBUTTONUP);
            return 0;
        case WM_LBUTTONDBLCLK:
            input.OnDoubleClick(ClientPoint(lParam), static_cast<UINT>(wParam));
            return 0;
        case WM_MOUSEMOVE:
            input.OnMouseMove(ClientPoint(lParam), static_cast<UINT>(wParam));
            return 0;
        case WM_MOUSELEAVE:
            input.OnMouseLeave();
            return 0;
        case WM_CAPTURECHANGED:
            if (reinterpret_cast<HWND>(lParam) != hwnd) input.OnCaptureLost();
            return 0;
        case WM_MOUSEWHEEL: {
            POINT point = ClientPoint(lParam);
            ScreenToClient(hwnd, &point);
            done = input.OnWheel(point, GET_WHEEL_DELTA_WPARAM(wParam));
            return 0;
        }
        case WM_KEYDOWN:
            done = input.OnKeyDown(static_cast<UINT>(wParam));
            return 0;
        case WM_SYSKEYDOWN:
            done = input.OnSysKeyDown(static_cast<UINT>(wParam));
            return 0;
        case WM_GETDLGCODE: {
            // Arrows always; Tab while there is a stop to go to; Enter and
            // Space while the element with the focus uses them.
            done = TRUE;
            LRESULT code = DLGC_WANTARROWS;
            const MSG* key = reinterpret_cast<const MSG*>(lParam);
            if (key && key->message == WM_KEYDOWN) {
                const UINT which = static_cast<UINT>(key->wParam);
                if (which == VK_TAB && input.WantsKey(which, GetKeyState(VK_SHIFT) < 0, OnlyStopOfDialog(hwnd)))
                    code |= DLGC_WANTTAB;
                if ((which == VK_RETURN || which == VK_SPACE) && input.WantsKey(which, false, false))
                    code |= DLGC_WANTMESSAGE;
            }
            // A select's open list takes every key, Enter and Esc among them.
            if (input.OpenedList().IsOpen()) code |= DLGC_WANTALLKEYS;
            return code;
        }
        case WM_SETCURSOR:
            if (LOWORD(lParam) == HTCLIENT) {
                POINT point{};
                GetCursorPos(&point);
                ScreenToClient(hwnd, &point);
                if (HCURSOR cursor = input.CursorAt(point)) {
                    SetCursor(cursor);
                    done = TRUE;
                    return TRUE;
                }
            }
            return 0;
        default: return 0;
    }
}

bool HTMLayoutTranslateMessage(MSG* message) {
    if (!message || (message->message != WM_KEYDOWN)) return false;
    std::shared_ptr<View> view = vx::html::FindView(message->hwnd);
    return view && view->Input().OnKeyDown(static_cast<UINT>(message->wParam));
}

bool HTMLayoutHasFocusStop(HWND hwnd) {
    std::shared_ptr<View> view = vx::html::FindView(hwnd);
    vx::html::Element* root = view ? view->GetDocument().Root() : nullptr;
    return root && vx::html::NextFocusStop(*root, view->CurrentLayout(), nullptr, false, false) != nullptr;
}

unsigned HTMLayoutGetMinWidth(HWND hwnd) {
    std::shared_ptr<View> view = vx::html::FindView(hwnd);
    return view ? static_cast<unsigned>(view->MinWidth()) : 0;
}

unsigned HTMLayoutGetMinHeight(HWND hwnd, unsigned width) {
    std::shared_ptr<View> view = vx::html::FindView(hwnd);
    return view ? static_cast<unsigned>(view->HeightFor(static_cast<float>(width))) : 0;
}

bool HTMLayoutUpdateElementEx(HELEMENT element, unsigned flags) {
    if (!element) return false;
    std::shared_ptr<View> view = vx::html::ViewShowing(element->OwnerDocument());
    if (flags & (kUpdateResetStyleThis | kUpdateResetStyleDeep)) element->MarkStyleDirty();
    if (!view) return true;  // a detached element has nothing on screen
    if (flags & kUpdateMeasure) view->Invalidate();
    // Only a page that is laid out already redraws just the element: finding
    // its place on one that is not would lay the whole page out twice.
    RECT rect{};
    if (!(flags & kUpdateMeasure) && view->LaidOut() && view->ElementRect(element, rect))
        InvalidateRect(view->Window(), &rect, FALSE);
    else
        InvalidateRect(view->Window(), nullptr, FALSE);
    if (flags & kUpdateNow) UpdateWindow(view->Window());
    return true;
}

bool HTMLayoutUpdateElement(HELEMENT element, bool remeasure) {
    return HTMLayoutUpdateElementEx(element, remeasure ? kUpdateMeasure : kUpdateRedraw);
}

bool HTMLayoutUpdateWindow(HWND hwnd) {
    std::shared_ptr<View> view = vx::html::FindView(hwnd);
    if (!view) return false;
    view->Invalidate();
    InvalidateRect(hwnd, nullptr, FALSE);
    UpdateWindow(hwnd);
    return true;
}

bool HTMLayoutWindowAttachEventHandler(HWND hwnd, HTMLEventHandler* handler) {
    std::shared_ptr<View> view = vx::html::ViewOf(hwnd);
    if (!view || !handler) return false;
    auto& handlers = view->Handlers();
    if (std::find(handlers.begin(), handlers.end(), handler) == handlers.end()) handlers.push_back(handler);
    return true;
}

bool HTMLayoutWindowDetachEventHandler(HWND hwnd, HTMLEventHandler* handler) {
    std::shared_ptr<View> view = vx::html::FindView(hwnd);
    if (!view) return false;
    auto& handlers = view->Handlers();
    auto found = std::find(handlers.begin(), handlers.end(), handler);
    if (found == handlers.end()) return false;
    handlers.erase(found);
    return true;
}
