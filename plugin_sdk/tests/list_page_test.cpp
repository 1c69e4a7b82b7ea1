// The list page of a list plug-in, driven by messages on the page that the
// list test plug-in creates through PluginCreateConfigWindow: moving, deleting
// and the buttons' states, with the records following the rows.
#include <gtest/gtest.h>

#include <windows.h>
#include <commctrl.h>

#include <functional>
#include <string>

#include "modal_dialog_answer.h"
#include "page_host.h"
#include "plugin_sdk/plugin_resources.h"
#include "screenshot.h"
#include "test_page_resources.h"
#include "ui_probe.h"
#include "plugin_sdk/list_page.h"
#include "wtl/list_view.h"
#include "wtl/window_impl.h"

using namespace vx::testing;
using vx::win::ListView;
using vx::win::Window;

namespace {

// Three records with the middle one disabled, so the rows show both check states.
constexpr wchar_t kThreeEntries[] =
    L"<plugin>"
    L"<entry><name>alpha</name><value>1</value><enabled>1</enabled></entry>"
    L"<entry><name>beta</name><value>2</value><enabled>0</enabled></entry>"
    L"<entry><name>gamma</name><value>3</value><enabled>1</enabled></entry>"
    L"</plugin>";

// The entry dialog's controls (tests/test_plugin/pages/test_page_resources.h).
constexpr int kEntryName = 1101;
// These ids are used to read and type in the entry dialog, so they must match the test page's
// resources.
constexpr int kEntryValue = 1102;

// Plays the user of the next entry dialog that the thread shows: reads what it
// shows, types the texts and takes it with OK, or cancels it when no texts are given.
class EntryDialogUser {
public:
    // Captures the texts by value, because the lambda runs on the helper thread after the
    // constructor's arguments are gone; an empty name types nothing and closes the dialog with
    // IDCANCEL.
    EntryDialogUser(std::wstring name, std::wstring value)
        : answer_(
              [this, name, value](Window dialog) {
                  // Reads the dialog's texts before typing, so a test can check what the dialog
                  // first showed.
                  shownName = dialog.Item(kEntryName).Text();
                  shownValue = dialog.Item(kEntryValue).Text();
                  if (!name.empty()) {
                      dialog.Item(kEntryName).SetText(name);
                      dialog.Item(kEntryValue).SetText(value);
                  }
              },
              name.empty() ? IDCANCEL : IDOK) {}
    // Called once the press that opened the dialog has returned, before the shown texts are read;
    // its result is not used.
    void Finish() { answer_.Answered(); }

    std::wstring shownName;
    std::wstring shownValue;

private:
    // Being declared last, it is built after the texts and destroyed before them, so the texts
    // exist for as long as its thread can write them.
    ModalDialogAnswer answer_;  // last: its helper thread fills the texts above
};

// Stands over the page's list view and makes every read of one row fail.
class UnreadableRow : public vx::win::WindowImpl {
public:
    explicit UnreadableRow(int row) : row_(row) {}
    bool ProcessWindowMessage(vx::win::Message& m) override {
        // For the chosen row, a read is answered with FALSE, a failed read, in place of the list
        // view's own answer; every other message reaches the list view.
        if (m.id == LVM_GETITEMW && m.Param<LVITEMW>().iItem == row_) return m.Handled(FALSE);
        return false;
    }

private:
    int row_;
};

class ListPage : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_NE(plugin_.create, nullptr) << "cannot load the list test plug-in";
        // The page is created with the three records as its configuration.
        page_ = Window(plugin_.create(host_.Handle(), 1033, kThreeEntries));
        ASSERT_NE(page_.Handle(), nullptr);
        page_.Show(SW_SHOW);
        list_ = ListView(page_.Item(IDC_LIST_VIEW));
    }

    // What the user does: a click on a row, a click on a button.
    void ClickRow(int row) { vx::testing::ClickListRow(page_, list_, row); }
    // The same click, sent as a double-click notification.
    void DoubleClickRow(int row) { vx::testing::ClickListRow(page_, list_, row, NM_DBLCLK); }
    void Press(int id) { vx::testing::PressPageButton(page_, id); }

    // Each row as "name=value" with "+" for a checked box, e.g. "alpha=1+".
    std::wstring Rows() const {
        std::wstring rows;
        for (int row = 0; row < list_.ItemCount(); ++row) {
            if (row > 0) rows += L' ';
            // Column 0 holds the name and column 1 the value; the check box stands for the
            // record's enabled flag.
            rows += list_.ItemText(row, 0) + L'=' + list_.ItemText(row, 1) + (list_.CheckState(row) ? L"+" : L"");
        }
        return rows;
    }

    // The records as the plug-in gives them back after the page is saved.
    std::wstring SavedRecords() {
        EXPECT_EQ(plugin_.save(), TRUE);
        std::wstring xml = plugin_.get();
        std::wstring records;
        // Walks each <name> element of the saved XML in order; 6 and 9 are the lengths of "<name>"
        // and "<enabled>".
        for (size_t at = xml.find(L"<name>"); at != std::wstring::npos; at = xml.find(L"<name>", at + 1)) {
            size_t end = xml.find(L"</name>", at);
            if (!records.empty()) records += L' ';
            records += xml.substr(at + 6, end - at - 6);
            size_t enabled = xml.find(L"<enabled>", end);
            // Takes the first <enabled> after the name as that record's flag, and "1" adds "+".
            records += xml.substr(enabled + 9, 1) == L"1" ? L"+" : L"";
        }
        return records;
    }

    bool ButtonsEnabled(std::initializer_list<int> ids) const {
        for (int id : ids)
            if (!page_.Item(id).IsEnabled()) return false;
        return true;
    }
    bool ButtonsDisabled(std::initializer_list<int> ids) const {
        for (int id : ids)
            if (page_.Item(id).IsEnabled()) return false;
        return true;
    }

    PageHost host_;
    PagePlugin plugin_{VX_TEST_LIST_PLUGIN_FILE};
    Window page_;
    ListView list_;
};

// The buttons that act on a selected row; Add is not among them and stays enabled.
constexpr std::initializer_list<int> kRowButtons = {IDC_LIST_EDIT, IDC_LIST_DELETE, IDC_LIST_UP, IDC_LIST_DOWN};

TEST_F(ListPage, ShowsOneRowPerRecordWithTheRowButtonsOffUntilARowIsSelected) {
    EXPECT_EQ(Rows(), L"alpha=1+ beta=2 gamma=3+");
    EXPECT_TRUE(ButtonsDisabled(kRowButtons));
    EXPECT_TRUE(page_.Item(IDC_LIST_ADD).IsEnabled());
    // WS_EX_CONTROLPARENT lets Tab move from the host into the page's controls.
    EXPECT_TRUE(page_.ExStyle() & WS_EX_CONTROLPARENT);
    ClickRow(1);
    EXPECT_TRUE(ButtonsEnabled(kRowButtons));
}

// The row buttons follow the selection however it changes, with no click on
// the list: the keys that move in it, the selection let go or set by code.
TEST_F(ListPage, TheRowButtonsFollowTheSelectionWithoutAClick) {
    struct Step {
        const char* name;
        std::function<void()> act;
        bool selected;
    };
    // The steps change the selection without a click and alternate between selected and not, so a
    // stale button state shows up at the next step.
    const Step steps[] = {
        {"Down in the list", [&] { list_.Send(WM_KEYDOWN, VK_DOWN, 0); }, true},
        {"the selection let go", [&] { ListView_SetItemState(list_.Handle(), -1, 0, LVIS_SELECTED); }, false},
        {"End in the list", [&] { list_.Send(WM_KEYDOWN, VK_END, 0); }, true},
        {"the selection let go again", [&] { ListView_SetItemState(list_.Handle(), -1, 0, LVIS_SELECTED); }, false},
        {"a row selected by code", [&] { list_.SelectItem(1); }, true},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        step.act();
        // A row is selected exactly when the step says so, and all four row buttons agree with it.
        EXPECT_EQ(list_.SelectedIndex() >= 0, step.selected);
        EXPECT_TRUE(step.selected ? ButtonsEnabled(kRowButtons) : ButtonsDisabled(kRowButtons));
    }
}

TEST_F(ListPage, UpMovesTextCheckBoxSelectionAndRecordAndStopsAtTheTop) {
    ClickRow(1);
    // Row 1, beta, moves to row 0 and takes the selection with it.
    Press(IDC_LIST_UP);
    EXPECT_EQ(Rows(), L"beta=2 alpha=1+ gamma=3+");
    EXPECT_EQ(list_.SelectedIndex(), 0);
    EXPECT_EQ(SavedRecords(), L"beta alpha+ gamma+");

    Press(IDC_LIST_UP);  // row 0: nothing moves
    EXPECT_EQ(Rows(), L"beta=2 alpha=1+ gamma=3+");
    EXPECT_EQ(list_.SelectedIndex(), 0);
    EXPECT_EQ(SavedRecords(), L"beta alpha+ gamma+");
}

TEST_F(ListPage, DownMovesToTheEndAndStopsAtTheLastRow) {
    ClickRow(0);
    Press(IDC_LIST_DOWN);
    Press(IDC_LIST_DOWN);
    // Trace: alpha goes from row 0 to 1, then to 2, and the third press at the last row moves
    // nothing.
    Press(IDC_LIST_DOWN);
    EXPECT_EQ(Rows(), L"beta=2 gamma=3+ alpha=1+");
    EXPECT_EQ(list_.SelectedIndex(), 2);
    EXPECT_EQ(SavedRecords(), L"beta gamma+ alpha+");
}

TEST_F(ListPage, DeletingTheLastRowSelectsTheNewLastAndTheOnlyRowLeavesNoSelection) {
    ClickRow(2);
    Press(IDC_LIST_DELETE);
    EXPECT_EQ(Rows(), L"alpha=1+ beta=2");
    EXPECT_EQ(list_.SelectedIndex(), 1);
    // The saved records follow the rows after the delete.
    EXPECT_EQ(SavedRecords(), L"alpha+ beta");

    ClickRow(0);
    Press(IDC_LIST_DELETE);
    EXPECT_EQ(Rows(), L"beta=2");
    EXPECT_EQ(list_.SelectedIndex(), 0) << "the row now at the deleted one's place";

    // Deleting the only row leaves no selection, and so every row button is off.
    Press(IDC_LIST_DELETE);
    EXPECT_EQ(list_.ItemCount(), 0);
    EXPECT_EQ(list_.SelectedIndex(), -1);
    EXPECT_TRUE(ButtonsDisabled(kRowButtons));
    EXPECT_EQ(SavedRecords(), L"");
}

TEST_F(ListPage, AddAppendsTheEnteredRecordAndACancelledDialogAddsNothing) {
    {
        EntryDialogUser user(L"delta", L"4");
        Press(IDC_LIST_ADD);
        user.Finish();
        // The dialog for a new entry opens with an empty name.
        EXPECT_EQ(user.shownName, L"");
    }
    EXPECT_EQ(Rows(), L"alpha=1+ beta=2 gamma=3+ delta=4+") << "a new entry starts enabled";
    {
        // An empty name cancels the dialog, so the list stays at four rows.
        EntryDialogUser user(L"", L"");
        Press(IDC_LIST_ADD);
    }
    EXPECT_EQ(list_.ItemCount(), 4);
    EXPECT_EQ(SavedRecords(), L"alpha+ beta gamma+ delta+");
}

TEST_F(ListPage, ADoubleClickEditsTheRowsRecordInPlace) {
    {
        EntryDialogUser user(L"bravo", L"22");
        DoubleClickRow(1);
        user.Finish();
        // The edit dialog opens with the texts of the double-clicked row.
        EXPECT_EQ(user.shownName, L"beta");
        EXPECT_EQ(user.shownValue, L"2");
    }
    EXPECT_EQ(Rows(), L"alpha=1+ bravo=22 gamma=3+");
    // The edited row keeps its place and its selection.
    EXPECT_EQ(list_.SelectedIndex(), 1);
    EXPECT_EQ(SavedRecords(), L"alpha+ bravo gamma+");
}

TEST_F(ListPage, ACheckBoxClearedOnTheRowReachesTheRecordWhenSaved) {
    // The box changes in the list only; the record follows when the page is saved.
    list_.SetCheckState(0, false);
    EXPECT_EQ(SavedRecords(), L"alpha beta gamma+");
}

TEST_F(ListPage, EditingARowKeepsTheCheckBoxTheUserClearedOnIt) {
    list_.SetCheckState(0, false);
    ClickRow(0);
    // The entry dialog, answered with OK as soon as it shows.
    ModalDialogAnswer answer([](Window dialog) { dialog.Item(IDC_ENTRY_VALUE).SetText(L"9"); });
    // Guards against a dialog that is never answered; Fired tells whether it had to act.
    Watchdog watchdog(10000);
    Press(IDC_LIST_EDIT);
    EXPECT_TRUE(answer.Answered());
    EXPECT_FALSE(watchdog.Fired());
    // Editing rewrites the row, yet the box the user cleared stays cleared.
    EXPECT_EQ(Rows(), L"alpha=9 beta=2 gamma=3+");
    EXPECT_EQ(SavedRecords(), L"alpha beta gamma+");
}

TEST_F(ListPage, SetConfigWhileOpenRefillsTheRows) {
    // A new configuration set while the page is open replaces every row; the selection goes with
    // them, so the row buttons are off.
    EXPECT_EQ(plugin_.set(L"<plugin><entry><name>delta</name><value>4</value><enabled>0</enabled></entry></plugin>"),
              TRUE);
    EXPECT_EQ(Rows(), L"delta=4");
    EXPECT_TRUE(ButtonsDisabled(kRowButtons));
}

TEST_F(ListPage, SwappingWithARowThatCannotBeReadChangesNothing) {
    // Row 7 does not exist, so its read fails and neither row changes.
    EXPECT_FALSE(vx::SwapListViewItems(list_, 1, 7));
    EXPECT_EQ(Rows(), L"alpha=1+ beta=2 gamma=3+");
    // Swapping two readable rows exchanges their texts and check boxes.
    EXPECT_TRUE(vx::SwapListViewItems(list_, 0, 2));
    EXPECT_EQ(Rows(), L"gamma=3+ beta=2 alpha=1+");
}

TEST_F(ListPage, WhenARowCannotBeReadUpAndDownLeaveRowsAndRecordsAsTheyWere) {
    ClickRow(1);
    {
        UnreadableRow failing(0);
        // Subclasses the list view so that every read of row 0 fails while this scope lasts.
        ASSERT_TRUE(failing.SubclassWindow(list_));
        // Up would swap rows 1 and 0, but row 0 cannot be read, so the rows and records both stay
        // as they were.
        Press(IDC_LIST_UP);
        EXPECT_EQ(Rows(), L"alpha=1+ beta=2 gamma=3+");
        EXPECT_EQ(SavedRecords(), L"alpha+ beta gamma+") << "rows and records stay in step";
        // Down swaps rows 1 and 2, which can both be read.
        Press(IDC_LIST_DOWN);
        EXPECT_EQ(Rows(), L"alpha=1+ gamma=3+ beta=2") << "rows that can be read still move";
        EXPECT_EQ(SavedRecords(), L"alpha+ gamma+ beta");
        failing.UnsubclassWindow();
    }
    ClickRow(0);
    Press(IDC_LIST_DELETE);
    // Row 0 holds alpha, so deleting it leaves gamma and beta, which shows the records stayed in
    // step with the rows.
    EXPECT_EQ(SavedRecords(), L"gamma+ beta") << "Delete hits the record of the row";
}

TEST_F(ListPage, PaintingTheFlatButtonsLeavesNoGdiObjectBehind) {
    Window up = page_.Item(IDC_LIST_UP);
    auto paint = [&] {
        for (int i = 0; i < 20; ++i) {
            up.Invalidate();
            up.Update();
        }
    };
    // A first round of painting lets any objects that are made only once exist before counting
    // starts.
    paint();
    int before = CountGdiObjects();
    paint();
    // Selecting a row enables the button and the mouse move makes it hot, so the disabled, enabled
    // and hot drawings are all counted.
    ClickRow(1);
    up.Send(WM_MOUSEMOVE, 0, MAKELPARAM(3, 3));
    paint();
    up.Send(WM_MOUSELEAVE);
    paint();
    EXPECT_EQ(CountGdiObjects(), before);
}

TEST_F(ListPage, FlatButtonGreyAndFramelessWhenDisabledRaisedWhenHotSunkenWhenPressed) {
    Window up = page_.Item(IDC_LIST_UP);
    // No row is selected yet, so Up starts disabled.
    ASSERT_FALSE(up.IsEnabled());
    up.Invalidate();
    // Paints the host, the page and the button in that order, so the pixels read are current.
    host_.Update();
    page_.Update();
    up.Update();
    RECT client = up.ClientRect();
    COLORREF face = ::GetSysColor(COLOR_BTNFACE);
    // The picture's arrow lies in the middle; the corner is the page's background.
    COLORREF middle = PixelAt(up, client.right / 2, client.bottom / 2 + 1);
    // Equal red, green and blue show that the disabled arrow is drawn in grey.
    EXPECT_EQ(GetRValue(middle), GetGValue(middle));
    EXPECT_EQ(GetGValue(middle), GetBValue(middle));
    EXPECT_NE(middle, face);
    // Both corners are in the face colour, so no frame is drawn while the button is disabled.
    EXPECT_EQ(PixelAt(up, 0, 0), face);
    EXPECT_EQ(PixelAt(up, client.right - 1, client.bottom - 1), face);

    ClickRow(1);
    up.Send(WM_MOUSEMOVE, 0, MAKELPARAM(3, 3));
    up.Update();
    // When hot, a light top-left corner and a dark bottom-right corner draw a raised edge.
    EXPECT_EQ(PixelAt(up, 0, 0), ::GetSysColor(COLOR_BTNHIGHLIGHT));
    EXPECT_EQ(PixelAt(up, client.right - 1, client.bottom - 1), ::GetSysColor(COLOR_3DDKSHADOW));
    COLORREF lifted = PixelAt(up, client.right / 2 - 1, client.bottom / 2);
    // Red that differs from blue shows the enabled picture is coloured, not grey.
    EXPECT_NE(GetRValue(lifted), GetBValue(lifted)) << "the coloured picture while enabled";
    host_.RedrawAll();
    SaveScreenshot(host_, L"list_page.png");

    // BM_SETSTATE TRUE shows the pressed state, in which the edge colours swap to a sunken edge.
    up.Send(BM_SETSTATE, TRUE);
    up.Update();
    EXPECT_EQ(PixelAt(up, 0, 0), ::GetSysColor(COLOR_3DDKSHADOW)) << "pressed: sunken";
    EXPECT_EQ(PixelAt(up, client.right - 1, client.bottom - 1), ::GetSysColor(COLOR_BTNHIGHLIGHT));
    // Clears the pressed state so that the page is left as it was.
    up.Send(BM_SETSTATE, FALSE);
}

// With the keys on it (Tab reaches it, or it keeps them after a press), the
// flat button shows a focus mark inside its edge as other buttons do.
TEST_F(ListPage, FlatButtonShowsWhenItHasTheKeys) {
    Window up = page_.Item(IDC_LIST_UP);
    ClickRow(1);
    // Clears the hide-focus UI state so that focus marks are drawn even without keyboard use.
    up.Send(WM_UPDATEUISTATE, MAKEWPARAM(UIS_CLEAR, UISF_HIDEFOCUS));
    const auto marked = [&] {
        up.Invalidate();
        up.Update();
        const RECT client = up.ClientRect();
        int differing = 0;
        // Counts the pixels two pixels inside the top edge that differ from the face colour; a
        // focus mark there makes at least one differ.
        for (int x = 2; x < client.right - 2; ++x) differing += PixelAt(up, x, 2) != ::GetSysColor(COLOR_BTNFACE);
        return differing > 0;
    };
    EXPECT_FALSE(marked()) << "without the keys";
    // With lParam TRUE, wParam is the control to focus, here the Up button.
    page_.Send(WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(up.Handle()), TRUE);
    ASSERT_EQ(::GetFocus(), up.Handle());
    EXPECT_TRUE(marked()) << "with the keys";
    host_.RedrawAll();
    SaveScreenshot(host_, L"list_page_up_focused.png");
}

}  // namespace
