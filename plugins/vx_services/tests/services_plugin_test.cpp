// The built library driven through its exports against real services of the
// Wine service control manager (the test service, installed per test).
#include <gtest/gtest.h>

#include "installed_service.h"
#include "plugin_sdk/plugin_language.h"
#include "plugin_library.h"
#include "services_backup.h"
#include "services_settings.h"
#include "shown_messages.h"
#include "value_forms.h"

namespace vx::testing {
namespace {

// No service is installed under this name; the plug-in reports it as not installed.
constexpr wchar_t kUnknownService[] = L"VxNoSuchService_5A1C";

// Builds an entry for an installed test service from its own name and display; enabled defaults to
// 1.
SERVICE_CONFIG Entry(const InstalledService& service, int action, int enabled = 1) {
    return SERVICE_CONFIG{service.Name(), service.Display(), action, enabled};
}

// An absent result reads as no entries. A text the reader refuses also leaves the list empty, as
// the settings tests show.
ServiceList Read(const std::optional<std::wstring>& xml) {
    ServiceList entries;
    if (xml) ReadSettingsXml(xml->c_str(), entries);
    return entries;
}

// Checks every field of an entry against the test service, expecting enabled to be 1.
void ExpectEntry(const SERVICE_CONFIG& entry, const InstalledService& service, int state) {
    EXPECT_EQ(entry.name, service.Name());
    EXPECT_EQ(entry.display, service.Display());
    EXPECT_EQ(entry.state, state);
    EXPECT_EQ(entry.enabled, 1);
}

class ServicesPluginTest : public ::testing::Test {
protected:
    // ApplyConfig gives no result when there is nothing to report. Otherwise it gives a text that
    // holds the backup entries and error messages, which BackupOf and Errors take apart.
    std::optional<std::wstring> Apply(const ServiceList& entries) const {
        return plugin.ApplyConfig(WriteSettingsXml(entries));
    }
    // The errors of a result as the user reads them in that language.
    static std::vector<std::wstring> Errors(const std::optional<std::wstring>& result, DWORD languageId = 1033) {
        // ShownMessages renders the result's error list with the built library's own message texts
        // in the given language; 1033 is the Windows identifier for US English.
        return result ? ShownMessages(*result, MessageList::kErrors, BuiltPluginPath(), languageId)
                      : std::vector<std::wstring>{};
    }

    // The library is loaded afresh for each test.
    PluginLibrary plugin{BuiltPluginPath()};
};

// With no state change there are no errors and no backup, so the result is absent. The running
// service keeps its process id, which shows it was not restarted.
TEST_F(ServicesPluginTest, StartOfARunningServiceAndStopOfAStoppedOneDoNothing) {
    InstalledService running, stopped;
    ASSERT_TRUE(running.Start());
    DWORD process = running.ProcessId();

    EXPECT_FALSE(Apply({Entry(running, kActionStart), Entry(stopped, kActionStop)}));
    EXPECT_EQ(running.State(), static_cast<DWORD>(SERVICE_RUNNING));
    EXPECT_EQ(running.ProcessId(), process);
    EXPECT_EQ(stopped.State(), static_cast<DWORD>(SERVICE_STOPPED));
}

// Each start or stop that changes a state is backed up as its opposite, so applying a backup
// undoes the apply that made it. The backup of that backup is the original action again.
TEST_F(ServicesPluginTest, StopIsBackedUpAsStartAndApplyingTheBackupStartsTheServiceAgain) {
    InstalledService service;
    ASSERT_TRUE(service.Start());

    ServiceList backup = BackupOf(Apply({Entry(service, kActionStop)}));
    EXPECT_EQ(service.State(), static_cast<DWORD>(SERVICE_STOPPED));
    ASSERT_EQ(backup.size(), 1u);
    ExpectEntry(backup[0], service, kActionStart);

    ServiceList secondBackup = BackupOf(Apply(backup));
    EXPECT_EQ(service.State(), static_cast<DWORD>(SERVICE_RUNNING));
    ASSERT_EQ(secondBackup.size(), 1u);
    ExpectEntry(secondBackup[0], service, kActionStop);
}

// Another program or a hand edit may write the values as CDATA sections: the
// entries are read, kept and applied as from the element text the plug-in writes.
TEST_F(ServicesPluginTest, EntriesAreReadAsElementTextOrCDataAlike) {
    InstalledService service;
    ASSERT_TRUE(service.Start());
    // Both forms go through SetConfig, GetConfig and ApplyConfig. GetConfig must give back the
    // plug-in's own element-text form whichever form went in.
    for (ValueForm form : {ValueForm::kCData, ValueForm::kText}) {
        SCOPED_TRACE(FormName(form));
        const std::wstring stop = WithValuesAs(form, WriteSettingsXml({Entry(service, kActionStop)}));
        EXPECT_TRUE(plugin.SetConfig(stop));
        EXPECT_EQ(plugin.GetConfig(), WriteSettingsXml({Entry(service, kActionStop)})) << stop;

        ServiceList backup = BackupOf(plugin.ApplyConfig(stop));
        EXPECT_EQ(service.State(), static_cast<DWORD>(SERVICE_STOPPED));
        ASSERT_EQ(backup.size(), 1u);
        ExpectEntry(backup[0], service, kActionStart);
        // The backup is rewritten in the same form before it is applied.
        EXPECT_TRUE(plugin.ApplyConfig(WithValuesAs(form, WriteSettingsXml(backup))));
        EXPECT_EQ(service.State(), static_cast<DWORD>(SERVICE_RUNNING));
    }
}

// Start on a paused service returns within a second and leaves the service paused, yet the entry
// is still backed up as stop.
TEST_F(ServicesPluginTest, StartOfAPausedServiceReportsAtOnceAndLeavesItPaused) {
    InstalledService service;
    ASSERT_TRUE(service.Start());
    ASSERT_TRUE(service.Pause());

    DWORD start = GetTickCount();
    ServiceList backup = BackupOf(Apply({Entry(service, kActionStart)}));
    // The unsigned subtraction of tick counts stays correct across a wrap; one second is the bound
    // for "at once".
    EXPECT_LT(GetTickCount() - start, 1000u);
    EXPECT_EQ(service.State(), static_cast<DWORD>(SERVICE_PAUSED));
    ASSERT_EQ(backup.size(), 1u);
    ExpectEntry(backup[0], service, kActionStop);
}

TEST_F(ServicesPluginTest, StartGivesUpOnAServiceStuckInStopPendingOnceItsWaitHintHasPassed) {
    // On the stop request, the service stays stop pending for 2200 ms with a frozen check point
    // while reporting a 1200 ms wait hint. A start can therefore only wait out the hint.
    InstalledService service(L"--stop-delay=2200 --stop-hint=1200");
    ASSERT_TRUE(service.Start());
    ASSERT_TRUE(service.RequestStop());
    // Start is applied while the stop is still pending.
    ASSERT_TRUE(service.WaitForState(SERVICE_STOP_PENDING));

    DWORD start = GetTickCount();
    std::optional<std::wstring> result = Apply({Entry(service, kActionStart)});
    DWORD elapsed = GetTickCount() - start;
    EXPECT_EQ(Errors(result), std::vector<std::wstring>{L"The service \"" + service.Display() + L"\" could not be started."});
    // A failed start leaves nothing to back up.
    EXPECT_TRUE(BackupOf(result).empty());
    // At least the 1200 ms hint must pass, but less than the 2200 ms the service really takes, so
    // the plug-in gave up after the hint instead of waiting for the stop.
    EXPECT_GE(elapsed, 1200u);
    EXPECT_LT(elapsed, 2200u);
    EXPECT_EQ(service.State(), static_cast<DWORD>(SERVICE_STOP_PENDING));
}

TEST_F(ServicesPluginTest, StopWaitsForAServiceThatIsSlowToStop) {
    // The stop takes 500 ms while a 2000 ms hint is reported; the apply must outlast those 500 ms
    // and then find the service stopped.
    InstalledService service(L"--stop-delay=500 --stop-hint=2000");
    ASSERT_TRUE(service.Start());

    DWORD start = GetTickCount();
    ServiceList backup = BackupOf(Apply({Entry(service, kActionStop)}));
    EXPECT_GE(GetTickCount() - start, 500u);
    EXPECT_EQ(service.State(), static_cast<DWORD>(SERVICE_STOPPED));
    ASSERT_EQ(backup.size(), 1u);
    ExpectEntry(backup[0], service, kActionStart);
}

// Restart gives the running service a new process and starts the stopped one. Neither is backed
// up, so the result is absent.
TEST_F(ServicesPluginTest, RestartRunsTheServiceAnewAndLeavesNoBackup) {
    InstalledService running, stopped;
    ASSERT_TRUE(running.Start());
    DWORD process = running.ProcessId();

    EXPECT_FALSE(Apply({Entry(running, kActionRestart), Entry(stopped, kActionRestart)}));
    EXPECT_EQ(running.State(), static_cast<DWORD>(SERVICE_RUNNING));
    EXPECT_NE(running.ProcessId(), process);
    EXPECT_EQ(stopped.State(), static_cast<DWORD>(SERVICE_RUNNING));
}

TEST_F(ServicesPluginTest, DisabledEntriesUnknownServicesAndUnknownActionsAreSkipped) {
    // The disabled entry is skipped silently. The unknown service and the unknown action 3 are
    // reported in entry order, the running services are left alone, and the last entry still stops
    // its service.
    InstalledService disabled, unknownAction, stopped;
    ASSERT_TRUE(disabled.Start());
    ASSERT_TRUE(unknownAction.Start());
    ASSERT_TRUE(stopped.Start());

    std::optional<std::wstring> result = Apply({Entry(disabled, kActionStop, 0),
                                                SERVICE_CONFIG{kUnknownService, L"None", kActionStart, 1},
                                                Entry(unknownAction, 3), Entry(stopped, kActionStop)});
    ServiceList backup = BackupOf(result);
    EXPECT_EQ(Errors(result),
              (std::vector<std::wstring>{
                  L"The service \"None\" is not installed or cannot be reached: it was not started or stopped.",
                  L"The service \"" + unknownAction.Display() +
                      L"\" was left as it is: its action is neither start, stop nor restart."}));
    EXPECT_EQ(disabled.State(), static_cast<DWORD>(SERVICE_RUNNING));
    EXPECT_EQ(unknownAction.State(), static_cast<DWORD>(SERVICE_RUNNING));
    EXPECT_EQ(stopped.State(), static_cast<DWORD>(SERVICE_STOPPED));
    ASSERT_EQ(backup.size(), 1u);
    ExpectEntry(backup[0], stopped, kActionStart);
}

// A service that is not there is named for each action, in the user's
// language, with nothing to back up; the entry after it is carried out.
TEST_F(ServicesPluginTest, AServiceThatIsNotThereIsReportedForEveryAction) {
    // With an empty display, the message names the service by its name.
    InstalledService after;
    for (int action : {kActionStart, kActionStop, kActionRestart}) {
        SCOPED_TRACE(action);
        // Each round begins with the service stopped; the Stop at the end of the loop restores
        // that.
        ASSERT_EQ(after.State(), static_cast<DWORD>(SERVICE_STOPPED));
        std::optional<std::wstring> result =
            Apply({SERVICE_CONFIG{kUnknownService, L"", action, 1}, Entry(after, kActionStart)});
        EXPECT_EQ(Errors(result), std::vector<std::wstring>{std::wstring(L"The service \"") + kUnknownService +
                                                            L"\" is not installed or cannot be reached: it was not "
                                                            L"started or stopped."});
        // kLanguageRussian gives the same error in Russian, with Russian quotation marks.
        EXPECT_EQ(Errors(result, vx::kLanguageRussian),
                  std::vector<std::wstring>{std::wstring(L"Служба «") + kUnknownService +
                                            L"» не установлена или недоступна: она не запущена и не остановлена."});
        EXPECT_EQ(after.State(), static_cast<DWORD>(SERVICE_RUNNING));
        ServiceList backup = BackupOf(result);
        ASSERT_EQ(backup.size(), 1u);
        ExpectEntry(backup[0], after, kActionStop);
        ASSERT_TRUE(after.Stop());
    }
}

// The installed names are listed once per apply; a name is still matched
// ignoring letter case, as the service control manager matches it.
TEST_F(ServicesPluginTest, AServiceNamedInAnotherLetterCaseIsApplied) {
    InstalledService service;
    ASSERT_TRUE(service.Start());
    std::wstring upper = service.Name();
    // CharUpperBuffW upper-cases the name in place. The ASSERT_NE rules out a name with no letters
    // to change, which would leave case matching untested.
    CharUpperBuffW(upper.data(), static_cast<DWORD>(upper.size()));
    ASSERT_NE(upper, service.Name());

    // The display is kept as installed, so only the name's case differs.
    ServiceList backup = BackupOf(Apply({SERVICE_CONFIG{upper, service.Display(), kActionStop, 1}}));
    EXPECT_EQ(service.State(), static_cast<DWORD>(SERVICE_STOPPED));
    ASSERT_EQ(backup.size(), 1u);
}

// An entry that repeats an earlier one is not carried out again until a
// service has changed its state; after that it is.
TEST_F(ServicesPluginTest, ARepeatedEntryIsCarriedOutAgainOnceAServiceChanged) {
    InstalledService service;
    ASSERT_TRUE(service.Start());

    // Stop, start, start, stop: the second start adds no backup. The three entries that change the
    // state are each backed up as their opposite, in order, and the service ends stopped.
    ServiceList backup = BackupOf(Apply({Entry(service, kActionStop), Entry(service, kActionStart),
                                         Entry(service, kActionStart), Entry(service, kActionStop)}));
    EXPECT_EQ(service.State(), static_cast<DWORD>(SERVICE_STOPPED));
    ASSERT_EQ(backup.size(), 3u);
    ExpectEntry(backup[0], service, kActionStart);
    ExpectEntry(backup[1], service, kActionStop);
    ExpectEntry(backup[2], service, kActionStart);
}

TEST_F(ServicesPluginTest, ConfigurationWithoutServicesListDoesNothing) {
    InstalledService service;
    ASSERT_TRUE(service.Start());
    // Service elements without a services list, or text that is not XML at all, are not applied
    // and give no result.
    EXPECT_FALSE(plugin.ApplyConfig(L"<plugin><service><name>" + service.Name() +
                                    L"</name><state>0</state><enabled>1</enabled></service></plugin>"));
    EXPECT_FALSE(plugin.ApplyConfig(L"not a configuration"));
    EXPECT_EQ(service.State(), static_cast<DWORD>(SERVICE_RUNNING));
}

// Detect lists the installed services, each enabled, with state 1 when running and 0 otherwise; a
// paused service counts as 0.
TEST_F(ServicesPluginTest, DetectListsEveryServiceEnabledWithItsRunningState) {
    InstalledService running, stopped, paused;
    ASSERT_TRUE(running.Start());
    ASSERT_TRUE(paused.Start());
    ASSERT_TRUE(paused.Pause());

    std::optional<std::wstring> detected = plugin.DetectConfig();
    ServiceList services = Read(detected);
    // At least the three test services; other installed services appear as well.
    ASSERT_GE(services.size(), 3u);
    auto find = [&](const InstalledService& service) {
        for (const SERVICE_CONFIG& entry : services)
            if (entry.name == service.Name()) return entry;
        // An entry named "(missing)" makes the checks below fail with a readable name when a
        // service is not listed.
        return SERVICE_CONFIG{L"(missing)", L"", 0, 0};
    };
    ExpectEntry(find(running), running, 1);
    ExpectEntry(find(stopped), stopped, 0);
    ExpectEntry(find(paused), paused, 0);
    for (const SERVICE_CONFIG& entry : services) {
        EXPECT_FALSE(entry.name.empty());
        EXPECT_TRUE(entry.state == 0 || entry.state == 1) << entry.name;
        EXPECT_EQ(entry.enabled, 1) << entry.name;
    }
    // The detected list became the settings.
    EXPECT_EQ(plugin.GetConfig(), detected);
}

TEST_F(ServicesPluginTest, SettingsGoInAndOutThroughTheExports) {
    // The "&" in a display checks that escaping round-trips through the exports.
    ServiceList entries{{L"a", L"A & B", kActionRestart, 0}, {L"b", L"B", kActionStop, 1}};
    ASSERT_TRUE(plugin.SetConfig(WriteSettingsXml(entries)));
    EXPECT_EQ(plugin.GetConfig(), WriteSettingsXml(entries));
    // A text without a services list is refused and leaves the settings as an empty list instead
    // of the previous entries.
    EXPECT_FALSE(plugin.SetConfig(L"<plugin/>"));
    EXPECT_EQ(plugin.GetConfig(), WriteSettingsXml({}));
    // Without a parent window no page is created.
    EXPECT_EQ(plugin.CreateConfigWindow(nullptr, WriteSettingsXml(entries)), nullptr);
}

// Disabled entries are left out of the summary. Display texts are HTML-escaped, and each action is
// shown as the state it leads to.
TEST_F(ServicesPluginTest, SummaryShowsEachEnabledEntryWithItsActionEscaped) {
    ServiceList entries{{L"a", L"Web <server> & co", kActionStart, 1},
                        {L"b", L"Spooler", kActionStop, 1},
                        {L"c", L"Updates", kActionRestart, 1},
                        {L"d", L"Left out", kActionStart, 0}};
    EXPECT_EQ(plugin.GetConfigInfo(WriteSettingsXml(entries), vx::kLanguageEnglish),
              L"<table cellspacing=\"0\" cellspacing=\"0\">"
              L"<tr><th>System Service</th><th>State</th></tr>"
              L"<tr><td>Web &lt;server&gt; &amp; co</td><td>Started</td></tr>"
              L"<tr><td>Spooler</td><td>Stopped</td></tr>"
              L"<tr><td>Updates</td><td>Restarted</td></tr>"
              L"</table>");
    // The Russian summary translates the headings and the state.
    EXPECT_EQ(plugin.GetConfigInfo(WriteSettingsXml({entries[2]}), vx::kLanguageRussian),
              L"<table cellspacing=\"0\" cellspacing=\"0\">"
              L"<tr><th>Системная служба</th><th>Состояние</th></tr>"
              L"<tr><td>Updates</td><td>Перезапущена</td></tr>"
              L"</table>");
}

// An empty list gives a one-line notice, and a text without a services list gives no summary at
// all.
TEST_F(ServicesPluginTest, SummaryOfAnEmptyListSaysSoAndOfNoListIsNull) {
    EXPECT_EQ(plugin.GetConfigInfo(WriteSettingsXml({}), vx::kLanguageEnglish),
              L"<div>No services are started or stopped</div>");
    EXPECT_FALSE(plugin.GetConfigInfo(L"<plugin/>", vx::kLanguageEnglish));
}

}  // namespace
}  // namespace vx::testing
