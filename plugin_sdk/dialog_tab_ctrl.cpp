/*
 * Puts dialog pages under a tab control. CDialogTabCtrl creates a CDlgContainerCtrl child that
 * fills the tab's display area. Each added page gets a tab and is either a ready window or a maker
 * that builds the window the first time it is shown. The reflected TCN_SELCHANGE passes the
 * selected tab's index to the container, which hides the old page and sizes the new one to its
 * client area. Commands sent to the tab control go to the container and from there to the active
 * page. The container reports its own events to its parent by WM_NOTIFY.
 */
#include "dialog_tab_ctrl.h"

namespace vx {
namespace {

using vx::win::Message;
using vx::win::Window;

// Sends synchronously, so the parent's answer comes back to the caller; a nonzero answer to
// TCN_SELCHANGING vetoes the change.
LRESULT SendNotify(HWND sender, UINT code) {
    NMHDR header{sender, static_cast<UINT_PTR>(::GetDlgCtrlID(sender)), code};
    return ::SendMessageW(::GetParent(sender), WM_NOTIFY, header.idFrom, reinterpret_cast<LPARAM>(&header));
}

}  // namespace

LRESULT CDlgContainerCtrl::Notify(UINT code) const { return SendNotify(Handle(), code); }

void CDlgContainerCtrl::TakePage(HWND page) const {
    // Each page becomes a hidden child until it is selected. WS_EX_CONTROLPARENT lets the dialog
    // manager's Tab navigation enter the page's controls.
    if (::GetParent(page) != Handle()) ::SetParent(page, Handle());
    Window(page).Show(SW_HIDE);
    Window(page).ModifyStyleEx(0, WS_EX_CONTROLPARENT);
}

int CDlgContainerCtrl::AddDialog(HWND page) {
    pages_.push_back(page);
    // makers_ grows with pages_, so one index addresses both lists; a ready page gets an empty
    // maker.
    makers_.emplace_back();
    TakePage(page);
    Notify(kPageAdded);
    return static_cast<int>(pages_.size()) - 1;
}

int CDlgContainerCtrl::AddDialog(PageMaker make) {
    pages_.push_back(nullptr);
    makers_.push_back(std::move(make));
    Notify(kPageAdded);
    return static_cast<int>(pages_.size()) - 1;
}

HWND CDlgContainerCtrl::Page(int index) {
    if (index < 0 || index >= PageCount()) return nullptr;
    auto at = static_cast<size_t>(index);
    if (pages_[at] == nullptr && makers_[at]) {
        // The maker is taken out and cleared before it runs, so it is called at most once. If it
        // returns null, the slot stays null and Page answers null for that index from then on.
        PageMaker make = std::move(makers_[at]);
        makers_[at] = nullptr;
        if (HWND page = make()) {
            TakePage(page);
            pages_[at] = page;
        }
    }
    return pages_[at];
}

int CDlgContainerCtrl::RemoveDialog(int index) {
    if (index < 0 || index >= PageCount()) return 0;
    // The notification goes out while the page is still listed. The page window itself is neither
    // hidden nor destroyed here.
    Notify(kPageRemoving);
    pages_.erase(pages_.begin() + index);
    makers_.erase(makers_.begin() + index);
    return 1;
}

int CDlgContainerCtrl::SetActiveDialog(int index) {
    if (index < 0 || index >= PageCount()) return 0;
    if (Notify(static_cast<UINT>(TCN_SELCHANGING)) != 0) return 0;
    // A page whose maker failed refuses the selection, and nothing changes.
    if (Page(index) == nullptr) return 0;
    HWND old = activePage_;
    // The focus is read before the old page is hidden, because hiding the window that holds the
    // focus moves it.
    HWND focus = ::GetFocus();
    bool focusInside = focus != nullptr && ::IsChild(Handle(), focus);
    active_ = index;
    activePage_ = pages_[static_cast<size_t>(index)];

    constexpr UINT kQuiet = SWP_NOZORDER | SWP_NOACTIVATE;
    // Selecting the active index again skips the hide and only refits and reshows the page.
    if (old != nullptr && old != activePage_) ::SetWindowPos(old, nullptr, 0, 0, 0, 0, kQuiet | SWP_NOMOVE | SWP_NOSIZE | SWP_HIDEWINDOW);
    RECT client = ClientRect();
    ::SetWindowPos(activePage_, nullptr, 0, 0, client.right, client.bottom, kQuiet | SWP_SHOWWINDOW);
    // The focus follows into the new page only from the old one: showing a
    // page never takes the keys from where the user works (the tree beside
    // the page that holds these tabs, say).
    if (old != nullptr && focusInside) FocusActivePage();
    Notify(static_cast<UINT>(TCN_SELCHANGE));
    return 1;
}

HWND CDlgContainerCtrl::FirstTabStop() const {
    // The candidate must belong to the page and be enabled and visible, otherwise there is no
    // usable first stop.
    HWND target = activePage_ != nullptr ? ::GetNextDlgTabItem(activePage_, nullptr, FALSE) : nullptr;
    const bool usable = target != nullptr && ::IsChild(activePage_, target) && ::IsWindowEnabled(target) &&
                        ::IsWindowVisible(target);
    return usable ? target : nullptr;
}

// The active page's first tab stop; a page with none enabled (a tab whose
// fields wait for a connection) passes the focus to the tab control, which
// takes the keys, so that the focus never rests on a window that ignores them.
void CDlgContainerCtrl::FocusActivePage() const {
    HWND target = FirstTabStop();
    ::SetFocus(target != nullptr ? target : ::GetParent(Handle()));
}

void CDlgContainerCtrl::FitActivePage() const {
    // Null until the first successful selection.
    if (activePage_ == nullptr) return;
    RECT client = ClientRect();
    ::SetWindowPos(activePage_, nullptr, 0, 0, client.right, client.bottom, SWP_NOZORDER | SWP_NOACTIVATE);
}

bool CDlgContainerCtrl::ProcessWindowMessage(Message& m) {
    switch (m.id) {
    case WM_CREATE:
        // The container is a control parent too, so Tab navigation passes through it into the
        // page.
        ModifyStyleEx(0, WS_EX_CONTROLPARENT);
        Notify(kContainerCreated);
        return m.Handled(0);
    case WM_SETFOCUS:
        FocusActivePage();
        return m.Handled(0);
    case WM_ERASEBKGND:
        // Nothing is painted here: the page covers the client area, and the tab control leaves
        // this area out of its own fill.
        return m.Handled(1);
    case WM_SIZE:
        FitActivePage();
        // Returns false so that default processing of the message still runs.
        return false;
    case WM_COMMAND:
        if (activePage_ != nullptr) ::SendMessageW(activePage_, m.id, m.wParam, m.lParam);
        return false;
    default:
        return false;
    }
}

bool CDialogTabCtrl::SubclassWindow(HWND tabControl) {
    // The container is created only once subclassing has succeeded, because it becomes a child of
    // the tab control.
    if (!WindowImpl::SubclassWindow(tabControl)) return false;
    Init();
    return true;
}

// The tab control stays a tab stop of its own (a control parent never is, the
// dialog's Tab only looks inside it): Tab on it goes on into the active page.
void CDialogTabCtrl::Init() {
    // Created with an empty rectangle; OnSize fits it to the display area on the next tab insert
    // or resize.
    container_.Create(Handle(), RECT{}, WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | WS_CLIPCHILDREN);
}

bool CDialogTabCtrl::IsTabIntoPage(const MSG* key) const {
    // GetKeyState is negative while a key is down, so only a plain Tab qualifies, and only when
    // the active page has a usable tab stop.
    return key != nullptr && key->message == WM_KEYDOWN && key->wParam == VK_TAB && ::GetKeyState(VK_SHIFT) >= 0 &&
           ::GetKeyState(VK_CONTROL) >= 0 && container_.FirstTabStop() != nullptr;
}

bool CDialogTabCtrl::AddPage(HWND page, int index, const TCITEMW& item) {
    // The tab control notifies its own parent, and the container then notifies the tab control.
    SendNotify(Handle(), kPageAdded);
    container_.AddDialog(page);
    return InsertTab(index, item);
}

bool CDialogTabCtrl::AddPage(PageMaker make, int index, const TCITEMW& item) {
    SendNotify(Handle(), kPageAdded);
    container_.AddDialog(std::move(make));
    return InsertTab(index, item);
}

bool CDialogTabCtrl::InsertTab(int index, const TCITEMW& item) {
    // The result reports only whether the tab was inserted; the page is in the container either
    // way.
    bool inserted = Send(TCM_INSERTITEMW, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&item)) != -1;
    // The first tab can change the display area, so the container is refitted after every insert.
    OnSize();
    return inserted;
}

int CDialogTabCtrl::SelectPage() {
    // TCM_SETCURSEL raises no TCN_SELCHANGE, so that notification is sent by hand. The return
    // value is the earlier selection.
    auto previous = static_cast<int>(Send(TCM_SETCURSEL, 0));
    // -1 when the first tab could not be selected, for example when there are no tabs.
    if (Send(TCM_GETCURSEL) != 0) return -1;
    SendNotify(Handle(), static_cast<UINT>(TCN_SELCHANGE));
    return previous;
}

RECT CDialogTabCtrl::DisplayArea() const {
    RECT area = ClientRect();
    // With FALSE, TCM_ADJUSTRECT shrinks the client rectangle to the area under the tab row.
    Send(TCM_ADJUSTRECT, FALSE, reinterpret_cast<LPARAM>(&area));
    return area;
}

void CDialogTabCtrl::OnSize() {
    // WM_SIZE can arrive before Init has created the container.
    if (container_.Handle() == nullptr) return;
    container_.Move(DisplayArea());
}

bool CDialogTabCtrl::OnEraseBkgnd(HDC dc) {
    RECT client = ClientRect();
    RECT area = DisplayArea();
    // Only the strip outside the display area gets the button-face fill; the area under the
    // container is not painted.
    int saved = ::SaveDC(dc);
    ::ExcludeClipRect(dc, area.left, area.top, area.right, area.bottom);
    ::FillRect(dc, &client, ::GetSysColorBrush(COLOR_BTNFACE));
    ::RestoreDC(dc, saved);
    return true;
}

bool CDialogTabCtrl::ProcessWindowMessage(Message& m) {
    switch (m.id) {
    case WM_CREATE:
        // Default creation runs first, so the tab control exists before the container is made as
        // its child.
        m.result = DefaultProcedure(m);
        Init();
        return true;
    case WM_SIZE:
        // The tab control lays itself out before the display area is measured.
        m.result = DefaultProcedure(m);
        OnSize();
        return true;
    case WM_ERASEBKGND:
        return m.Handled(OnEraseBkgnd(reinterpret_cast<HDC>(m.wParam)) ? 1 : 0);
    case WM_COMMAND:
        container_.Send(m.id, m.wParam, m.lParam);
        return m.Handled(0);
    case WM_GETDLGCODE:
        m.result = DefaultProcedure(m);
        // DLGC_WANTTAB makes the dialog manager deliver this Tab as WM_KEYDOWN here instead of
        // moving the focus to the next control.
        if (IsTabIntoPage(reinterpret_cast<const MSG*>(m.lParam))) m.result |= DLGC_WANTTAB;
        return true;
    case WM_KEYDOWN:
        if (m.wParam != VK_TAB || ::GetKeyState(VK_SHIFT) < 0) return false;
        // With no usable stop in the page, the Tab key is consumed without moving the focus.
        if (HWND first = container_.FirstTabStop()) ::SetFocus(first);
        return m.Handled(0);
    default:
        if (m.IsReflectedNotify(static_cast<UINT>(TCN_SELCHANGE))) {
            container_.SetActiveDialog(static_cast<int>(Send(TCM_GETCURSEL)));
            return m.Handled(0);
        }
        return false;
    }
}

}  // namespace vx
