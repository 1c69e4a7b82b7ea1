#pragma once
// CProgressDlg: the one progress window of the program (Progress.html of the
// skin, its text in the element #status). Made once at start, hidden and
// without parent (Create(nullptr)); shown and hidden by the apply workers.
//
// ShowProgress, HideProgress and SetStatus may be called from any thread:
// from another thread they are carried over to the window's thread (the
// window's thread must be running its messages meanwhile).
#include <windows.h>

#include <string>

#include "html_windows/html_dialog.h"

namespace vx {

// Shows the progress window; wParam: the owner window, or 0 for none.
constexpr UINT kShowProgressMessage = WM_USER + 1234;  // 2258

class CProgressDlg : public CHTMLDialog<CProgressDlg> {
public:
    CProgressDlg();

    // Loads Progress.html of the skin folder (ending with a backslash).
    bool LoadSkin(const std::wstring& skinFolder);
    // The owner (may be null) is disabled until HideProgress; the window is
    // centred on the screen and comes to the front unless the owner is
    // hidden or minimised.
    void ShowProgress(HWND owner);
    // Re-enables the owner (and brings it to the front when it shows) and
    // forgets it; hides the window.
    void HideProgress();
    bool SetStatus(const std::wstring& text);
    bool IsShown() const { return shown_; }
    HWND Owner() const { return owner_; }

    bool ProcessWindowMessage(win::Message& m) override;

private:
    bool OnThisThread() const;
    void DoShow(HWND owner);
    void DoHide();

    HWND owner_ = nullptr;
    bool shown_ = false;
};

}  // namespace vx
