#pragma once
// A dialog's tab control whose tab pages are child dialogs. CDialogTabCtrl
// takes over the tab control and makes a CDlgContainerCtrl that fills the
// tab control's display area; the pages live in the container, and selecting
// a tab shows its page and hides the others. The tab control is a tab stop
// (the arrow keys choose a tab), and Tab on it goes on into the active page.
//
//   CDialogTabCtrl tabs;                      // a member of the holder
//   tabs.SubclassWindow(GetDlgItem(holder, IDC_TABS));
//   tabs.AddPage(generalPage, 0, TCITEMW{TCIF_TEXT, 0, 0, text.data()});
//   tabs.AddPage(connectionPage, 1, ...);
//   tabs.SelectPage();                        // shows page 0
//
// A page that costs its holder time to make can be added as a maker instead,
// run when its tab is first chosen (or when the holder asks for the page):
//
//   tabs.AddPage([this] { return MakeConnectionPage(); }, 1, ...);
//
// The holder reflects its notifications back to the controls
// (ReflectNotifications), so that a tab change reaches the tab control.
#include <windows.h>
#include <commctrl.h>

#include <functional>
#include <vector>

#include "wtl/window_impl.h"

namespace vx {

// Notifications (WM_NOTIFY to the sender's parent) besides TCN_SELCHANGING and
// TCN_SELCHANGE, which the container sends around a change of the active page
// (a nonzero answer to TCN_SELCHANGING cancels it).
constexpr UINT kContainerCreated = static_cast<UINT>(-560);
constexpr UINT kPageAdded = static_cast<UINT>(-561);  // also from the tab control before AddPage
constexpr UINT kPageRemoving = static_cast<UINT>(-562);

// Makes a page's window when it is first needed; null when it could not.
using PageMaker = std::function<HWND()>;

// The window, of the class "WTL_DlgContainer", that holds the pages.
class CDlgContainerCtrl : public vx::win::WindowImpl {
public:
    // Appends a page, hidden; its index.
    int AddDialog(HWND page);
    // Appends a page that the maker makes when it is first shown or asked
    // for (Page); its index.
    int AddDialog(PageMaker make);
    // The page at the index, made now when it was not yet; null for an index
    // outside the list or a page that could not be made.
    HWND Page(int index);
    // Forgets the page at the index (its window stays); 0 for an index beyond the list.
    int RemoveDialog(int index);
    // Shows the page at the index, sized to the container, and hides the one
    // shown before; the focus moves along only when it was in the old page.
    // 0 for an index outside the list or a cancelled change.
    int SetActiveDialog(int index);

    // The active page's first enabled tab stop, or null.
    HWND FirstTabStop() const;

    int ActiveIndex() const { return active_; }
    HWND ActivePage() const { return activePage_; }
    int PageCount() const { return static_cast<int>(pages_.size()); }

    bool ProcessWindowMessage(vx::win::Message& m) override;

protected:
    vx::win::WindowClass GetWindowClass() const override { return vx::win::WindowClass{L"WTL_DlgContainer"}; }

private:
    LRESULT Notify(UINT code) const;
    // Takes a made page in: hidden, a control parent, a child of the container.
    void TakePage(HWND page) const;
    void FocusActivePage() const;
    void FitActivePage() const;

    std::vector<HWND> pages_;    // null for a page not made yet
    std::vector<PageMaker> makers_;  // beside each page, empty once it is made
    int active_ = -1;
    HWND activePage_ = nullptr;
};

class CDialogTabCtrl : public vx::win::WindowImpl {
public:
    // Takes over the dialog's tab control and makes the container (Init).
    bool SubclassWindow(HWND tabControl) override;
    // Makes the container as the tab control's child, over an empty rectangle.
    void Init();

    // Moves the page into the container and inserts its tab at the index;
    // false when the tab could not be inserted.
    bool AddPage(HWND page, int index, const TCITEMW& item);
    // The same for a page made when its tab is first chosen.
    bool AddPage(PageMaker make, int index, const TCITEMW& item);
    // Selects tab 0 and tells the holder (TCN_SELCHANGE), which shows page 0;
    // the previous selection, or -1 when tab 0 could not be selected.
    int SelectPage();

    CDlgContainerCtrl& Container() { return container_; }
    // The tab control's display area in its client coordinates.
    RECT DisplayArea() const;

    bool ProcessWindowMessage(vx::win::Message& m) override;

protected:
    vx::win::WindowClass GetWindowClass() const override {
        return vx::win::WindowClass{L"VxDialogTab", WC_TABCONTROLW};
    }

private:
    bool InsertTab(int index, const TCITEMW& item);
    void OnSize();
    bool OnEraseBkgnd(HDC dc);
    // Tab (without Shift or Ctrl) on the tab control while the active page has a field to go to.
    bool IsTabIntoPage(const MSG* key) const;

    CDlgContainerCtrl container_;
};

}  // namespace vx
