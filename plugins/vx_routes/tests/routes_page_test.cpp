// The routes plug-in's page under Xvfb, through its exports: the rows it
// shows, a route added through its dialog (answered by a helper thread as a
// user fills it), a row's box cleared, read back with PluginSaveConfig and
// PluginGetConfig.
#include <gtest/gtest.h>

#include <windows.h>
#include <commctrl.h>

#include <string>

#include "list_page_test.h"
#include "modal_dialog_answer.h"
#include "page_host.h"
#include "plugin_library.h"
#include "plugin_sdk/plugin_resources.h"
#include "routes_resources.h"
#include "routes_settings.h"
#include "screenshot.h"
#include "ui_probe.h"
#include "wtl/list_view.h"

namespace vx::testing {
namespace {

using vx::win::ListView;
using vx::win::Window;

// Builds a ROUTE by aggregate initialization, with the fields in this order: destination, mask,
// gateway, metric, enabled, persistent.
ROUTE Route(const wchar_t* destination, const wchar_t* mask, const wchar_t* gateway, uint32_t metric, int enabled,
            int persistent) {
    return ROUTE{destination, mask, gateway, metric, enabled, persistent};
}

// Fills all four fields of an IP address control in one IPM_SETADDRESS, as if a user had typed
// them; MAKEIPADDRESS puts the first byte highest, so 172,16,0,0 packs to 0xAC100000.
void TypeAddress(Window dialog, int id, BYTE a, BYTE b, BYTE c, BYTE d) {
    dialog.Item(id).Send(IPM_SETADDRESS, 0, MAKEIPADDRESS(a, b, c, d));
}

std::wstring AddressText(Window dialog, int id) {
    DWORD address = 0;
    // IPM_GETADDRESS returns how many of the four fields hold a value; anything short of 4, an
    // empty control included, reads as "(blank)", so a partly typed address is never taken for a
    // full one.
    if (dialog.Item(id).Send(IPM_GETADDRESS, 0, reinterpret_cast<LPARAM>(&address)) != 4) return L"(blank)";
    // Rebuilds the dotted text from the packed DWORD, taking the first field from the highest
    // byte.
    return std::to_wstring(FIRST_IPADDRESS(address)) + L'.' + std::to_wstring(SECOND_IPADDRESS(address)) + L'.' +
           std::to_wstring(THIRD_IPADDRESS(address)) + L'.' + std::to_wstring(FOURTH_IPADDRESS(address));
}

// The callbacks that call this run on a helper thread, and GetFocus answers only for the caller's
// own thread, so the focus is asked of the dialog's thread instead.
HWND FocusOf(Window dialog) {
    GUITHREADINFO info{};
    // cbSize must be set or the call fails; on failure hwndFocus stays null from the zeroed
    // struct, so a focus check reads false.
    info.cbSize = sizeof info;
    ::GetGUIThreadInfo(::GetWindowThreadProcessId(dialog, nullptr), &info);
    return info.hwndFocus;
}

class RoutesPageTest : public ListPageTest<> {
protected:
    // 1033 is US English; a test may call Open again with 1049, Russian, to reopen the page and
    // read its translated texts.
    void Open(const RouteList& routes, DWORD languageId = 1033) {
        ASSERT_TRUE(plugin_.Loaded()) << plugin_.LoadError();
        OpenPage(plugin_, WriteSettingsXml(routes), languageId);
    }

    // Expected rows below show the four columns and then a fifth field, "+" for a ticked box and
    // empty otherwise, all joined by '|'.
    std::wstring Row(int row) const { return ListRowText(list_, row, 4); }
    std::wstring Heading(int column) const { return ColumnHeading(list_, column); }
    // SaveConfig moves the page into the plug-in's settings first; a missing GetConfig result
    // becomes an empty string, which ReadSettingsXml refuses, so the EXPECT fails instead of the
    // test crashing.
    RouteList Saved() {
        EXPECT_TRUE(plugin_.SaveConfig());
        RouteList routes;
        EXPECT_TRUE(ReadSettingsXml(plugin_.GetConfig().value_or(L"").c_str(), routes));
        return routes;
    }

    PluginLibrary plugin_{BuiltPluginPath()};
};

// One route with both flags set and one with both clear, so each flag's effect on the row and on
// the saved XML shows.
const ROUTE kPersistent = Route(L"10.1.0.0", L"255.255.0.0", L"192.168.1.1", 3, 1, 1);
const ROUTE kUnticked = Route(L"10.2.0.0", L"255.255.255.0", L"192.168.1.2", 7, 0, 0);

TEST_F(RoutesPageTest, ShowsOneRowPerRouteWithItsBox) {
    Open({kPersistent, kUnticked});
    EXPECT_EQ(page_.Item(IDC_LIST_GROUP).Text(), L"IP routes");
    EXPECT_EQ(Heading(0) + L'|' + Heading(1) + L'|' + Heading(2) + L'|' + Heading(3), L"Destination|Mask|Gateway|Metric");
    ASSERT_EQ(list_.ItemCount(), 2);
    EXPECT_EQ(Row(0), L"10.1.0.0|255.255.0.0|192.168.1.1|3|+");
    // The unticked route's row ends in an empty field where the ticked one shows "+".
    EXPECT_EQ(Row(1), L"10.2.0.0|255.255.255.0|192.168.1.2|7|");
    // Saving with no edits gives back both routes in their order, flags and metrics as opened.
    EXPECT_EQ(Saved(), (RouteList{kPersistent, kUnticked}));

    // Reopening with language 1049 translates the group caption and the headings.
    Open({kPersistent}, 1049);
    EXPECT_EQ(page_.Item(IDC_LIST_GROUP).Text(), L"IP-маршруты");
    EXPECT_EQ(Heading(0), L"Назначение");
}

TEST_F(RoutesPageTest, ARouteAddedThroughItsDialogReadsBackTicked) {
    Open({kUnticked});
    std::wstring caption, blankDestination, metricShown;
    bool heldOnLetters = false, focusOnMetric = false;
    // Everything the callback sees is stored in captured locals and checked only after
    // PressAndAnswer returns.
    ModalDialogAnswer added([&](Window dialog) {
        caption = dialog.Text();
        blankDestination = AddressText(dialog, IDC_ROUTE_DESTINATION);
        metricShown = dialog.Item(IDC_ROUTE_METRIC).Text();
        TypeAddress(dialog, IDC_ROUTE_DESTINATION, 172, 16, 0, 0);
        TypeAddress(dialog, IDC_ROUTE_MASK, 255, 240, 0, 0);
        TypeAddress(dialog, IDC_ROUTE_GATEWAY, 10, 0, 0, 254);
        ::SetDlgItemTextW(dialog, IDC_ROUTE_METRIC, L"ten");
        // OK pressed while the metric reads "ten": the next two lines record that the dialog
        // stayed open and put the focus on the metric box.
        dialog.Send(WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED));
        heldOnLetters = dialog.IsWindow();
        focusOnMetric = FocusOf(dialog) == dialog.Item(IDC_ROUTE_METRIC).Handle();
        ::SetDlgItemTextW(dialog, IDC_ROUTE_METRIC, L"10");
        dialog.Item(IDC_ROUTE_PERSISTENT).Send(BM_SETCHECK, BST_CHECKED);
        ::RedrawWindow(dialog, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
        SaveScreenshot(dialog, L"routes_route_dialog.png");
    });
    PressAndAnswer(IDC_LIST_ADD, added);
    EXPECT_EQ(caption, L"IP route");
    EXPECT_EQ(blankDestination, L"(blank)");
    EXPECT_EQ(metricShown, L"1") << "a new route's metric";
    EXPECT_TRUE(heldOnLetters) << "a metric of letters keeps the dialog open";
    EXPECT_TRUE(focusOnMetric);

    ASSERT_EQ(list_.ItemCount(), 2);
    // The new route is appended after the existing one, with the metric from the corrected text,
    // 10.
    EXPECT_EQ(Row(1), L"172.16.0.0|255.240.0.0|10.0.0.254|10|+");
    host_.RedrawAll();
    SaveScreenshot(host_.Handle(), L"routes_page.png");
    EXPECT_EQ(Saved(), (RouteList{kUnticked, Route(L"172.16.0.0", L"255.240.0.0", L"10.0.0.254", 10, 1, 1)}));
}

TEST_F(RoutesPageTest, EditingShowsTheRouteAndKeepsTheRowsBox) {
    Open({kPersistent});
    // The box is cleared before editing, to show that OK in the dialog does not tick it again.
    list_.SetCheckState(0, false);
    ClickListRow(page_, list_, 0);
    std::wstring shown[3];
    LRESULT persistentShown = -1;
    ModalDialogAnswer edited([&](Window dialog) {
        shown[0] = AddressText(dialog, IDC_ROUTE_DESTINATION);
        shown[1] = AddressText(dialog, IDC_ROUTE_MASK);
        shown[2] = AddressText(dialog, IDC_ROUTE_GATEWAY);
        persistentShown = dialog.Item(IDC_ROUTE_PERSISTENT).Send(BM_GETCHECK);
        TypeAddress(dialog, IDC_ROUTE_GATEWAY, 192, 168, 1, 9);
        dialog.Item(IDC_ROUTE_PERSISTENT).Send(BM_SETCHECK, BST_UNCHECKED);
    });
    PressAndAnswer(IDC_LIST_EDIT, edited);
    EXPECT_EQ(shown[0] + L' ' + shown[1] + L' ' + shown[2], L"10.1.0.0 255.255.0.0 192.168.1.1");
    // The dialog shows the route's stored persistent flag, still checked, although the row's box
    // was cleared.
    EXPECT_EQ(persistentShown, BST_CHECKED);
    EXPECT_EQ(Row(0), L"10.1.0.0|255.255.0.0|192.168.1.9|3|");
    // PluginGetConfig takes the rows' boxes as they stand.
    RouteList routes;
    ASSERT_TRUE(ReadSettingsXml(plugin_.GetConfig().value_or(L"").c_str(), routes));
    // Both flags read 0: enabled from the cleared box, persistent from the dialog's unchecked box.
    EXPECT_EQ(routes, (RouteList{Route(L"10.1.0.0", L"255.255.0.0", L"192.168.1.9", 3, 0, 0)}));

    // Cancelling after a gateway was typed leaves the row as it was, gateway still 192.168.1.9.
    ModalDialogAnswer cancelled([](Window dialog) { TypeAddress(dialog, IDC_ROUTE_GATEWAY, 1, 1, 1, 1); }, IDCANCEL);
    PressAndAnswer(IDC_LIST_EDIT, cancelled);
    EXPECT_EQ(Row(0), L"10.1.0.0|255.255.0.0|192.168.1.9|3|");
}

}  // namespace
}  // namespace vx::testing
