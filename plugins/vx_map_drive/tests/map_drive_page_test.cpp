// The map drive plug-in's page under Xvfb, through the exports of its test
// build on a fake drive table: the rows, the letters the mapping dialog offers
// (answered by a helper thread as a user fills it), a mapping switched to an
// automatic letter, a row unticked, read back with PluginSaveConfig and
// PluginGetConfig.
#include <gtest/gtest.h>

#include <windows.h>

#include <string>

#include "list_page_test.h"
#include "map_drive_fixture.h"
#include "map_drive_resources.h"
#include "modal_dialog_answer.h"
#include "page_host.h"
#include "plugin_sdk/plugin_resources.h"
#include "screenshot.h"
#include "ui_probe.h"
#include "wtl/combo_box.h"
#include "wtl/list_view.h"

namespace vx::testing {
namespace {

using vx::win::ComboBox;
using vx::win::ListView;
using vx::win::Window;

// The letters a combo offers, one after the other, and the selected one.
std::wstring Offered(Window dialog) {
    ComboBox letters(dialog.Item(IDC_MAP_LETTER));
    std::wstring text;
    for (int i = 0; i < letters.Count(); ++i) text += letters.ItemText(i);
    return text + L" [" + letters.ItemText(letters.CurSel()) + L']';
}

class MapDrivePageTest : public ListPageTest<MapDrivePluginTest> {
protected:
    void Open(int unmap, const MappingList& mappings, DWORD languageId = 1033) {
        OpenPage(plugin_, WriteSettingsXml(unmap, mappings), languageId);
    }

    std::wstring Row(int row) const { return ListRowText(list_, row, 2); }
    MappingsConfig Saved() {
        EXPECT_TRUE(plugin_.SaveConfig());
        return Config(plugin_.GetConfig());
    }
};

TEST_F(MapDrivePageTest, ShowsOneRowPerMappingAndTheFlag) {
    const MappingList mappings{Mapping(L"F:", L"\\\\s\\f"), Mapping(L"", L"\\\\s\\auto", kFirstFreeFromZ, 0)};
    Open(1, mappings);
    EXPECT_EQ(page_.Item(IDC_LIST_GROUP).Text(), L"Map network drives");
    EXPECT_EQ(page_.Item(IDC_LIST_CHECK).Text(), L"Disconnect existing mappings");
    EXPECT_EQ(page_.Item(IDC_LIST_CHECK).Send(BM_GETCHECK), BST_CHECKED);
    EXPECT_EQ(ColumnHeading(list_, 0) + L'|' + ColumnHeading(list_, 1), L"Drive letter|Network path");
    ASSERT_EQ(list_.ItemCount(), 2);
    EXPECT_EQ(Row(0), L"F:|\\\\s\\f|+");
    EXPECT_EQ(Row(1), L"From Z: to A:|\\\\s\\auto|");

    list_.SetCheckState(0, false);
    page_.Item(IDC_LIST_CHECK).Send(BM_SETCHECK, BST_UNCHECKED);
    MappingsConfig saved = Saved();
    EXPECT_EQ(saved.unmap, 0);
    EXPECT_EQ(saved.mappings, (MappingList{Mapping(L"F:", L"\\\\s\\f", kFixedLetter, 0), mappings[1]}));

    // In Russian the list names the range as the dialog's own list does, and so
    // does the dialog's caption speak Russian.
    Open(0, mappings, 1049);
    EXPECT_EQ(ColumnHeading(list_, 0), L"Буква диска");
    EXPECT_EQ(Row(1), L"С Z: до A:|\\\\s\\auto|");
    host_.RedrawAll();
    SaveScreenshot(host_.Handle(), L"map_drive_page_ru.png");
    ClickListRow(page_, list_, 1);
    std::wstring caption, order;
    ModalDialogAnswer looked([&](Window dialog) {
        caption = dialog.Text();
        order = ComboBox(dialog.Item(IDC_MAP_ORDER)).ItemText(1);
        ::RedrawWindow(dialog, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
        SaveScreenshot(dialog, L"map_drive_dialog_ru.png");
    }, IDCANCEL);
    PressAndAnswer(IDC_LIST_EDIT, looked);
    EXPECT_EQ(caption, L"Подключение сетевого диска");
    EXPECT_EQ(order, L"С Z: до A:");
}

// With drives A: to E: and a record naming F:, a new mapping is offered G:
// to Z:; an edited one its own letter as well.
TEST_F(MapDrivePageTest, TheDialogOffersTheFreeLettersAndTheRecordsOwn) {
    for (wchar_t l = L'A'; l <= L'E'; ++l) drives_.drives[{l, L':'}] = L"";
    Open(0, {Mapping(L"F:", L"\\\\s\\f")});

    std::wstring offered, caption;
    ModalDialogAnswer added([&](Window dialog) {
        caption = dialog.Text();
        offered = Offered(dialog);
        ::SetDlgItemTextW(dialog, IDC_MAP_PATH, L"\\\\server\\new");
        dialog.Item(IDC_MAP_USE_LOGIN).Send(BM_CLICK);
        ::SetDlgItemTextW(dialog, IDC_MAP_LOGIN, L"OFFICE\\anna");
        ::SetDlgItemTextW(dialog, IDC_MAP_PASSWORD, L"pa55");
        ::RedrawWindow(dialog, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
        SaveScreenshot(dialog, L"map_drive_dialog.png");
    });
    PressAndAnswer(IDC_LIST_ADD, added);
    EXPECT_EQ(caption, L"Map network drive");
    EXPECT_EQ(offered, L"G:H:I:J:K:L:M:N:O:P:Q:R:S:T:U:V:W:X:Y:Z: [G:]");
    ASSERT_EQ(list_.ItemCount(), 2);
    EXPECT_EQ(Row(1), L"G:|\\\\server\\new|+");

    ClickListRow(page_, list_, 0);
    bool loginEnabled = true;
    ModalDialogAnswer edited([&](Window dialog) {
        offered = Offered(dialog);
        loginEnabled = dialog.Item(IDC_MAP_LOGIN).IsEnabled();
        dialog.Item(IDC_MAP_AUTO_LETTER).Send(BM_CLICK);
        ComboBox(dialog.Item(IDC_MAP_ORDER)).SetCurSel(1);
    });
    PressAndAnswer(IDC_LIST_EDIT, edited);
    EXPECT_EQ(offered, L"F:H:I:J:K:L:M:N:O:P:Q:R:S:T:U:V:W:X:Y:Z: [F:]") << "G: is the new record's";
    EXPECT_FALSE(loginEnabled) << "no login for this mapping";
    EXPECT_EQ(Row(0), L"From Z: to A:|\\\\s\\f|+");

    ModalDialogAnswer cancelled([](Window dialog) { ::SetDlgItemTextW(dialog, IDC_MAP_PATH, L"\\\\x\\y"); }, IDCANCEL);
    PressAndAnswer(IDC_LIST_EDIT, cancelled);
    host_.RedrawAll();
    SaveScreenshot(host_.Handle(), L"map_drive_page.png");

    DRIVE_MAPPINGS withLogin = Mapping(L"G:", L"\\\\server\\new");
    withLogin.use_login = 1;
    withLogin.login = L"OFFICE\\anna";
    withLogin.password = L"pa55";
    EXPECT_EQ(Saved().mappings, (MappingList{Mapping(L"", L"\\\\s\\f", kFirstFreeFromZ), withLogin}));
}

// What the dialog has no choice for (a letter the list does not hold, a way
// of choosing one that neither button stands for) is kept by its OK.
TEST_F(MapDrivePageTest, WhatTheDialogCannotShowIsKeptByItsOk) {
    const MappingList given{Mapping(L"q", L"\\\\s\\typed"), Mapping(L"", L"\\\\s\\odd", 3)};
    Open(0, given);
    for (int row : {0, 1}) {
        SCOPED_TRACE(row);
        ClickListRow(page_, list_, row);
        std::wstring offered;
        ModalDialogAnswer unchanged([&](Window dialog) { offered = Offered(dialog); });
        PressAndAnswer(IDC_LIST_EDIT, unchanged);
        if (row == 0) EXPECT_EQ(offered.substr(offered.size() - 3), L" []") << "no letter chosen";
    }
    EXPECT_EQ(Saved().mappings, given);
}

}  // namespace
}  // namespace vx::testing
