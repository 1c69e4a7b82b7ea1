// The service control operations and the apply on top of them, with the
// dependents of a service given by a fake (Wine reports none) and the waits
// shortened; the services themselves are real.
#include <gtest/gtest.h>

#include <map>

#include "installed_service.h"
#include "services_backup.h"
#include "services_plugin.h"
#include "services_system.h"

namespace vx::testing {
namespace {

// Dependents by service name, as a system with these dependencies reports the
// running ones.
class FakeDependents : public DependentServices {
public:
    // Stores pointers, so each InstalledService must outlive every use of the fake. Several
    // dependents of one service are reported in the order they were added.
    void Add(const InstalledService& service, const InstalledService& dependent) {
        dependents_[service.Name()].push_back(&dependent);
    }
    // Like the system, reports only dependents that are not stopped, as stop entries; a service
    // with no dependents added gives an empty list and success.
    bool EnumerateActiveDependents(SC_HANDLE, const std::wstring& service, ServiceList& dependents) const override {
        dependents.clear();
        auto found = dependents_.find(service);
        if (found == dependents_.end()) return true;
        for (const InstalledService* dependent : found->second)
            if (dependent->State() != SERVICE_STOPPED)
                dependents.push_back(SERVICE_CONFIG{dependent->Name(), dependent->Display(), kActionStop, 1});
        return true;
    }

private:
    std::map<std::wstring, std::vector<const InstalledService*>> dependents_;
};

// Polls every 50 ms, gives up a stop after 400 ms, and gives up a pending state without progress
// after 300 ms when the service's hint is smaller.
constexpr ServiceWaits kShortWaits{50, 400, 300};

// Renders entries as name=state, so a start entry for service S becomes S=1 and whole lists
// compare in order.
std::vector<std::wstring> NamesAndActions(const ServiceList& entries) {
    std::vector<std::wstring> out;
    for (const SERVICE_CONFIG& entry : entries) out.push_back(entry.name + L"=" + std::to_wstring(entry.state));
    return out;
}

class ServicesWithDependentsTest : public ::testing::Test {
protected:
    // Applies a single enabled entry for the service with the given action and returns the
    // plug-in's result.
    const wchar_t* Apply(const InstalledService& service, int action) {
        return plugin.ApplyConfig(
            WriteSettingsXml({SERVICE_CONFIG{service.Name(), service.Display(), action, 1}}).c_str());
    }

    // Declared in dependency order: members are built top to bottom, control keeps a reference to
    // dependents, and plugin keeps one to control.
    FakeDependents dependents;
    ServiceControl control{dependents, kShortWaits};
    CPluginServices plugin{control};
};

TEST_F(ServicesWithDependentsTest, StopTakesDownTheDependentsFirstAndTheBackupStartsThemAllAgain) {
    // middle depends on base, top on middle.
    InstalledService base, middle, top;
    dependents.Add(base, middle);
    dependents.Add(middle, top);
    for (const InstalledService* service : {&base, &middle, &top}) ASSERT_TRUE(service->Start());

    // Stopping base must take all three down, and the backup must hold start entries in the order
    // base, middle, top.
    ServiceList backup = BackupOf(Apply(base, kActionStop));
    for (const InstalledService* service : {&base, &middle, &top})
        EXPECT_EQ(service->State(), static_cast<DWORD>(SERVICE_STOPPED)) << service->Name();
    EXPECT_EQ(NamesAndActions(backup), (std::vector<std::wstring>{base.Name() + L"=1", middle.Name() + L"=1",
                                                                  top.Name() + L"=1"}));
    EXPECT_EQ(backup[1].display, middle.Display());

    // Applying the backup as settings must bring all three back to running.
    plugin.ApplyConfig(WriteSettingsXml(backup).c_str());
    for (const InstalledService* service : {&base, &middle, &top})
        EXPECT_EQ(service->State(), static_cast<DWORD>(SERVICE_RUNNING)) << service->Name();
}

TEST_F(ServicesWithDependentsTest, RestartStartsTheDependentsItStoppedAgain) {
    InstalledService base, dependent, stoppedDependent;
    dependents.Add(base, dependent);
    dependents.Add(base, stoppedDependent);
    ASSERT_TRUE(base.Start());
    ASSERT_TRUE(dependent.Start());
    // The process ids taken before the restart show afterwards that both services were really
    // stopped and started again, not left running.
    DWORD baseProcess = base.ProcessId();
    DWORD dependentProcess = dependent.ProcessId();

    // A restart that succeeds answers with no result.
    EXPECT_EQ(Apply(base, kActionRestart), nullptr);
    EXPECT_EQ(base.State(), static_cast<DWORD>(SERVICE_RUNNING));
    EXPECT_NE(base.ProcessId(), baseProcess);
    EXPECT_EQ(dependent.State(), static_cast<DWORD>(SERVICE_RUNNING));
    EXPECT_NE(dependent.ProcessId(), dependentProcess);
    // Only what the restart stopped comes back.
    EXPECT_EQ(stoppedDependent.State(), static_cast<DWORD>(SERVICE_STOPPED));
}

TEST_F(ServicesWithDependentsTest, RestartOfAServiceThatFailsToStopStartsItsDependentsAgainButNotItself) {
    // As the checks below show, base stays stop pending longer than the 400 ms stop_timeout, so
    // its stop fails.
    InstalledService base(L"--stop-delay=1000 --stop-hint=5000"), dependent;
    dependents.Add(base, dependent);
    ASSERT_TRUE(base.Start());
    ASSERT_TRUE(dependent.Start());

    const wchar_t* applied = Apply(base, kActionRestart);
    ASSERT_NE(applied, nullptr) << "the failed stop is reported";
    const std::wstring result = applied;
    // The failed service is named by its display name, after the error code and a tab.
    EXPECT_NE(result.find(L"<errors>SERVICE_NOT_STOPPED\t" + base.Display() + L"</errors>"), std::wstring::npos)
        << result;
    // The dependent was started again and base was never stopped, so there is nothing to undo and
    // the backup is empty.
    EXPECT_TRUE(BackupOf(result.c_str()).empty());
    EXPECT_EQ(base.State(), static_cast<DWORD>(SERVICE_STOP_PENDING));
    EXPECT_EQ(dependent.State(), static_cast<DWORD>(SERVICE_RUNNING));
}

TEST_F(ServicesWithDependentsTest, FailedStopStillBacksUpTheDependentsItStopped) {
    InstalledService base(L"--stop-delay=1000 --stop-hint=5000"), dependent;
    dependents.Add(base, dependent);
    ASSERT_TRUE(base.Start());
    ASSERT_TRUE(dependent.Start());

    // The stop of base fails, but its dependent stayed stopped, so the backup still starts it
    // again.
    ServiceList backup = BackupOf(Apply(base, kActionStop));
    EXPECT_EQ(dependent.State(), static_cast<DWORD>(SERVICE_STOPPED));
    EXPECT_EQ(NamesAndActions(backup), std::vector<std::wstring>{dependent.Name() + L"=1"});
}

TEST(ServiceControlTest, StopGivesUpOnceItsTimeHasPassed) {
    InstalledService service(L"--stop-delay=1000 --stop-hint=5000");
    ASSERT_TRUE(service.Start());
    FakeDependents none;
    ServiceList stoppedDependents;

    ServiceControl control(none, kShortWaits);
    ServiceHandle manager = control.OpenManager();

    DWORD start = GetTickCount();
    // An elapsed time between 400 and 1000 ms shows that the overall stop_timeout ended the wait,
    // not the service's own hint.
    EXPECT_FALSE(control.StopServiceAndWait(manager.Get(), service.Name(), stoppedDependents));
    DWORD elapsed = GetTickCount() - start;
    EXPECT_GE(elapsed, kShortWaits.stop_timeout);
    EXPECT_LT(elapsed, 1000u);
}

TEST(ServiceControlTest, AZeroWaitHintStillWaitsTheMinimumBeforeGivingUp) {
    // A zero hint is raised to minimum_wait_hint, 300 ms here, so the start's wait on the pending
    // stop gives up after at least 300 ms and before 900 ms.
    InstalledService service(L"--stop-delay=900 --stop-hint=0");
    ASSERT_TRUE(service.Start());
    ASSERT_TRUE(service.RequestStop());
    ASSERT_TRUE(service.WaitForState(SERVICE_STOP_PENDING));
    FakeDependents none;
    ServiceControl control(none, kShortWaits);
    ServiceHandle manager = control.OpenManager();

    DWORD start = GetTickCount();
    EXPECT_FALSE(control.StartServiceAndWait(manager.Get(), service.Name()));
    DWORD elapsed = GetTickCount() - start;
    EXPECT_GE(elapsed, kShortWaits.minimum_wait_hint);
    EXPECT_LT(elapsed, 900u);
}

TEST(ServiceControlTest, StartWaitsOutAPendingStopThatEndsInTime) {
    // The pending stop ends while the wait is still allowed, so StartServiceAndWait waits it out
    // and then starts the service.
    InstalledService service(L"--stop-delay=400 --stop-hint=2000");
    ASSERT_TRUE(service.Start());
    ASSERT_TRUE(service.RequestStop());
    ASSERT_TRUE(service.WaitForState(SERVICE_STOP_PENDING));
    FakeDependents none;

    ServiceControl control(none, kShortWaits);
    EXPECT_TRUE(control.StartServiceAndWait(control.OpenManager().Get(), service.Name()));
    EXPECT_EQ(service.State(), static_cast<DWORD>(SERVICE_RUNNING));
}

// A manager that may connect but not list the services: the system refuses
// the listing, and detect gives no configuration rather than one without
// services. The same plug-in detects with a manager that may list them.
TEST(ServicesDetectTest, AListingTheSystemRefusesDetectsNothing) {
    class ManagerWithoutListing : public ServiceControl {
    public:
        using ServiceControl::ServiceControl;
        ServiceHandle OpenManager() const override {
            // Connect right only, so enumerating services through this handle is refused.
            return ServiceHandle(OpenSCManagerW(nullptr, nullptr, SC_MANAGER_CONNECT));
        }
    };
    FakeDependents none;
    ManagerWithoutListing refused(none);
    ServiceList services;
    ASSERT_FALSE(refused.EnumerateServices(refused.OpenManager().Get(), services));
    CPluginServices plugin{refused};
    EXPECT_EQ(plugin.DetectConfig(), nullptr);

    ServiceControl control(none);
    CPluginServices listing{control};
    // With the default manager rights the same code lists services, and the result holds at least
    // one entry.
    const wchar_t* detected = listing.DetectConfig();
    ASSERT_NE(detected, nullptr);
    EXPECT_NE(std::wstring(detected).find(L"<service>"), std::wstring::npos);
}

TEST(ServiceControlTest, QueryOfAnUnknownServiceFails) {
    FakeDependents none;
    DWORD state = 0;
    ServiceControl control(none);
    // An unknown name fails when the service is opened, and the state keeps its 0.
    EXPECT_FALSE(control.QueryServiceState(control.OpenManager().Get(), L"VxNoSuchService_5A1C", state));
}

}  // namespace
}  // namespace vx::testing
