#pragma once
// CHTMLDialog<T>: a dialog whose whole window is an HTML page of the skin
// folder: layered, without caption, dragged by its top band, its commands
// taken from the ids of the page's buttons.
//
//   class CMyDlg : public CHTMLDialog<CMyDlg> {
//   public:
//       CMyDlg() : CHTMLDialog(IDD_MY) {}
//       bool ProcessWindowMessage(win::Message& m) override {
//           if (CHTMLDialog::ProcessWindowMessage(m)) return true;  // the engine, drag band, set-up
//           switch (m.id) {
//           case WM_INITDIALOG:                                        // the page is ready for a load here
//               LoadPage(folder, L"My.html", {});
//               AddCommand(L"cmd_close", IDCANCEL);
//               return m.Handled(TRUE);
//           case WM_COMMAND: ...                                       // commands from the page arrive here
//           }
//           return false;
//       }
//   };
//
// A button (behavior: button) clicked with the mouse, or with Enter or Space
// while it has the focus, is looked up by its id, else its name, else its
// parent's id; a hit sends WM_COMMAND with the command id to the dialog itself.
// Tab and Shift+Tab move the focus between the page's buttons, links and lists.
#include <windows.h>

#include <string>
#include <vector>

#include "html/htmlayout.h"
#include "html_host.h"
#include "page_text.h"
#include "wtl/dialog_impl.h"

namespace vx {

// Height of the band at the top of the window by which it is dragged.
constexpr int kDragBandHeight = 60;

class HTMLDialogBase : public win::DialogImpl, private HTMLEventHandler {
public:
    void AddCommand(const std::wstring& name, UINT command) { commands_.Add(name, command); }
    HELEMENT FindElement(const std::wstring& selector) const;
    // Sets the text of the first match; false when nothing matches.
    bool SetElementText(const std::wstring& selector, const std::wstring& text);
    // Window size = the page's minimum width and height (position and z-order
    // kept); then WM_SIZE and WM_USER are posted to the window.
    void FitToContent();

    // Handles what the engine takes, the set-up at WM_INITDIALOG (left
    // unhandled for the derived dialog) and the drag band.
    bool ProcessWindowMessage(win::Message& m) override;

protected:
    explicit HTMLDialogBase(UINT resourceId) : DialogImpl(resourceId) {}
    // A window that still exists goes first, its page with it.
    ~HTMLDialogBase() override;

    // Loads the file of the skin folder with its placeholders filled, the
    // folder as base URL; fits the window to it when loaded and redraws.
    // False when the file cannot be read or loaded (the window stays empty).
    bool LoadPage(const std::wstring& folder, const wchar_t* fileName, const std::vector<Placeholder>& placeholders);

private:
    bool HandleBehaviorEvent(HTMLBehaviorParams& params) override;

    CommandMap commands_;
};

template <class T>
class CHTMLDialog : public HTMLDialogBase {
protected:
    explicit CHTMLDialog(UINT resourceId) : HTMLDialogBase(resourceId) {}
};

}  // namespace vx
