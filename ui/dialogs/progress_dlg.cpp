/*
 * Drives the progress window from any thread: each public call checks whether it runs on the
 * window's thread and either acts at once or sends a private message, which the window procedure
 * turns into the same DoShow, DoHide or text update. DoShow and DoHide share owner_ and shown_;
 * the owner disabled by a show is re-enabled and forgotten by the next hide.
 */
#include "progress_dlg.h"

#include <utility>

#include "resources/ui_resources.h"
#include "wtl/reflection.h"

namespace vx {
namespace {

constexpr UINT kHideProgressMessage = WM_USER + 1235;
constexpr UINT kSetStatusMessage = WM_USER + 1236;  // lParam: const std::wstring*

void CentreOnScreen(HWND window) {
    RECT rect{}, work{};
    GetWindowRect(window, &rect);
    SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
    const int width = rect.right - rect.left, height = rect.bottom - rect.top;
    SetWindowPos(window, nullptr, work.left + (work.right - work.left - width) / 2,
                 work.top + (work.bottom - work.top - height) / 2, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

bool ShowsNormally(HWND window) { return IsWindowVisible(window) && !IsIconic(window); }

}  // namespace

CProgressDlg::CProgressDlg() : CHTMLDialog(IDD_PROGRESS) {}

// True when the caller runs on the thread that created the window, where the page may be touched
// directly.
bool CProgressDlg::OnThisThread() const {
    return GetWindowThreadProcessId(Handle(), nullptr) == GetCurrentThreadId();
}

bool CProgressDlg::LoadSkin(const std::wstring& skinFolder) { return LoadPage(skinFolder, L"Progress.html", {}); }

void CProgressDlg::ShowProgress(HWND owner) {
    if (!Handle()) return;
    if (OnThisThread()) DoShow(owner);
    else SendMessageW(Handle(), kShowProgressMessage, reinterpret_cast<WPARAM>(owner), 0);
}

void CProgressDlg::HideProgress() {
    if (!Handle()) return;
    if (OnThisThread()) DoHide();
    else SendMessageW(Handle(), kHideProgressMessage, 0, 0);
}

bool CProgressDlg::SetStatus(const std::wstring& text) {
    if (!Handle()) return false;
    if (OnThisThread()) return SetElementText(L"#status", text);
    // The caller's text is passed by address: SendMessageW returns only after the window's thread
    // has used it, and gives back SetElementText's result.
    return SendMessageW(Handle(), kSetStatusMessage, 0, reinterpret_cast<LPARAM>(&text)) != 0;
}

void CProgressDlg::DoShow(HWND owner) {
    // A null owner leaves any owner remembered from an earlier show in place.
    if (owner) {
        owner_ = owner;
        EnableWindow(owner, FALSE);
    }
    CentreOnScreen(Handle());
    // Behind a hidden or minimised owner the window is marked shown but not brought up.
    if (!owner || ShowsNormally(owner)) {
        ::ShowWindow(Handle(), SW_SHOW);
        ::SetFocus(Handle());
        SetForegroundWindow(Handle());
    }
    shown_ = true;
}

void CProgressDlg::DoHide() {
    if (HWND owner = std::exchange(owner_, nullptr)) {
        EnableWindow(owner, TRUE);
        if (ShowsNormally(owner)) SetForegroundWindow(owner);
    }
    shown_ = false;
    ::ShowWindow(Handle(), SW_HIDE);
}

bool CProgressDlg::ProcessWindowMessage(win::Message& m) {
    if (CHTMLDialog::ProcessWindowMessage(m)) return true;
    switch (m.id) {
        case WM_INITDIALOG:
            CentreOnScreen(m.window);
            // DoHide forgets the parent found at creation right away and enables it again, so the
            // window starts hidden with no owner.
            owner_ = GetParent(m.window);
            DoHide();
            return m.Handled(TRUE);
        case kShowProgressMessage:
            DoShow(reinterpret_cast<HWND>(m.wParam));
            return m.Handled();
        case kHideProgressMessage:
            DoHide();
            return m.Handled();
        case kSetStatusMessage:
            return m.Handled(SetElementText(L"#status", *reinterpret_cast<const std::wstring*>(m.lParam)));
        case WM_COMMAND:
            // Enter and Esc (and a page's close button) do not end the progress.
            if ((m.CommandId() == IDOK || m.CommandId() == IDCANCEL) && m.CommandCode() == 0) {
                // Instead the parent, if there is one, is asked to minimise.
                if (HWND parent = GetParent(m.window)) SendMessageW(parent, WM_SYSCOMMAND, SC_MINIMIZE, -1);
                return m.Handled();
            }
            break;
    }
    return win::ReflectNotifications(m);
}

}  // namespace vx
