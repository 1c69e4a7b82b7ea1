/*
 * Test helpers that drive the tabbed configuration window as a user would. They find each page as
 * the parent of a control it holds, and switch tabs by setting the selection and sending the
 * change notification. They also read tab texts, answer a modal dialog opened from the connection
 * page, and save screenshots. ShowOnHost must run first: it sets the window, tabs and page handles
 * that the other methods use.
 */
#include "browser_window_probe.h"

#include <gtest/gtest.h>

#include <commctrl.h>

#include <utility>

#include "browser_resources.h"
#include "modal_dialog_answer.h"
#include "screenshot.h"
#include "ui_probe.h"

namespace vx::testing {
namespace {

using vx::win::Window;

// Sending WM_PAINT draws the window at once instead of waiting for the message loop; returning
// TRUE keeps the enumeration going.
BOOL CALLBACK PaintNow(HWND window, LPARAM) {
    ::SendMessageW(window, WM_PAINT, 0, 0);
    return TRUE;
}

struct PageSearch {
    int controlId;
    HWND page;
};
// EnumChildWindows visits all descendants, so the page is the parent of the first control found
// with the id, and returning FALSE stops the search there.
BOOL CALLBACK FindPage(HWND child, LPARAM parameter) {
    auto& search = *reinterpret_cast<PageSearch*>(parameter);
    if (::GetDlgCtrlID(child) != search.controlId) return TRUE;
    search.page = ::GetParent(child);
    return FALSE;
}

}  // namespace

bool Ticked(Window window, int id) { return window.Item(id).Send(BM_GETCHECK) == BST_CHECKED; }
bool Enabled(Window window, int id) { return window.Item(id).IsEnabled(); }
void Click(Window page, int id) { page.Item(id).Send(BM_CLICK); }

void SaveDialogPicture(Window dialog, const wchar_t* name) {
    ::RedrawWindow(dialog, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN);
    PaintNow(dialog, 0);
    ::EnumChildWindows(dialog, PaintNow, 0);
    EXPECT_TRUE(SaveScreenshot(dialog.Handle(), name));
}

// Null when no child has the id, which is how a connection page that is not made yet is
// recognised.
HWND PageHolding(Window window, int controlId) {
    PageSearch search{controlId, nullptr};
    ::EnumChildWindows(window, FindPage, reinterpret_cast<LPARAM>(&search));
    return search.page;
}

void BrowserWindowPages::ShowOnHost(HWND made, int generalControl, int connectionControl, bool chooseConnection) {
    window = Window(made);
    ASSERT_TRUE(window.IsWindow());
    window.Move(host.ClientRect());
    window.Show(SW_SHOW);
    tabs = window.Item(IDC_BROWSER_TABS);
    general = Window(PageHolding(window, generalControl));
    ASSERT_TRUE(general.IsWindow());
    // The connection page is made when its tab is first chosen.
    EXPECT_EQ(PageHolding(window, connectionControl), nullptr);
    if (!chooseConnection) return;
    // Choosing the connection tab makes its page; going back leaves GENERAL shown again.
    ChooseTab(1);
    ChooseTab(0);
    connection = Window(PageHolding(window, connectionControl));
    ASSERT_TRUE(connection.IsWindow());
}

void BrowserWindowPages::ChooseTab(int index) const {
    // TCM_SETCURSEL sends no TCN_SELCHANGE, so the notification is sent by hand, and the window
    // reacts as it would to a click.
    tabs.Send(TCM_SETCURSEL, index);
    NMHDR header{tabs.Handle(), IDC_BROWSER_TABS, static_cast<UINT>(TCN_SELCHANGE)};
    window.Send(WM_NOTIFY, IDC_BROWSER_TABS, reinterpret_cast<LPARAM>(&header));
}

std::wstring BrowserWindowPages::TabText(int index) const {
    // Texts longer than 63 characters are cut to fit the buffer.
    wchar_t text[64] = {};
    TCITEMW item{};
    item.mask = TCIF_TEXT;
    item.pszText = text;
    item.cchTextMax = 64;
    tabs.Send(TCM_GETITEMW, index, reinterpret_cast<LPARAM>(&item));
    return text;
}

bool BrowserWindowPages::AnswerDialogOf(int buttonId, std::function<void(Window)> answer, int button) const {
    // The button is on the connection page, so that page must already be made. The watchdog bounds
    // the wait, and success needs the dialog answered before the watchdog fires.
    ChooseTab(1);
    Watchdog watchdog(kModalDialogTimeout);
    ModalDialogAnswer dialog(std::move(answer), button);
    PressPageButton(connection, buttonId);
    return dialog.Answered() && !watchdog.Fired();
}

void BrowserWindowPages::SavePicture(const wchar_t* name) const {
    // The host and its children are redrawn first so that the screenshot shows their current
    // state.
    host.RedrawAll();
    EXPECT_TRUE(SaveScreenshot(host.Handle(), name));
}

}  // namespace vx::testing
