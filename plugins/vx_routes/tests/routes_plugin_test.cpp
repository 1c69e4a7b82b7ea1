// The built routes plug-in driven through its exports, as the service and the
// main program drive it: the route commands it starts (the recorder stands in
// for route.exe), the persistent routes it reads and replaces, its summary.
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>

#include "plugin_library.h"
#include "routes_fixture.h"
#include "shown_messages.h"
#include "value_forms.h"

namespace vx {
// gtest finds a PrintTo by argument-dependent lookup, so the one defined in
// routes_settings_test.cpp is declared here inside namespace vx for ROUTE values in failure
// messages.
void PrintTo(const ROUTE& route, std::ostream* out);

namespace testing {
namespace {

// Sorting the recorded command lines makes the comparison ignore the order they were started in;
// the test on ordering compares them unsorted.
std::vector<std::wstring> Sorted(std::vector<std::wstring> lines) {
    std::sort(lines.begin(), lines.end());
    return lines;
}

class RoutesPluginTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(plugin.Loaded()) << plugin.LoadError();
        // Stops each test before anything is applied if the command recorder could not be set up.
        ASSERT_TRUE(command.Ready());
    }

    PersistentRoutesKey persistent;
    RouteCommandRecorder command;
    PluginLibrary plugin{BuiltPluginPath()};
};

// The metric is kept in the profile but never given to the route command; a
// route whose box is clear stays in the profile and is not added.
TEST_F(RoutesPluginTest, ApplyStartsTheRouteCommandForEachTickedRoute) {
    const RouteList routes{Route(L"10.1.0.0", L"255.255.0.0", L"192.168.1.1", 1, 1, 1),
                           Route(L"10.2.0.0", L"255.255.0.0", L"192.168.1.254", 20, 1, 0),
                           Route(L"10.3.0.0", L"255.255.0.0", L"192.168.1.1", 1, 0, 1)};
    // ApplyConfig gives no result when there is nothing to report, no errors and no backup, as
    // here where no persistent routes existed.
    EXPECT_FALSE(plugin.ApplyConfig(RoutesConfig(routes))) << "nothing was replaced";
    // Metrics 1 and 20 appear in no line, "-p" is added only for the persistent route, and the
    // third route, box cleared, starts nothing.
    EXPECT_EQ(Sorted(command.Parameters()), (std::vector<std::wstring>{
                                                 L"ADD 10.1.0.0 MASK 255.255.0.0 192.168.1.1 -p",
                                                 L"ADD 10.2.0.0 MASK 255.255.0.0 192.168.1.254",
                                             }));
    // The settings are kept as given, the unticked route and both metrics included.
    EXPECT_EQ(plugin.GetConfig(), RoutesConfig(routes));
}

// A number out of its range reads as 0, never wrapping into another: a
// persistent flag of 4294967297 does not make the route persistent.
TEST_F(RoutesPluginTest, NumbersOutOfTheirRangeReadAsZero) {
    // 4294967296 is 2^32 and 4294967297 is 2^32+1; wrapped into 32 bits, 4294967297 would give 1,
    // and -4294967295 would also give 1, which would set the persistent flag.
    for (const wchar_t* number : {L"4294967296", L"4294967297", L"-4294967295", L"99999999999999999999"}) {
        SCOPED_TRACE(::testing::PrintToString(std::wstring(number)));
        std::wstring xml = RoutesConfig({Route(L"10.1.0.0", L"255.255.0.0", L"192.168.1.1", 7, 1, 1)});
        for (const wchar_t* element : {L"metric", L"persistent"}) {
            const std::wstring start = L"<" + std::wstring(element) + L">";
            const size_t at = xml.find(start);
            ASSERT_NE(at, std::wstring::npos);
            // Replaces the single digit written after the opening tag, the 7 of the metric or the
            // 1 of persistent, with the out-of-range text.
            xml.replace(at + start.size(), 1, number);
        }
        EXPECT_TRUE(plugin.SetConfig(xml));
        // Metric and persistent both read 0; enabled, untouched, stays 1.
        EXPECT_EQ(plugin.GetConfig(), RoutesConfig({Route(L"10.1.0.0", L"255.255.0.0", L"192.168.1.1", 0, 1, 0)}));
        EXPECT_FALSE(plugin.ApplyConfig(xml));
        // back() takes the line started by this pass, since lines from earlier passes stay
        // recorded.
        EXPECT_EQ(command.Parameters().back(), L"ADD 10.1.0.0 MASK 255.255.0.0 192.168.1.1");
    }
}

// Another program or a hand edit may write the values as CDATA sections: the
// routes are read, kept and applied as from the element text the plug-in writes.
TEST_F(RoutesPluginTest, RoutesAreReadAsElementTextOrCDataAlike) {
    const RouteList routes{Route(L"10.1.0.0", L"255.255.0.0", L"192.168.1.1", 7, 1, 1),
                           Route(L"10.2.0.0", L"255.255.0.0", L"192.168.1.254", 20, 0, 0)};
    for (ValueForm form : {ValueForm::kText, ValueForm::kCData}) {
        SCOPED_TRACE(FormName(form));
        const std::wstring xml = WithValuesAs(form, RoutesConfig(routes));
        EXPECT_TRUE(plugin.SetConfig(xml));
        // Whichever form went in, GetConfig writes plain element text, so it matches
        // RoutesConfig's own output.
        EXPECT_EQ(plugin.GetConfig(), RoutesConfig(routes)) << xml;
        EXPECT_FALSE(plugin.ApplyConfig(xml));
    }
    // One identical line per form; the second route, box clear, starts nothing in either pass.
    EXPECT_EQ(command.Parameters(), (std::vector<std::wstring>(2, L"ADD 10.1.0.0 MASK 255.255.0.0 192.168.1.1 -p")));
}

TEST_F(RoutesPluginTest, ApplyEmptiesThePersistentRoutesAndReturnsThemAsBackup) {
    // Three value names; the third has only three comma-separated pieces.
    ASSERT_TRUE(persistent.Add({L"10.4.0.0,255.255.0.0,10.0.0.1,7", L"10.5.0.0,255.255.0.0,10.0.0.2,9",
                                L"10.6.0.0,255.255.0.0,10.0.0.3"}));
    std::optional<std::wstring> result = plugin.ApplyConfig(RoutesConfig({}));
    ASSERT_TRUE(result);
    // Offset 0 pins the result to begin with the empty errors and warnings lists followed by the
    // backup.
    EXPECT_EQ(result->find(L"<plugin>\r\n<errors></errors>\r\n<warnings></warnings>\r\n<backup>"), 0u) << *result;
    // The backup holds only the names with four pieces, as enabled and persistent routes with
    // their metrics; the three-piece name is not in it.
    EXPECT_EQ(BackupRoutes(*result), (RouteList{Route(L"10.4.0.0", L"255.255.0.0", L"10.0.0.1", 7, 1, 1),
                                                Route(L"10.5.0.0", L"255.255.0.0", L"10.0.0.2", 9, 1, 1)}));
    // Every value name is removed, the three-piece one too, and the empty list applied starts no
    // command.
    EXPECT_TRUE(persistent.Names().empty());
    EXPECT_TRUE(command.Parameters().empty());
}

TEST_F(RoutesPluginTest, DetectReadsThePersistentRoutesPassingOverShortNames) {
    ASSERT_TRUE(persistent.Add({L"10.4.0.0,255.255.0.0,10.0.0.1,7", L"10.5.0.0,255.255.0.0,10.0.0.2",
                                L"10.6.0.0,255.255.0.0,10.0.0.3,12"}));
    std::optional<std::wstring> detected = plugin.DetectConfig();
    const RouteList expected{Route(L"10.4.0.0", L"255.255.0.0", L"10.0.0.1", 7, 1, 1),
                             Route(L"10.6.0.0", L"255.255.0.0", L"10.0.0.3", 12, 1, 1)};
    // The three-piece name is passed over and the other two keep their order.
    EXPECT_EQ(detected, RoutesConfig(expected));
    EXPECT_EQ(plugin.GetConfig(), detected) << "detect replaces the settings";

    // With the whole key deleted, DetectConfig gives nothing and leaves the settings as an empty
    // list.
    RegDeleteTreeW(HKEY_LOCAL_MACHINE, L"SYSTEM\\CurrentControlSet\\Services\\Tcpip\\Parameters\\PersistentRoutes");
    EXPECT_FALSE(plugin.DetectConfig()) << "no key";
    EXPECT_EQ(plugin.GetConfig(), RoutesConfig({}));
}

// Route lines come from profile text and run as SYSTEM: one that is not made
// of addresses is refused, said so, and starts nothing.
TEST_F(RoutesPluginTest, AHostileRouteIsRefusedAndStartsNothing) {
    // The first destination and the second gateway carry extra text after an address; only the
    // third route is made of addresses.
    const RouteList routes{Route(L"1.2.3.4 -p & calc", L"255.255.255.255", L"10.0.0.1"),
                           Route(L"10.1.0.0", L"255.255.0.0", L"10.0.0.1 & calc"),
                           Route(L"10.2.0.0", L"255.255.0.0", L"10.0.0.1")};
    std::optional<std::wstring> result = plugin.ApplyConfig(RoutesConfig(routes));
    ASSERT_TRUE(result);
    // Each refused route gets one error naming its three texts as written, and the valid route is
    // still added.
    EXPECT_EQ(ShownMessages(*result, MessageList::kErrors, BuiltPluginPath()),
              (std::vector<std::wstring>{
                  L"Route not added, its addresses are not IPv4 addresses: 1.2.3.4 -p & calc / 255.255.255.255 / 10.0.0.1",
                  L"Route not added, its addresses are not IPv4 addresses: 10.1.0.0 / 255.255.0.0 / 10.0.0.1 & calc"}))
        << *result;
    EXPECT_EQ(command.Parameters(), (std::vector<std::wstring>{L"ADD 10.2.0.0 MASK 255.255.0.0 10.0.0.1"}));
}

// The routes are added one after the other in list order, each command run
// to its end; a route the command did not add is named with why, in the
// user's language, and the routes after it are still added.
TEST_F(RoutesPluginTest, ARouteTheCommandDidNotAddIsReportedAndTheRestAreAdded) {
    ASSERT_TRUE(command.Answer(L" 10.0.0.7", L"1"));
    ASSERT_TRUE(command.Answer(L" 10.0.0.8", L"stay"));
    const struct {
        const char* label;
        const wchar_t* gateway;
        const wchar_t* english;
        const wchar_t* russian;
    } cases[] = {
        {"refused", L"10.0.0.7",
         L"Route 10.2.0.0 / 255.255.0.0 / 10.0.0.7 not added: route.exe ended with an error (it may have refused the "
         L"gateway).",
         L"Маршрут 10.2.0.0 / 255.255.0.0 / 10.0.0.7 не добавлен: программа route.exe завершилась с ошибкой "
         L"(возможно, она не приняла шлюз)."},
        {"still running at the bound", L"10.0.0.8",
         L"Route 10.2.0.0 / 255.255.0.0 / 10.0.0.8 may be missing: route.exe did not finish within 10 seconds and was "
         L"stopped.",
         L"Маршрут 10.2.0.0 / 255.255.0.0 / 10.0.0.8, возможно, не добавлен: программа route.exe не завершилась за 10 "
         L"секунд и была остановлена."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        // Recorded lines accumulate over both passes; started marks where this pass's lines begin.
        const size_t started = command.Parameters().size();
        const RouteList routes{Route(L"10.1.0.0", L"255.255.0.0", L"10.0.0.1", 1, 1, 1),
                               Route(L"10.2.0.0", L"255.255.0.0", c.gateway),
                               Route(L"10.3.0.0", L"255.255.0.0", L"10.0.0.1")};

        std::optional<std::wstring> result = plugin.ApplyConfig(RoutesConfig(routes));
        ASSERT_TRUE(result);
        // Only the middle route is reported, once, in English by default and in Russian with 1049.
        EXPECT_EQ(ShownMessages(*result, MessageList::kErrors, BuiltPluginPath()), std::vector<std::wstring>{c.english});
        EXPECT_EQ(ShownMessages(*result, MessageList::kErrors, BuiltPluginPath(), 1049),
                  std::vector<std::wstring>{c.russian});
        const std::vector<std::wstring> parameters = command.Parameters();
        // All three ADD lines appear in list order: the failing route does not stop the one after
        // it.
        EXPECT_EQ(std::vector<std::wstring>(parameters.begin() + static_cast<std::ptrdiff_t>(started), parameters.end()),
                  (std::vector<std::wstring>{L"ADD 10.1.0.0 MASK 255.255.0.0 10.0.0.1 -p",
                                             L"ADD 10.2.0.0 MASK 255.255.0.0 " + std::wstring(c.gateway),
                                             L"ADD 10.3.0.0 MASK 255.255.0.0 10.0.0.1"}));
    }
}

TEST_F(RoutesPluginTest, WithoutARouteCommandEveryRouteIsReportedNotAdded) {
    // With the recorder's command removed, route.exe cannot be started.
    ASSERT_TRUE(command.Remove());
    std::optional<std::wstring> result = plugin.ApplyConfig(RoutesConfig(
        {Route(L"10.1.0.0", L"255.255.0.0", L"10.0.0.1", 1, 1, 1), Route(L"10.2.0.0", L"255.255.0.0", L"10.0.0.2")}));
    ASSERT_TRUE(result);
    // Every ticked route gets its own error; the first failure does not end the loop.
    EXPECT_EQ(ShownMessages(*result, MessageList::kErrors, BuiltPluginPath()),
              (std::vector<std::wstring>{
                  L"Route 10.1.0.0 / 255.255.0.0 / 10.0.0.1 not added: route.exe could not be started.",
                  L"Route 10.2.0.0 / 255.255.0.0 / 10.0.0.2 not added: route.exe could not be started."}));
    // at(1) throws when fewer than two messages come back, failing the test instead of reading
    // past the end.
    EXPECT_EQ(ShownMessages(*result, MessageList::kErrors, BuiltPluginPath(), 1049).at(1),
              L"Маршрут 10.2.0.0 / 255.255.0.0 / 10.0.0.2 не добавлен: не удалось запустить программу route.exe.");
}

TEST_F(RoutesPluginTest, SummaryListsTheTickedRoutesEscaped) {
    const RouteList routes{Route(L"10.1.0.0", L"255.255.0.0", L"192.168.1.1", 3, 1, 1),
                           Route(L"10.3.0.0", L"255.255.0.0", L"192.168.1.9", 1, 0, 0),
                           Route(L"<b>", L"&", L"\"", 4294967295u, 1, 0)};
    EXPECT_EQ(plugin.GetConfigInfo(RoutesConfig(routes)),
              L"<table cellspacing=\"0\" cellspacing=\"0\"><tr><th>Destination</th><th>Mask</th><th>Gateway</th>"
              L"<th>Metric</th></tr><tr><td>10.1.0.0</td><td>255.255.0.0</td><td>192.168.1.1</td><td>3</td></tr>"
              L"<tr><td>&lt;b&gt;</td><td>&amp;</td><td>&quot;</td><td>4294967295</td></tr></table>");
    // An empty list gives one translated div instead of a table.
    EXPECT_EQ(plugin.GetConfigInfo(RoutesConfig({}), 1049), L"<div>Маршруты не добавляются</div>");
    // XML without a routes element is refused: no summary and no apply result.
    EXPECT_FALSE(plugin.GetConfigInfo(L"<plugin></plugin>"));
    EXPECT_FALSE(plugin.ApplyConfig(L"<plugin></plugin>"));
}

}  // namespace
}  // namespace testing
}  // namespace vx
