/*
 * Keeps one notification-area icon for a window and animates the window to and from it. Install
 * fills the icon data and loads the icon and tip but adds nothing. The first AddIcon, which
 * HideToTray calls, hands the data to the shell, and a TaskbarCreated broadcast adds it again.
 * Remove deletes the icon and drops the handle, and the destructor calls it. Clicks arrive as the
 * registered callback message and are forwarded to the window as the kTray messages.
 */
#include "main_window/tray_icon.h"

#include <iterator>

namespace vx {
namespace {

// The structure size the shell has known since Windows Vista.
constexpr DWORD kNotifyIconDataSize = 956;

// True only when the system call succeeds and minimize animation is on; cbSize must be set for the
// call to accept the struct.
bool MinimizeAnimationOn() {
    ANIMATIONINFO animation{sizeof animation, 0};
    return SystemParametersInfoW(SPI_GETANIMATION, sizeof animation, &animation, 0) && animation.iMinAnimate != 0;
}

bool TaskbarRect(RECT& rect) {
    APPBARDATA bar{};
    bar.cbSize = sizeof bar;
    if (!SHAppBarMessage(ABM_GETTASKBARPOS, &bar)) return false;
    if (bar.uEdge >= 4) return true;
    if (bar.uEdge == ABE_TOP || bar.uEdge == ABE_BOTTOM) {
        // A guessed spot near the bar's right end: for a bottom bar {0, 1040, 1920, 1080} this
        // gives {1820, 1040, 1904, 1080}, 84 pixels wide and the bar's full height.
        rect = {bar.rc.right - 100, bar.rc.top, bar.rc.right - 16, bar.rc.bottom};
    } else {
        rect = {bar.rc.left, bar.rc.bottom - 100, bar.rc.right, bar.rc.bottom - 16};
    }
    return true;
}

}  // namespace

RECT GetTrayRect() {
    RECT rect{};
    HWND taskbar = FindWindowW(L"Shell_TrayWnd", nullptr);
    HWND notifyArea = taskbar ? FindWindowExW(taskbar, nullptr, L"TrayNotifyWnd", nullptr) : nullptr;
    // The notification area's own window is the first choice; the taskbar position, the taskbar
    // window and then the work area are tried only when it cannot be found.
    if (notifyArea && GetWindowRect(notifyArea, &rect)) return rect;
    if (TaskbarRect(rect)) return rect;
    if (taskbar && GetWindowRect(taskbar, &rect)) {
        if (rect.right - rect.left > 150) rect.left = rect.right - 150;
        if (rect.bottom - rect.top >= 31) rect.top = rect.bottom - 30;
        return rect;
    }
    SystemParametersInfoW(SPI_GETWORKAREA, 0, &rect, 0);
    rect.left = rect.right - 150;
    rect.top = rect.bottom - 30;
    return rect;
}

CTrayIcon::CTrayIcon()
    : callbackMessage_(RegisterWindowMessageW(L"TaskbarNotifyMsg")),
      taskbarCreatedMessage_(RegisterWindowMessageW(L"TaskbarCreated")) {}

CTrayIcon::~CTrayIcon() { Remove(); }

int CTrayIcon::Install(HWND window, UINT id, UINT resourceId) {
    HINSTANCE module = GetModuleHandleW(nullptr);
    data_ = {};
    data_.cbSize = kNotifyIconDataSize;
    data_.hWnd = window;
    data_.uID = id;
    data_.uFlags = NIF_MESSAGE | NIF_ICON | NIF_TIP;
    data_.uCallbackMessage = callbackMessage_;
    icon_.Reset(static_cast<HICON>(LoadImageW(module, MAKEINTRESOURCEW(resourceId), IMAGE_ICON,
                                              GetSystemMetrics(SM_CXSMICON), GetSystemMetrics(SM_CYSMICON), 0)));
    data_.hIcon = icon_.Get();
    LoadStringW(module, resourceId, data_.szTip, static_cast<int>(std::size(data_.szTip)));
    installed_ = true;
    return 1;
}

void CTrayIcon::AddIcon() {
    // addPending_ is cleared after the first attempt whatever Notify returns, so any later add
    // comes only from the TaskbarCreated path in ProcessWindowMessage.
    if (!installed_ || !addPending_) return;
    Notify(NIM_ADD, data_);
    addPending_ = false;
}

BOOL CTrayIcon::Remove() {
    BOOL result = TRUE;
    // Nothing was given to the shell while hWnd is null, so the answer is TRUE without a call;
    // clearing hWnd makes a second Remove do nothing.
    if (data_.hWnd != nullptr) result = Notify(NIM_DELETE, data_);
    data_.hWnd = nullptr;
    data_.hIcon = nullptr;
    icon_.Reset();
    return result;
}

void CTrayIcon::HideToTray(HWND window) {
    if (MinimizeAnimationOn()) {
        RECT from{}, to = GetTrayRect();
        GetWindowRect(window, &from);
        DrawAnimatedRects(window, IDANI_CAPTION, &from, &to);
    }
    AddIcon();
    ShowWindow(window, SW_HIDE);
}

void CTrayIcon::ShowFromTray(HWND window) {
    if (MinimizeAnimationOn()) {
        RECT from = GetTrayRect(), to{};
        GetWindowRect(window, &to);
        DrawAnimatedRects(window, IDANI_CAPTION, &from, &to);
    }
    ShowWindow(window, SW_SHOWNORMAL);
    SetActiveWindow(window);
    SetForegroundWindow(window);
}

bool CTrayIcon::ProcessWindowMessage(win::Message& m) {
    if (m.id == taskbarCreatedMessage_) {
        // The shell started again with an empty notification area.
        if (data_.hWnd != nullptr) installed_ = Notify(NIM_ADD, data_) != FALSE;
        return false;
    }
    // wParam carries the icon's id and lParam the mouse message; messages for other icons, and any
    // after Remove, are passed on.
    if (m.id != callbackMessage_ || m.wParam != data_.uID || data_.hWnd == nullptr) return false;
    switch (m.lParam) {
    case WM_RBUTTONDOWN: SendMessageW(data_.hWnd, kTrayMenuMessage, 0, 0); break;
    case WM_LBUTTONDBLCLK: SendMessageW(data_.hWnd, kTrayDoubleClickMessage, 0, 0); break;
    case WM_LBUTTONDOWN: SendMessageW(data_.hWnd, kTrayClickMessage, 0, 0); break;
    }
    return m.Handled();
}

BOOL CTrayIcon::Notify(DWORD message, NOTIFYICONDATAW& data) { return Shell_NotifyIconW(message, &data); }

}  // namespace vx
