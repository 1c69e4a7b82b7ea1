/*
 * Makes a subclassed push button owner-drawn and paints it through DoPaint when the parent
 * reflects WM_DRAWITEM. Its pressed, focus and mouse-over state is tracked from messages so that
 * CurrentImage can choose an image. A tool tip is created once both the window and the text exist,
 * is fed relayed mouse messages, and is destroyed on WM_DESTROY or in the destructor. The image
 * list is owned unless kShareImageList is set.
 */
#include "bitmap_button.h"

#include "module.h"

namespace vx::win {

BitmapButton::~BitmapButton() {
    DestroyToolTip();
    // Passing null destroys the held list unless it is shared.
    SetImageList(nullptr);
}

bool BitmapButton::SubclassWindow(HWND window) {
    if (!WindowImpl::SubclassWindow(window)) return false;
    // With BS_OWNERDRAW the parent gets WM_DRAWITEM for the button and reflects it back here.
    ModifyStyle(BS_TYPEMASK, BS_OWNERDRAW);
    // The button may already have the focus, in which case no WM_SETFOCUS will arrive to set the
    // flag.
    focus_ = ::GetFocus() == window;
    CreateToolTip();
    Invalidate();
    return true;
}

void BitmapButton::SetImageList(HIMAGELIST list) {
    // Setting the list already held does not destroy it.
    if (images_ != nullptr && images_ != list && !(extendedStyle_ & kShareImageList)) ImageList_Destroy(images_);
    images_ = list;
}

void BitmapButton::SetImages(int normal, int pushed, int hot, int disabled) {
    normalImage_ = normal;
    pushedImage_ = pushed;
    hotImage_ = hot;
    disabledImage_ = disabled;
    if (Handle() != nullptr) Invalidate();
}

void BitmapButton::SetToolTipText(const std::wstring& text) {
    toolTipText_ = text;
    // Before the window exists, only the text is stored, and SubclassWindow adds the tool later.
    if (toolTip_ == nullptr) {
        CreateToolTip();
        return;
    }
    TTTOOLINFOW tool = ToolInfo();
    ::SendMessageW(toolTip_, TTM_UPDATETIPTEXTW, 0, reinterpret_cast<LPARAM>(&tool));
}

int BitmapButton::CurrentImage() const {
    int image = -1;
    if (pressed_) {
        image = pushedImage_;
    } else if (IsHot()) {
        image = hotImage_;
    } else if (!IsEnabled()) {
        image = disabledImage_;
    }
    // For example, pressed with pushedImage_ at -1 gives the normal image, even when the button is
    // hot.
    return image == -1 ? normalImage_ : image;
}

bool BitmapButton::ProcessWindowMessage(Message& m) {
    // A tool tip shows only from mouse messages relayed to it; the message still goes on to the
    // switch below.
    if (toolTip_ != nullptr && m.id >= WM_MOUSEFIRST && m.id <= WM_MOUSELAST) {
        MSG relayed{m.window, m.id, m.wParam, m.lParam, 0, {}};
        ::SendMessageW(toolTip_, TTM_RELAYEVENT, 0, reinterpret_cast<LPARAM>(&relayed));
    }
    switch (m.id) {
    case Reflected(WM_DRAWITEM): {
        const auto& item = m.Param<DRAWITEMSTRUCT>();
        pressed_ = (item.itemState & ODS_SELECTED) != 0;
        focus_ = (item.itemState & ODS_FOCUS) != 0;
        DoPaint(item.hDC);
        return m.Handled(TRUE);
    }
    case WM_ERASEBKGND:
        return m.Handled(1);
    case WM_MOUSEMOVE:
        OnMouseMove();
        return false;
    case WM_MOUSELEAVE:
        OnMouseLeave();
        return false;
    case WM_SETFOCUS:
    case WM_KILLFOCUS:
        focus_ = m.id == WM_SETFOCUS;
        // Under kHover the focus does not decide the hot image, so a repaint is asked for here
        // only without that style.
        if (!(extendedStyle_ & kHover)) Invalidate(false);
        return false;
    case WM_LBUTTONDBLCLK:
        // An owner-drawn button takes a quick second click as a double click
        // and stays up; a bitmap button is pressed by it like by the first.
        return m.Handled(DefaultProcedure(Message{m.window, WM_LBUTTONDOWN, m.wParam, m.lParam}));
    case WM_DESTROY:
        DestroyToolTip();
        return false;
    default:
        return false;
    }
}

void BitmapButton::OnMouseMove() {
    // The leave tracking is armed once on each entry; WM_MOUSELEAVE clears mouseOver_, so the next
    // move arms it again.
    if (mouseOver_) return;
    mouseOver_ = true;
    TRACKMOUSEEVENT track{sizeof(track), TME_LEAVE, Handle(), 0};
    ::TrackMouseEvent(&track);
    if (extendedStyle_ & kHover) Invalidate(false);
}

void BitmapButton::OnMouseLeave() {
    mouseOver_ = false;
    if (extendedStyle_ & kHover) Invalidate(false);
}

// The button as the tool of its tool tip.
TTTOOLINFOW BitmapButton::ToolInfo() {
    TTTOOLINFOW tool{};
    tool.cbSize = TTTOOLINFOW_V2_SIZE;
    tool.uFlags = TTF_IDISHWND;
    // With TTF_IDISHWND the tool is known by the button's handle in uId, and hwnd is the parent.
    tool.hwnd = ::GetParent(Handle());
    tool.uId = reinterpret_cast<UINT_PTR>(Handle());
    // The text is read from the member at each call, so an update sends the text just stored.
    tool.lpszText = toolTipText_.data();
    return tool;
}

void BitmapButton::CreateToolTip() {
    // Until a window and text both exist this does nothing, and it never makes a second tool tip.
    if (Handle() == nullptr || toolTipText_.empty() || toolTip_ != nullptr) return;
    toolTip_ = ::CreateWindowExW(0, TOOLTIPS_CLASSW, nullptr, WS_POPUP | TTS_ALWAYSTIP, CW_USEDEFAULT,
                                 CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, Handle(), nullptr, ThisModule(), nullptr);
    if (toolTip_ == nullptr) return;
    TTTOOLINFOW tool = ToolInfo();
    ::SendMessageW(toolTip_, TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&tool));
}

void BitmapButton::DestroyToolTip() {
    if (toolTip_ == nullptr) return;
    ::DestroyWindow(toolTip_);
    // Clearing the handle lets the destructor's later call return at once after WM_DESTROY.
    toolTip_ = nullptr;
}

}  // namespace vx::win
