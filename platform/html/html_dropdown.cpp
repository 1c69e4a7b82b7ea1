/*
 * Shows a select's popup child as its list in a separate topmost, non-activating tool window, laid
 * out and painted by the list's own Layout. Open finds the popup and converts the select's
 * rectangle to screen coordinates. It then lays the list out twice, first at its natural height
 * and then at a height clamped to the monitor's work area, and places it above or below the
 * select. Build lays the popup out at a given size, and both Update and Paint call it again at the
 * client size so that state changes show. Messages reach OnMessage through Procedure, and
 * releasing the button over an option closes the list before choose_ is called.
 */
#include "html/html_dropdown.h"

#include <windowsx.h>

#include <algorithm>
#include <cmath>

#include "html/html_paint.h"
#include "html/html_view.h"
#include "wtl/gdi.h"
#include "wtl/window_class.h"

namespace vx::html {
namespace {

constexpr wchar_t kClassName[] = L"VxHtmlDropDown";

// Only direct children are searched; with no popup child Open returns false.
Element* PopupOf(Element& select) {
    for (size_t i = 0; i < select.ChildCount(); ++i)
        if (Element* child = select.Child(i); child->Tag() == L"popup") return child;
    return nullptr;
}

// The part of the screen the list may cover: the work area of the monitor the select is on.
RECT WorkAreaAt(const RECT& screenRect) {
    MONITORINFO info{};
    info.cbSize = sizeof(info);
    // When the monitor's info cannot be read, the work area reported by SystemParametersInfoW is
    // used instead.
    if (GetMonitorInfoW(MonitorFromRect(&screenRect, MONITOR_DEFAULTTONEAREST), &info)) return info.rcWork;
    RECT area{};
    SystemParametersInfoW(SPI_GETWORKAREA, 0, &area, 0);
    return area;
}

}  // namespace

DropDown::DropDown(View& view, std::function<void(Element& select, Element& option)> choose)
    : view_(view), choose_(std::move(choose)), layout_(view.Fonts(), view.Images()) {}

DropDown::~DropDown() {
    // Closing first releases capture and clears the select's expanded state while hwnd_ still
    // names a live window.
    Close();
    if (hwnd_ && IsWindow(hwnd_)) DestroyWindow(hwnd_);
}

bool DropDown::Open(Element& select) {
    // Opening while another list is open first closes that one and clears its select's expanded
    // state.
    Close();
    Element* popup = PopupOf(select);
    RECT rect{};
    if (!popup || !view_.ElementRect(&select, rect)) return false;
    if (!hwnd_) {
        // The static registers the class once; a failed registration is remembered, so every later
        // Open returns false.
        static const bool registered =
            vx::win::RegisterWindowClass(vx::win::WindowClass{kClassName, nullptr, CS_DROPSHADOW}, Procedure) != nullptr;
        if (!registered) return false;
        // The owner is the view's top-level window, and `this` reaches Procedure through
        // lpCreateParams on WM_NCCREATE.
        hwnd_ = CreateWindowExW(WS_EX_TOOLWINDOW | WS_EX_TOPMOST | WS_EX_NOACTIVATE, kClassName, nullptr, WS_POPUP, 0, 0,
                                0, 0, GetAncestor(view_.Window(), GA_ROOT), nullptr, nullptr, this);
        if (!hwnd_) return false;
    }
    select_ = NodeRef<Element>(&select);
    // The expanded state is set before anything is measured, so the measurements are taken with it
    // in place.
    select.SetState(kStateExpanded, 0);
    Element* root = select.OwnerDocument() ? select.OwnerDocument()->Root() : nullptr;
    if (root) root->Style();
    // The two corners are mapped as two POINTs, from the view's client coordinates to the
    // screen's.
    MapWindowPoints(view_.Window(), nullptr, reinterpret_cast<POINT*>(&rect), 2);
    // As wide as the select, or as its options and a scroll bar need.
    const std::vector<Element*> options = OptionsOf(select);
    // With 12 options against 10 rows the list scrolls: the width gains kScrollbarWidth and the
    // height is cut after the tenth option.
    const bool scrolls = options.size() > kDropDownRows;
    const int width = std::max(static_cast<int>(rect.right - rect.left),
                               static_cast<int>(layout_.MinWidth(*popup) + (scrolls ? kScrollbarWidth : 0)));
    // As tall as its options, up to the bottom of the last row it may show.
    const float natural = layout_.HeightFor(*popup, static_cast<float>(width));
    // This first build at natural height supplies the option rectangles that are read below.
    Build(SIZE{width, static_cast<LONG>(natural)});
    float wanted = natural;
    if (scrolls) {
        RECT last{};
        if (layout_.ElementRect(options[kDropDownRows - 1], last)) {
            const LayoutBox* box = layout_.Root();
            // The bottom of the tenth option, plus the root box's bottom padding and border, ends
            // the window just under that row.
            wanted = static_cast<float>(last.bottom) + box->padding.bottom + box->Border().bottom;
        }
    }
    // Below the select where it fits, else on the side with more room.
    const RECT area = WorkAreaAt(rect);
    const int below = area.bottom - rect.bottom, above = rect.top - area.top;
    // With 150 pixels below, 400 above and 200 wanted, the list opens upward at 200; with 150
    // below and 100 above it opens downward at 150.
    const bool down = below >= wanted || below >= above;
    const int height = std::max(1, std::min(static_cast<int>(std::ceil(wanted)), down ? below : above));
    // A second build at the final size makes the layout match the real window.
    Build(SIZE{width, height});
    Update();
    SetWindowPos(hwnd_, HWND_TOPMOST, rect.left, down ? rect.bottom : rect.top - height, width, height,
                 SWP_NOACTIVATE | SWP_SHOWWINDOW);
    return true;
}

void DropDown::Close() {
    if (!select_) return;
    // Moving select_ out first makes IsOpen false during the rest of Close, while the local
    // reference keeps the element alive until its state is cleared.
    NodeRef<Element> select = std::move(select_);
    Hover(nullptr);
    scrollbar_.End();
    if (hwnd_) {
        if (GetCapture() == hwnd_) ReleaseCapture();
        ShowWindow(hwnd_, SW_HIDE);
    }
    layout_.Clear();
    select->SetState(0, kStateExpanded);
    InvalidateRect(view_.Window(), nullptr, FALSE);
}

void DropDown::Build(SIZE size) {
    Element* popup = select_ ? PopupOf(*select_) : nullptr;
    if (!popup) return;
    if (Element* root = popup->OwnerDocument() ? popup->OwnerDocument()->Root() : nullptr) root->Style();
    layout_.Build(*popup, static_cast<float>(size.cx), static_cast<float>(size.cy));
}

void DropDown::Update() {
    if (!select_ || !hwnd_) return;
    RECT client{};
    GetClientRect(hwnd_, &client);
    // No build happens while the client area has no height.
    if (client.bottom > 0) Build(SIZE{client.right, client.bottom});
    for (Element* option : OptionsOf(*select_))
        if (option->State() & kStateCurrent) ScrollIntoView(layout_, *option);
    InvalidateRect(hwnd_, nullptr, FALSE);
}

void DropDown::OnWheel(int delta) {
    LayoutBox* box = layout_.Root();
    // One notch of WHEEL_DELTA moves kWheelStep, and a positive delta scrolls up; a repaint is
    // asked for only when ScrollTo returns true.
    if (box && ScrollTo(*box, box->scrollY - delta * kWheelStep / WHEEL_DELTA)) InvalidateRect(hwnd_, nullptr, FALSE);
}

bool DropDown::ElementRect(const Element* element, RECT& rect) const {
    return IsOpen() && layout_.ElementRect(element, rect);
}

Element* DropDown::OptionAt(POINT client) const {
    // The walk climbs from the hit element to the nearest option, so a hit on an option's content
    // counts, and it stops at the select.
    for (Element* e = layout_.HitTest(client); e && e != select_.get(); e = e->Parent())
        if (e->Tag() == L"option") return e;
    return nullptr;
}

void DropDown::Hover(Element* option) {
    // At most one element holds the hover state set here; hovered_ keeps it referenced so its
    // state can be cleared later.
    if (option == hovered_.get()) return;
    if (hovered_) hovered_->SetState(0, kStateHover);
    if (option) option->SetState(kStateHover, 0);
    hovered_ = NodeRef<Element>(option);
    if (hwnd_) InvalidateRect(hwnd_, nullptr, FALSE);
}

void DropDown::Paint() {
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(hwnd_, &ps);
    RECT client{};
    GetClientRect(hwnd_, &client);
    if (IsOpen() && client.right > 0 && client.bottom > 0) {
        Build(SIZE{client.right, client.bottom});  // states may have changed the options' looks
        // The page is drawn into a memory bitmap and then copied in one step, which is why
        // WM_ERASEBKGND does nothing.
        vx::win::MemoryDC buffer(dc);
        vx::win::Bitmap bitmap;
        if (buffer && bitmap.CreateCompatible(dc, client.right, client.bottom) && buffer.Select(bitmap.Get())) {
            PaintPage(buffer.Get(), layout_, view_.Fonts(), view_.Images(), client);
            BitBlt(dc, 0, 0, client.right, client.bottom, buffer.Get(), 0, 0, SRCCOPY);
        }
    }
    EndPaint(hwnd_, &ps);
}

LRESULT CALLBACK DropDown::Procedure(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_NCCREATE)
        SetWindowLongPtrW(hwnd, GWLP_USERDATA,
                          reinterpret_cast<LONG_PTR>(reinterpret_cast<CREATESTRUCTW*>(lParam)->lpCreateParams));
    auto* self = reinterpret_cast<DropDown*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
    // Clearing the pointer and hwnd_ here keeps the destructor from destroying the window a second
    // time.
    if (message == WM_NCDESTROY) {
        SetWindowLongPtrW(hwnd, GWLP_USERDATA, 0);
        if (self) self->hwnd_ = nullptr;
    }
    // Messages that arrive before WM_NCCREATE, or that are meant for another window, go to the
    // default procedure.
    if (!self || self->hwnd_ != hwnd) return DefWindowProcW(hwnd, message, wParam, lParam);
    return self->OnMessage(message, wParam, lParam);
}

LRESULT DropDown::OnMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    const POINT at{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
    switch (message) {
        case WM_MOUSEACTIVATE: return MA_NOACTIVATE;  // the keyboard stays with the select
        case WM_PAINT: Paint(); return 0;
        case WM_ERASEBKGND: return 1;
        case WM_MOUSEMOVE:
            if (scrollbar_.Dragging() && (wParam & MK_LBUTTON)) {
                if (scrollbar_.Move(layout_, at)) InvalidateRect(hwnd_, nullptr, FALSE);
            } else {
                Hover(OptionAt(at));
            }
            return 0;
        case WM_LBUTTONDOWN:
            if (scrollbar_.Press(layout_, at)) {
                SetCapture(hwnd_);
                InvalidateRect(hwnd_, nullptr, FALSE);
            }
            return 0;
        case WM_LBUTTONUP: {
            if (GetCapture() == hwnd_) ReleaseCapture();
            if (scrollbar_.Dragging()) {
                scrollbar_.End();
                return 0;
            }
            Element* option = OptionAt(at);
            if (!option || !select_) return 0;
            // These references are taken before Close releases select_, so both elements stay
            // alive while choose_ runs.
            NodeRef<Element> select = select_, chosen(option);
            Close();
            choose_(*select, *chosen);
            return 0;
        }
        case WM_MOUSEWHEEL: OnWheel(GET_WHEEL_DELTA_WPARAM(wParam)); return 0;
        case WM_CAPTURECHANGED: scrollbar_.End(); return 0;
        default: return DefWindowProcW(hwnd_, message, wParam, lParam);
    }
}

}  // namespace vx::html
