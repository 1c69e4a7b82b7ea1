// The tab page container in a live dialog: pages added to a tab control,
// selecting a tab shows only its page over the display area, a change the
// holder cancels or an index beyond the pages is refused, the focus follows
// only from page to page and never rests where no key is taken, and resizing
// the tab control resizes the active page. A page added as a maker is made
// once, when its tab is first chosen or the holder asks for it.
#include <gtest/gtest.h>

#include <windows.h>
#include <commctrl.h>

#include <memory>
#include <string>
#include <vector>

#include "plugin_sdk/dialog_tab_ctrl.h"
#include "sdk_test_resources.h"
#include "ui_probe.h"
#include "wtl/dialog_impl.h"
#include "wtl/reflection.h"

using namespace vx::testing;
using vx::win::Message;
using vx::win::Window;

namespace {

class Holder : public vx::win::DialogImpl {
public:
    Holder() : DialogImpl(IDD_TAB_HOLDER) {}
    bool cancelChanges = false;
    std::vector<UINT> containerNotes;

    bool ProcessWindowMessage(Message& m) override {
        if (m.id == WM_NOTIFY && m.Notify().hwndFrom == tabs.Container().Handle()) {
            containerNotes.push_back(m.Notify().code);
            if (m.Notify().code == static_cast<UINT>(TCN_SELCHANGING)) return m.Handled(cancelChanges ? 1 : 0);
        }
        return vx::win::ReflectNotifications(m);
    }

    vx::CDialogTabCtrl tabs;
};

class Page : public vx::win::DialogImpl {
public:
    Page() : DialogImpl(IDD_TAB_PAGE) {}
};

class TabContainer : public ::testing::Test {
protected:
    void SetUp() override {
        UseCommonControls();
        ASSERT_NE(holder_.Create(nullptr), nullptr);
        ::SetWindowPos(holder_, nullptr, 580, 40, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
        holder_.Show(SW_SHOWNOACTIVATE);
        ASSERT_TRUE(holder_.tabs.SubclassWindow(holder_.Item(IDC_TABS)));
        const wchar_t* names[] = {L"General", L"Connection", L"Advanced"};
        for (int i = 0; i < 3; ++i) {
            pages_.push_back(std::make_unique<Page>());
            ASSERT_NE(pages_[i]->Create(holder_), nullptr);
            TCITEMW item{};
            item.mask = TCIF_TEXT;
            item.pszText = const_cast<wchar_t*>(names[i]);
            ASSERT_TRUE(holder_.tabs.AddPage(*pages_[i], i, item));
        }
    }
    void TearDown() override {
        ::DestroyWindow(holder_);
        PumpMessages();
    }

    // The page windows that are visible, as their indexes.
    std::vector<int> VisiblePages() const {
        std::vector<int> visible;
        for (size_t i = 0; i < pages_.size(); ++i)
            if (pages_[i]->IsVisible()) visible.push_back(static_cast<int>(i));
        return visible;
    }

    // The page's rectangle in the tab control's client coordinates.
    RECT PlaceInTabs(int index) const {
        RECT rect = pages_[static_cast<size_t>(index)]->WindowRect();
        ::MapWindowPoints(nullptr, holder_.tabs.Handle(), reinterpret_cast<POINT*>(&rect), 2);
        return rect;
    }

    void ExpectFillsDisplayArea(int index) const {
        RECT area = holder_.tabs.DisplayArea();
        RECT place = PlaceInTabs(index);
        EXPECT_EQ(place.left, area.left);
        EXPECT_EQ(place.top, area.top);
        EXPECT_EQ(place.right, area.right);
        EXPECT_EQ(place.bottom, area.bottom);
    }

    // A click on a tab: the tab control selects it and tells the holder.
    void ChooseTab(int index) {
        holder_.tabs.Send(TCM_SETCURSEL, index);
        NMHDR header{holder_.tabs.Handle(), IDC_TABS, static_cast<UINT>(TCN_SELCHANGE)};
        holder_.Send(WM_NOTIFY, IDC_TABS, reinterpret_cast<LPARAM>(&header));
    }

    Holder holder_;
    std::vector<std::unique_ptr<Page>> pages_;
};

TEST_F(TabContainer, SelectPageShowsOnlyTheFirstPageOverTheDisplayArea) {
    EXPECT_EQ(holder_.tabs.Send(TCM_GETITEMCOUNT), 3);
    EXPECT_TRUE(VisiblePages().empty()) << "pages stay hidden until a tab is selected";
    EXPECT_NE(holder_.tabs.SelectPage(), -1);
    EXPECT_EQ(VisiblePages(), std::vector<int>{0});
    EXPECT_EQ(holder_.tabs.Container().ActiveIndex(), 0);
    ExpectFillsDisplayArea(0);
    for (HWND window : {holder_.tabs.Container().Handle(), pages_[0]->Handle(), pages_[2]->Handle()})
        EXPECT_TRUE(Window(window).ExStyle() & WS_EX_CONTROLPARENT);
    EXPECT_FALSE(holder_.tabs.ExStyle() & WS_EX_CONTROLPARENT) << "the tab control is a tab stop of its own";
    EXPECT_EQ(::GetParent(*pages_[1]), holder_.tabs.Container().Handle());
}

TEST_F(TabContainer, ChoosingATabShowsItsPageAndHidesTheOthers) {
    holder_.tabs.SelectPage();
    ChooseTab(2);
    EXPECT_EQ(VisiblePages(), std::vector<int>{2});
    ExpectFillsDisplayArea(2);
    ChooseTab(1);
    EXPECT_EQ(VisiblePages(), std::vector<int>{1});
    EXPECT_EQ(holder_.tabs.Container().ActivePage(), pages_[1]->Handle());
}

TEST_F(TabContainer, TheFocusInTheOldPageMovesToTheNewPagesFirstControl) {
    holder_.tabs.SelectPage();
    ::SetFocus(pages_[0]->Item(IDC_PAGE_EDIT));
    ASSERT_EQ(::GetFocus(), pages_[0]->Item(IDC_PAGE_EDIT).Handle());
    ChooseTab(2);
    EXPECT_EQ(::GetFocus(), pages_[2]->Item(IDC_PAGE_EDIT).Handle());
}

// Showing the first page (the holder's page shown for the first time) takes
// the keys from nobody.
TEST_F(TabContainer, ShowingTheFirstPageLeavesTheFocusWhereItIs) {
    ::SetFocus(holder_.tabs.Handle());
    ASSERT_EQ(::GetFocus(), holder_.tabs.Handle());
    holder_.tabs.SelectPage();
    EXPECT_EQ(::GetFocus(), holder_.tabs.Handle());
}

// A page whose fields are all disabled cannot hold the keys: the tab control takes them.
TEST_F(TabContainer, APageWithNothingEnabledPassesTheFocusToTheTabControl) {
    holder_.tabs.SelectPage();
    ::SetFocus(pages_[0]->Item(IDC_PAGE_EDIT));
    ::EnableWindow(pages_[2]->Item(IDC_PAGE_EDIT), FALSE);
    ChooseTab(2);
    EXPECT_EQ(::GetFocus(), holder_.tabs.Handle());
    ::SetFocus(holder_.tabs.Container().Handle());
    EXPECT_EQ(::GetFocus(), holder_.tabs.Handle());
}

// Tab on the tab control goes on into the active page; with nothing enabled
// there, the tab control leaves Tab to the dialog, which goes past the page.
TEST_F(TabContainer, TabOnTheTabControlGoesIntoThePage) {
    holder_.tabs.SelectPage();
    ::SetFocus(holder_.tabs.Handle());
    MSG tab{holder_.tabs.Handle(), WM_KEYDOWN, VK_TAB, 0, 0, {}};
    auto wantsTab = [&] {
        return (holder_.tabs.Send(WM_GETDLGCODE, VK_TAB, reinterpret_cast<LPARAM>(&tab)) & DLGC_WANTTAB) != 0;
    };
    EXPECT_TRUE(wantsTab());
    holder_.tabs.Send(WM_KEYDOWN, VK_TAB, 0);
    EXPECT_EQ(::GetFocus(), pages_[0]->Item(IDC_PAGE_EDIT).Handle());
    ::EnableWindow(pages_[0]->Item(IDC_PAGE_EDIT), FALSE);
    ::SetFocus(holder_.tabs.Handle());
    EXPECT_FALSE(wantsTab());
}

TEST_F(TabContainer, AnIndexOutOfRangeOrACancelledChangeIsRefused) {
    holder_.tabs.SelectPage();
    vx::CDlgContainerCtrl& container = holder_.tabs.Container();
    for (int index : {3, 7, -1}) {
        SCOPED_TRACE(index);
        EXPECT_EQ(container.SetActiveDialog(index), 0);
        EXPECT_EQ(container.ActiveIndex(), 0);
        EXPECT_EQ(VisiblePages(), std::vector<int>{0});
    }
    holder_.cancelChanges = true;
    holder_.containerNotes.clear();
    EXPECT_EQ(container.SetActiveDialog(1), 0);
    EXPECT_EQ(VisiblePages(), std::vector<int>{0});
    EXPECT_EQ(holder_.containerNotes, std::vector<UINT>{static_cast<UINT>(TCN_SELCHANGING)});
    holder_.cancelChanges = false;
    EXPECT_EQ(container.SetActiveDialog(1), 1);
    EXPECT_EQ(holder_.containerNotes.back(), static_cast<UINT>(TCN_SELCHANGE));
}

TEST_F(TabContainer, RemovingAPageForgetsItButLeavesItsWindow) {
    vx::CDlgContainerCtrl& container = holder_.tabs.Container();
    EXPECT_EQ(container.RemoveDialog(3), 0);
    EXPECT_EQ(container.RemoveDialog(2), 1);
    EXPECT_EQ(container.PageCount(), 2);
    EXPECT_TRUE(pages_[2]->IsWindow());
    EXPECT_EQ(container.SetActiveDialog(2), 0);
}

TEST_F(TabContainer, APageAddedAsAMakerIsMadeOnceWhenFirstChosenOrAskedFor) {
    holder_.tabs.SelectPage();
    vx::CDlgContainerCtrl& container = holder_.tabs.Container();
    Page later, asked;
    int made = 0;
    auto maker = [&](Page& page) {
        return [&made, this, to = &page] {
            ++made;
            return to->Create(holder_);
        };
    };
    TCITEMW item{};
    item.mask = TCIF_TEXT;
    item.pszText = const_cast<wchar_t*>(L"Later");
    ASSERT_TRUE(holder_.tabs.AddPage(maker(later), 3, item));
    ASSERT_TRUE(holder_.tabs.AddPage(maker(asked), 4, item));
    EXPECT_EQ(made, 0);
    EXPECT_FALSE(later.IsWindow());

    // A cancelled change makes nothing.
    holder_.cancelChanges = true;
    EXPECT_EQ(container.SetActiveDialog(3), 0);
    EXPECT_EQ(made, 0);
    holder_.cancelChanges = false;

    holder_.tabs.Send(TCM_SETCURSEL, 3);
    NMHDR header{holder_.tabs.Handle(), IDC_TABS, static_cast<UINT>(TCN_SELCHANGE)};
    holder_.Send(WM_NOTIFY, IDC_TABS, reinterpret_cast<LPARAM>(&header));
    EXPECT_EQ(made, 1);
    ASSERT_TRUE(later.IsWindow());
    EXPECT_EQ(::GetParent(later), container.Handle());
    EXPECT_TRUE(later.IsVisible());
    EXPECT_EQ(container.ActivePage(), later.Handle());
    EXPECT_TRUE(later.ExStyle() & WS_EX_CONTROLPARENT);

    HWND askedFor = container.Page(4);
    EXPECT_EQ(askedFor, asked.Handle());
    EXPECT_EQ(made, 2);
    EXPECT_FALSE(asked.IsVisible()) << "asked for, not shown";
    EXPECT_EQ(container.SetActiveDialog(4), 1);
    EXPECT_EQ(container.SetActiveDialog(3), 1);
    HWND again = container.Page(3);
    EXPECT_EQ(again, later.Handle());
    EXPECT_EQ(made, 2) << "each page is made once";
}

TEST_F(TabContainer, ResizingTheTabControlResizesTheActivePage) {
    holder_.tabs.SelectPage();
    RECT before = PlaceInTabs(0);
    RECT tabs = holder_.tabs.WindowRect();
    ::SetWindowPos(holder_.tabs, nullptr, 0, 0, tabs.right - tabs.left + 60, tabs.bottom - tabs.top + 40,
                   SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    RECT after = PlaceInTabs(0);
    EXPECT_EQ(after.right - after.left, before.right - before.left + 60);
    EXPECT_EQ(after.bottom - after.top, before.bottom - before.top + 40);
    ExpectFillsDisplayArea(0);
}

}  // namespace
