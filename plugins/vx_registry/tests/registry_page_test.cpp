// The registry plug-in's page under Xvfb, through its exports: the page that
// PluginCreateConfigWindow opens on a host window, its entry dialog answered by
// a helper thread as a user would fill it, and the entries read back with
// PluginSaveConfig and PluginGetConfig.
#include <gtest/gtest.h>

#include <windows.h>
#include <commctrl.h>

#include <functional>
#include <string>

#include "plugin_sdk/dialog_functions.h"
#include "list_page_test.h"
#include "modal_dialog_answer.h"
#include "page_host.h"
#include "plugin_library.h"
#include "plugin_sdk/plugin_resources.h"
#include "registry_resources.h"
#include "registry_config_text.h"
#include "ui_probe.h"
#include "wtl/combo_box.h"
#include "wtl/list_view.h"

using namespace vx::testing;
using vx::win::ComboBox;
using vx::win::ListView;
using vx::win::Window;

namespace {

// What the entry dialog showed when it opened, and once the user had filled it.
struct SeenDialog {
    std::wstring caption;
    std::wstring path;
    std::wstring name;
    std::wstring value;
    // The item data of each combo's current selection; the tests expect -1 when a combo shows no
    // item.
    LPARAM action = -1;
    LPARAM type = -1;
    bool valueShown = false;
    // Read both before and after `fill`, so a test can see the dialog hide the value field in
    // answer to the user's choice.
    bool valueShownWhenFilled = false;
};

// Answers the entry dialog that this thread opens modally: notes what it
// shows, lets `fill` act as the user, then presses the button.
class EntryDialogAnswer {
public:
    // The lambda captures `this` and may run on the helper thread; answer_ is declared after
    // seen_, so seen_ already exists when it does.
    EntryDialogAnswer(int button, std::function<void(Window)> fill = {})
        : answer_([this, fill](Window dialog) { Note(dialog, fill); }, button) {}

    // What the dialog showed; valid once the dialog has closed.
    const SeenDialog& Seen() {
        answer_.Answered();
        return seen_;
    }
    bool Answered() { return answer_.Answered(); }

private:
    // Runs while the dialog is open. It records every field before `fill` acts and then checks the
    // value field's visibility again.
    void Note(Window dialog, const std::function<void(Window)>& fill) {
        seen_.caption = dialog.Text();
        seen_.path = dialog.Item(IDC_KEY_PATH).Text();
        seen_.name = dialog.Item(IDC_KEY_VALUE_NAME).Text();
        seen_.value = dialog.Item(IDC_KEY_VALUE).Text();
        ComboBox action(dialog.Item(IDC_KEY_ACTION));
        ComboBox type(dialog.Item(IDC_KEY_TYPE));
        // The tests compare item data rather than the shown texts, so they hold in any language.
        seen_.action = action.ItemData(action.CurSel());
        seen_.type = type.ItemData(type.CurSel());
        seen_.valueShown = dialog.Item(IDC_KEY_VALUE).IsVisible();
        if (fill) fill(dialog);
        seen_.valueShownWhenFilled = dialog.Item(IDC_KEY_VALUE).IsVisible();
    }

    SeenDialog seen_;
    ModalDialogAnswer answer_;  // last: its helper thread fills seen_
};

// What the user does in the dialog.
void Type(Window dialog, int id, const wchar_t* text) { ::SetDlgItemTextW(dialog, id, text); }
void Choose(Window dialog, int comboId, LPARAM data) {
    Window combo = dialog.Item(comboId);
    EXPECT_TRUE(vx::SelectComboItemByData(combo, data));
    // Sends the dialog the CBN_SELCHANGE notification a user's pick brings, so it reacts as it
    // would to the user, for instance by hiding the value for a delete.
    dialog.Send(WM_COMMAND, MAKEWPARAM(comboId, CBN_SELCHANGE), reinterpret_cast<LPARAM>(combo.Handle()));
}

// Sets a binary value and is enabled; its row shows the value and "Set value".
const RegistryTestEntry kBinary{L"HKEY_CURRENT_USER\\Software\\Vendor", L"Data", L"hex:01,02", 0, REG_BINARY, 1};
// Action 1 deletes, and the entry is disabled; its value "kept" is hidden on the page but must
// survive a save.
const RegistryTestEntry kDelete{L"HKEY_LOCAL_MACHINE\\Software\\Old", L"Gone", L"kept", 1, REG_SZ, 0};

class RegistryPageTest : public ListPageTest<> {
protected:
    // The language ids are Windows LCIDs: 1033 is English (US) and 1049 is Russian.
    void Open(const std::vector<RegistryTestEntry>& entries, DWORD languageId = 1033) {
        ASSERT_TRUE(plugin_.Loaded()) << plugin_.LoadError();
        OpenPage(plugin_, RegistryProfileXml(entries), languageId);
    }

    void ClickRow(int row) { vx::testing::ClickListRow(page_, list_, row); }

    // A row's four columns, "+" ending it when its box is checked.
    std::wstring Row(int row) const { return ListRowText(list_, row, 4); }
    std::wstring Heading(int column) const { return ColumnHeading(list_, column); }

    // SaveConfig takes the page's rows into the plug-in, and GetConfig then returns them as XML.
    std::wstring Saved() {
        EXPECT_TRUE(plugin_.SaveConfig());
        return plugin_.GetConfig().value_or(L"(null)");
    }

    PluginLibrary plugin_{BuiltPluginPath()};
};

TEST_F(RegistryPageTest, ShowsOneRowPerEntryWithItsValueOnlyWhenItSetsOne) {
    // Action 5 has no name, so its row shows neither an action nor a value, yet the save keeps the
    // entry exactly.
    const RegistryTestEntry unknown{L"HKEY_USERS\\y", L"n", L"v", 5, REG_SZ, 1};
    Open({kBinary, kDelete, unknown});
    EXPECT_EQ(page_.Item(IDC_LIST_GROUP).Text(), L"Registry keys");
    EXPECT_EQ(Heading(0) + L'|' + Heading(1) + L'|' + Heading(2) + L'|' + Heading(3),
              L"Key path|Value name|Value|Action");
    ASSERT_EQ(list_.ItemCount(), 3);
    EXPECT_EQ(Row(0), L"HKEY_CURRENT_USER\\Software\\Vendor|Data|hex:01,02|Set value|+");
    // The value column stays empty for a delete even though the entry holds "kept".
    EXPECT_EQ(Row(1), L"HKEY_LOCAL_MACHINE\\Software\\Old|Gone||Delete value|");
    EXPECT_EQ(Row(2), L"HKEY_USERS\\y|n|||+");
    EXPECT_EQ(Saved(), RegistryConfigXml({kBinary, kDelete, unknown}));

    // Opening again in Russian gives the group box and action texts in that language.
    Open({kDelete}, 1049);
    EXPECT_EQ(page_.Item(IDC_LIST_GROUP).Text(), L"Разделы реестра");
    EXPECT_EQ(Row(0), L"HKEY_LOCAL_MACHINE\\Software\\Old|Gone||Удалить значение|");
}

TEST_F(RegistryPageTest, AddsAnEnabledEntryThroughItsDialogAndCancelAddsNothing) {
    Open({kBinary});
    // The path is typed before Cancel, to show that a filled but cancelled dialog adds no row.
    EntryDialogAnswer cancelled(IDCANCEL, [](Window dialog) { Type(dialog, IDC_KEY_PATH, L"HKEY_USERS\\x"); });
    PressAndAnswer(IDC_LIST_ADD, cancelled);
    EXPECT_EQ(list_.ItemCount(), 1);

    EntryDialogAnswer added(IDOK, [](Window dialog) {
        Type(dialog, IDC_KEY_PATH, L"HKEY_CURRENT_USER\\Software\\Added");
        Type(dialog, IDC_KEY_VALUE_NAME, L"Count");
        Choose(dialog, IDC_KEY_TYPE, REG_DWORD);
        Type(dialog, IDC_KEY_VALUE, L"dword:1f");
    });
    PressAndAnswer(IDC_LIST_ADD, added);
    const SeenDialog& seen = added.Seen();
    EXPECT_EQ(seen.caption, L"Registry key");
    EXPECT_EQ(seen.path, L"");
    // A new entry opens with an empty path, "set value" chosen, REG_SZ selected and the value
    // field shown.
    EXPECT_EQ(seen.action, 0) << "a new entry sets a value";
    EXPECT_EQ(seen.type, REG_SZ);
    EXPECT_TRUE(seen.valueShown);

    ASSERT_EQ(list_.ItemCount(), 2);
    EXPECT_EQ(Row(1), L"HKEY_CURRENT_USER\\Software\\Added|Count|dword:1f|Set value|+");
    const RegistryTestEntry addedEntry{L"HKEY_CURRENT_USER\\Software\\Added", L"Count", L"dword:1f", 0, REG_DWORD, 1};
    // The new entry comes after the existing one and is saved enabled, with the type that was
    // chosen.
    EXPECT_EQ(Saved(), RegistryConfigXml({kBinary, addedEntry}));
}

TEST_F(RegistryPageTest, EditingToDeleteHidesTheValueAndKeepsTypeValueAndTheRowsCheckBox) {
    Open({kDelete, kBinary});
    // Unchecking before the edit shows that the saved entry takes its enabled flag from the row's
    // check box (0), not from the entry's own 1.
    list_.SetCheckState(1, false);
    ClickRow(1);
    EntryDialogAnswer edited(IDOK, [](Window dialog) {
        Type(dialog, IDC_KEY_VALUE_NAME, L"Other");
        Type(dialog, IDC_KEY_VALUE, L"typed but not kept");
        // Choosing action 1 (delete) hides the value field, as valueShownWhenFilled checks.
        Choose(dialog, IDC_KEY_ACTION, 1);
    });
    PressAndAnswer(IDC_LIST_EDIT, edited);
    const SeenDialog& seen = edited.Seen();
    EXPECT_EQ(seen.path, kBinary.path);
    EXPECT_EQ(seen.name, L"Data");
    EXPECT_EQ(seen.value, L"hex:01,02");
    EXPECT_EQ(seen.action, 0);
    EXPECT_EQ(seen.type, REG_BINARY);
    EXPECT_TRUE(seen.valueShown);
    EXPECT_FALSE(seen.valueShownWhenFilled);

    // The row shows the new name and no value, and the edited row stays selected.
    EXPECT_EQ(Row(1), L"HKEY_CURRENT_USER\\Software\\Vendor|Other||Delete value|");
    EXPECT_EQ(list_.SelectedIndex(), 1);
    // The saved entry keeps the old value and type; the text typed into the field before choosing
    // delete is dropped.
    const RegistryTestEntry deleting{kBinary.path, L"Other", L"hex:01,02", 1, REG_BINARY, 0};
    EXPECT_EQ(Saved(), RegistryConfigXml({kDelete, deleting}));
}

// An action or type the lists have no item for (a profile written by hand or
// elsewhere) shows none and is kept by the dialog's OK.
TEST_F(RegistryPageTest, AnActionOrTypeTheDialogHasNoItemForIsKeptByItsOk) {
    // REG_QWORD is not offered in the type list, so it shows no type (-1); action 7 is not
    // offered, so it shows no action (-1).
    struct Case {
        RegistryTestEntry entry;
        LPARAM shownAction;
        LPARAM shownType;
    } cases[] = {
        {{L"HKEY_CURRENT_USER\\Software\\Vendor", L"Big", L"hex(b):01,00,00,00,00,00,00,00", 0, REG_QWORD, 1},
         0, -1},
        {{L"HKEY_CURRENT_USER\\Software\\Vendor", L"Odd", L"x", 7, REG_DWORD, 1}, -1, REG_DWORD},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.entry.action);
        Open({c.entry});
        ClickRow(0);
        EntryDialogAnswer unchanged(IDOK);
        PressAndAnswer(IDC_LIST_EDIT, unchanged);
        EXPECT_EQ(unchanged.Seen().action, c.shownAction);
        EXPECT_EQ(unchanged.Seen().type, c.shownType);
        // OK with nothing chosen keeps the entry's original action and type.
        EXPECT_EQ(Saved(), RegistryConfigXml({c.entry}));
    }
}

TEST_F(RegistryPageTest, AnEntryThatDeletesOrHasATypeNotOfferedOpensWithTheFirstTypeAndNoValue) {
    const RegistryTestEntry none{L"HKEY_USERS\\x", L"n", L"hex(0):01,02", 0, REG_NONE, 1};
    Open({kDelete, none});
    // Row 0 deletes: it opens with REG_SZ and a hidden, empty value. Row 1 has REG_NONE: it opens
    // with REG_SZ selected but shows its value.
    for (int row : {0, 1}) {
        SCOPED_TRACE(row);
        ClickRow(row);
        EntryDialogAnswer opened(IDCANCEL);
        PressAndAnswer(IDC_LIST_EDIT, opened);
        EXPECT_EQ(opened.Seen().type, REG_SZ);
        EXPECT_EQ(opened.Seen().valueShown, row == 1);
        EXPECT_EQ(opened.Seen().value, row == 1 ? L"hex(0):01,02" : L"");
    }
    // Both dialogs were cancelled, so both entries are saved unchanged.
    EXPECT_EQ(Saved(), RegistryConfigXml({kDelete, none}));
}

}  // namespace
