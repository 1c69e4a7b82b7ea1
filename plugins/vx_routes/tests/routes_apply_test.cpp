// The routes plug-in's apply on a fake forward table (Wine only pretends to
// delete from the real one), with the real PersistentRoutes key and the
// recorder as the route command.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "launch_fixture.h"
#include "routes_fixture.h"
#include "routes_plugin.h"
#include "plugin_library.h"
#include "shown_messages.h"

namespace vx {
// gtest finds this PrintTo by argument-dependent lookup in ROUTE's namespace and uses it to print
// routes in failed expectations.
void PrintTo(const ROUTE& route, std::ostream* out);

namespace testing {
namespace {

// Builds a row from dotted text through ParseIpv4, so its addresses have the byte order that
// DeleteStaticRoutes and RouteOfRow read. Each text must be a valid address, because the result is
// dereferenced directly.
MIB_IPFORWARDROW Row(const wchar_t* destination, const wchar_t* mask, const wchar_t* gateway, DWORD protocol,
                     DWORD metric = 1) {
    MIB_IPFORWARDROW row{};
    row.dwForwardDest = *ParseIpv4(destination);
    row.dwForwardMask = *ParseIpv4(mask);
    row.dwForwardNextHop = *ParseIpv4(gateway);
    row.dwForwardProto = protocol;
    row.dwForwardMetric1 = metric;
    return row;
}

// A ForwardTable kept in memory. Read hands out rows_ and reports readable_. Delete records every
// destination it is asked for, in call order, and fails for destinations in failing_.
class FakeForwardTable : public ForwardTable {
public:
    bool Read(std::vector<MIB_IPFORWARDROW>& rows) const override {
        rows = rows_;
        return readable_;
    }
    bool Delete(const MIB_IPFORWARDROW& row) const override {
        deleted_.push_back(FormatIpv4(row.dwForwardDest));
        return !failing_.count(row.dwForwardDest);
    }

    std::vector<MIB_IPFORWARDROW> rows_;
    bool readable_ = true;
    std::set<DWORD> failing_;
    // This is mutable because Delete is const in the interface but must still record each call.
    mutable std::vector<std::wstring> deleted_;
};

class RoutesApplyTest : public ::testing::Test {
protected:
    // Every test that adds routes starts route.exe, so a recorder that could not be installed
    // stops the test before any apply.
    void SetUp() override { ASSERT_TRUE(command.Ready()); }

    FakeForwardTable table;
    // plugin keeps a reference to table, so table is declared first: members are destroyed in
    // reverse order, and table outlives plugin.
    CPluginRoute plugin{table};
    // Each test starts with an emptied PersistentRoutes key and a freshly installed recorder, and
    // both are put back when the fixture is destroyed.
    PersistentRoutesKey persistent;
    RouteCommandRecorder command;
};

TEST_F(RoutesApplyTest, RemovesOnlyNonDefaultStaticRoutesAndBacksThemUpAsNonPersistent) {
    // The six rows cover each rule. The default route and the LOCAL and NT_STATIC rows are
    // skipped. 10.2, 10.4 and 10.5 are NETMGMT rows and are tried, and 10.5 is then made to fail.
    table.rows_ = {Row(L"0.0.0.0", L"0.0.0.0", L"10.0.0.1", MIB_IPPROTO_NETMGMT),
                   Row(L"10.2.0.0", L"255.255.0.0", L"10.0.0.1", MIB_IPPROTO_NETMGMT, 4),
                   Row(L"10.3.0.0", L"255.255.0.0", L"10.0.0.1", MIB_IPPROTO_LOCAL),
                   Row(L"10.4.0.0", L"255.255.0.0", L"10.0.0.1", MIB_IPPROTO_NETMGMT, 27),
                   Row(L"10.5.0.0", L"255.255.0.0", L"10.0.0.1", MIB_IPPROTO_NETMGMT, 6),
                   Row(L"10.6.0.0", L"255.255.0.0", L"10.0.0.1", MIB_IPPROTO_NT_STATIC)};
    table.failing_ = {*ParseIpv4(L"10.5.0.0")};
    ASSERT_TRUE(persistent.Add({L"10.4.0.0,255.255.0.0,10.0.0.1,7"}));

    // The profile is empty, so nothing is added. The apply still returns a result because its
    // backup is not empty.
    const wchar_t* result = plugin.ApplyConfig(RoutesConfig({}).c_str());
    ASSERT_TRUE(result);
    EXPECT_EQ(table.deleted_, (std::vector<std::wstring>{L"10.2.0.0", L"10.4.0.0", L"10.5.0.0"}));
    // The persistent route is in the table too: it comes back once, persistent.
    EXPECT_EQ(BackupRoutes(result), (RouteList{Route(L"10.4.0.0", L"255.255.0.0", L"10.0.0.1", 7, 1, 1),
                                               Route(L"10.2.0.0", L"255.255.0.0", L"10.0.0.1", 4, 1, 0)}));
    EXPECT_NE(std::wstring(result).find(L"<errors></errors>"), std::wstring::npos) << result;
    EXPECT_TRUE(persistent.Names().empty());
    // The profile has no ticked route, so route.exe is never started.
    EXPECT_TRUE(command.Parameters().empty());
}

// A restore of that backup adds the non-persistent route without -p.
TEST_F(RoutesApplyTest, TheBackupAddsTheRemovedRoutesAgain) {
    table.rows_ = {Row(L"10.2.0.0", L"255.255.0.0", L"10.0.0.1", MIB_IPPROTO_NETMGMT, 4)};
    ASSERT_TRUE(persistent.Add({L"10.4.0.0,255.255.0.0,10.0.0.1,7"}));
    // The first apply's backup becomes the profile of the second apply. The table is emptied in
    // between, so the second apply deletes nothing and only adds routes.
    std::wstring backup = RoutesConfig(BackupRoutes(plugin.ApplyConfig(RoutesConfig({}).c_str())));
    table.rows_.clear();
    plugin.ApplyConfig(backup.c_str());
    std::vector<std::wstring> parameters = command.Parameters();
    // The parameters are sorted, so the check does not depend on the order of the backup's routes.
    std::sort(parameters.begin(), parameters.end());
    EXPECT_EQ(parameters, (std::vector<std::wstring>{L"ADD 10.2.0.0 MASK 255.255.0.0 10.0.0.1",
                                                     L"ADD 10.4.0.0 MASK 255.255.0.0 10.0.0.1 -p"}));
}

// Deleting the persistent routes ends at the first value that stays, and the
// apply says so; the profile's routes are still added.
TEST_F(RoutesApplyTest, APersistentRouteThatCannotBeDeletedEndsTheDeletingAndIsReported) {
    // The real name of this value holds a zero unit, so the name that enumeration lists cannot be
    // deleted, and DeletePersistentRoutes stops with a value still in the key.
    ASSERT_TRUE(persistent.AddUndeletable(L"10.7.0.0,255.255.0.0,10.0.0.1,1"));
    ASSERT_TRUE(persistent.Add({L"10.8.0.0,255.255.0.0,10.0.0.1,1"}));
    // Both values are listed, including the one whose name holds the zero unit.
    const size_t before = persistent.Names().size();
    ASSERT_EQ(before, 2u);

    const wchar_t* result = plugin.ApplyConfig(RoutesConfig({Route(L"10.9.0.0", L"255.255.0.0", L"10.0.0.1")}).c_str());
    ASSERT_TRUE(result);
    // Reads the result's errors as the plug-in's shown messages for language 1049 and expects
    // exactly one.
    EXPECT_EQ(ShownMessages(result, MessageList::kErrors, BuiltPluginPath(), 1049),
              std::vector<std::wstring>{L"Удаление постоянных маршрутов остановлено: один из них не удалось удалить."})
        << result;
    EXPECT_FALSE(persistent.Names().empty());
    EXPECT_EQ(command.Parameters(), (std::vector<std::wstring>{L"ADD 10.9.0.0 MASK 255.255.0.0 10.0.0.1"}));
}

TEST_F(RoutesApplyTest, AnUnreadableTableStillReplacesThePersistentRoutes) {
    // Read fails even though rows_ holds a static route that could be deleted, so nothing is
    // deleted and the backup holds only the persistent route.
    table.readable_ = false;
    table.rows_ = {Row(L"10.2.0.0", L"255.255.0.0", L"10.0.0.1", MIB_IPPROTO_NETMGMT)};
    ASSERT_TRUE(persistent.Add({L"10.4.0.0,255.255.0.0,10.0.0.1,7"}));
    const wchar_t* result =
        plugin.ApplyConfig(RoutesConfig({Route(L"10.9.0.0", L"255.255.0.0", L"10.0.0.1", 1, 1, 1)}).c_str());
    ASSERT_TRUE(result);
    EXPECT_TRUE(table.deleted_.empty());
    EXPECT_EQ(BackupRoutes(result), (RouteList{Route(L"10.4.0.0", L"255.255.0.0", L"10.0.0.1", 7, 1, 1)}));
    EXPECT_TRUE(persistent.Names().empty());
    // The profile's route has persistent set to 1, so its parameters end in -p.
    EXPECT_EQ(command.Parameters(), (std::vector<std::wstring>{L"ADD 10.9.0.0 MASK 255.255.0.0 10.0.0.1 -p"}));
}

// The route command's answer tells whether the route was added; one still
// running at the end of its wait is stopped there.
TEST_F(RoutesApplyTest, TheRouteCommandRunsToItsEndAndItsAnswerTellsTheOutcome) {
    ASSERT_TRUE(command.Answer(L" 10.0.0.2", L"1"));
    ASSERT_TRUE(command.Answer(L" 10.0.0.3", L"stay"));
    const struct {
        const char* label;
        ROUTE route;
        DWORD waitMs;
        RouteAddOutcome outcome;
    } cases[] = {
        {"added", Route(L"10.1.0.0", L"255.255.0.0", L"10.0.0.1"), kRouteCommandWaitMs, RouteAddOutcome::Added},
        {"refused", Route(L"10.2.0.0", L"255.255.0.0", L"10.0.0.2"), kRouteCommandWaitMs, RouteAddOutcome::Failed},
        // However busy the machine, a command that stays is still running then.
        {"still running", Route(L"10.3.0.0", L"255.255.0.0", L"10.0.0.3"), 300, RouteAddOutcome::TimedOut},
        {"not addresses", Route(L"10.4.0.0", L"255.255.0.0", L"gateway"), kRouteCommandWaitMs,
         RouteAddOutcome::NotAddresses},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        EXPECT_EQ(RunRouteAdd(c.route, c.waitMs), c.outcome);
    }
    // The command that was stopped must have ended by now. Parameters below also waits for the
    // programs that were started.
    EXPECT_TRUE(WaitForStartedPrograms()) << "the command still running was stopped, not left to run for a minute";
    // The case whose gateway is not an address never starts route.exe, so only three starts are
    // recorded.
    EXPECT_EQ(command.Parameters(), (std::vector<std::wstring>{L"ADD 10.1.0.0 MASK 255.255.0.0 10.0.0.1",
                                                               L"ADD 10.2.0.0 MASK 255.255.0.0 10.0.0.2",
                                                               L"ADD 10.3.0.0 MASK 255.255.0.0 10.0.0.3"}));

    // With route.exe gone from the system folder, CreateProcessW fails and the outcome is
    // NotStarted.
    ASSERT_TRUE(command.Remove());
    EXPECT_EQ(RunRouteAdd(Route(L"10.1.0.0", L"255.255.0.0", L"10.0.0.1")), RouteAddOutcome::NotStarted);
}

}  // namespace
}  // namespace testing
}  // namespace vx
