// The built default applications plug-in through its exports, on clients
// registered for the test: detection of the machine's defaults, the switch
// through the association interface (Windows Vista and later, which Wine
// reports by default) and through the clients' reinstall commands (older
// systems, in a program that Wine tells it runs on Windows XP), and the
// backups that switch back.
#include <gtest/gtest.h>
#include <objbase.h>

#include <optional>
#include <string>
#include <vector>

#include "default_app_fixture.h"
#include "fake_association.h"
#include "plugin_library.h"
#include "shown_messages.h"
#include "config_store_text.h"
#include "windows_version_run.h"

namespace vx::testing {
namespace {

using Values = CConfigStore::ValueMap;

constexpr wchar_t kWebA[] = L"Veltrix Web A";
constexpr wchar_t kWebB[] = L"Veltrix Web <B> & Co";
constexpr wchar_t kWebWithoutReinstall[] = L"Veltrix Web Without Reinstall";
constexpr wchar_t kMail[] = L"Veltrix Mail";

std::wstring Config(const std::wstring& browserChange, const std::wstring& browser, const std::wstring& emailChange,
                    const std::wstring& email) {
    return ConfigXml({{L"browser/change", browserChange},
                           {L"browser/app", browser},
                           {L"email/change", emailChange},
                           {L"email/app", email}});
}

class DefaultAppPluginTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(plugin.Loaded()) << plugin.LoadError();
        ASSERT_TRUE(SUCCEEDED(::CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED)));
        clients.Add(ClientKind::kBrowser, L"VxTestWebA", kWebA, L"\"C:\\Web A\\web.exe\" %1",
                    recorders.CommandFor(ClientKind::kBrowser, L"VxTestWebA"));
        clients.Add(ClientKind::kBrowser, L"VxTestWebB", kWebB, L"C:\\Web B\\web.exe",
                    recorders.CommandFor(ClientKind::kBrowser, L"VxTestWebB"));
        clients.Add(ClientKind::kBrowser, L"VxTestWebNoReinstall", kWebWithoutReinstall, L"C:\\Web C\\web.exe", L"");
        clients.Add(ClientKind::kMail, L"VxTestMail", kMail, L"C:\\Mail\\mail.exe",
                    recorders.CommandFor(ClientKind::kMail, L"VxTestMail"));
        TestClients::SetDefault(ClientKind::kBrowser, L"VxTestWebB");
        TestClients::SetDefault(ClientKind::kMail, L"");
    }
    void TearDown() override { ::CoUninitialize(); }

    // The detected defaults as browser and mail client names ("-": none).
    std::pair<std::wstring, std::wstring> DetectedDefaults() const {
        Values detected = ValuesOf(plugin.DetectConfig());
        auto name = [&](const wchar_t* change, const wchar_t* app) {
            return detected.count(change) ? detected.at(app) : std::wstring(L"-");
        };
        return {name(L"browser/change", L"browser/app"), name(L"email/change", L"email/app")};
    }

    TestClients clients;
    ReinstallRecorders recorders;
    PluginLibrary plugin{BuiltPluginPath()};
};

// The machine's defaults count, and only clients this plug-in can switch to.
TEST_F(DefaultAppPluginTest, DetectReportsTheMachinesDefaultClients) {
    TestClients::SetDefault(ClientKind::kMail, L"VxTestMail");
    std::optional<std::wstring> detected = plugin.DetectConfig();
    EXPECT_EQ(
        ValuesOf(detected),
        (Values{{L"browser/change", L"1"}, {L"browser/app", kWebB}, {L"email/change", L"1"}, {L"email/app", kMail}}));
    EXPECT_EQ(plugin.GetConfig(), detected);

    TestClients::SetDefault(ClientKind::kBrowser, L"VxTestWebNoReinstall");
    TestClients::SetDefault(ClientKind::kMail, L"VxTestNoSuchMail");
    detected = plugin.DetectConfig();
    ASSERT_TRUE(detected);
    EXPECT_TRUE(ValuesOf(detected).empty()) << *detected;
}

TEST_F(DefaultAppPluginTest, ApplyHandsTheStoredNamesToTheAssociationInterfaceAndBacksUpTheDefaults) {
    AssociationFake association;
    ASSERT_TRUE(association.Registered());
    TestClients::SetDefault(ClientKind::kMail, L"VxTestMail");
    std::optional<std::wstring> result = plugin.ApplyConfig(Config(L"1", kWebA, L"1", L"Any Mail Name"));
    ASSERT_TRUE(result);
    EXPECT_EQ(association.Calls(), (std::vector<std::wstring>{kWebA, L"Any Mail Name"}));
    EXPECT_NE(result->find(L"<errors></errors>"), std::wstring::npos) << *result;
    std::wstring backup = BackupOf(result);
    EXPECT_EQ(
        ValuesOf(backup),
        (Values{{L"browser/change", L"1"}, {L"browser/app", kWebB}, {L"email/change", L"1"}, {L"email/app", kMail}}));
    EXPECT_TRUE(recorders.RunsOf(recorders.Folder().File(L"recorders\\VxTestWebA.exe")).empty());

    ASSERT_TRUE(plugin.ApplyConfig(backup));
    EXPECT_EQ(association.Calls(), (std::vector<std::wstring>{kWebA, L"Any Mail Name", kWebB, kMail}));
}

// A client named with no default before it: the backup names none, and
// restoring it switches nothing.
TEST_F(DefaultAppPluginTest, WithoutADefaultBeforeTheBackupSwitchesNothingBack) {
    AssociationFake association;
    std::optional<std::wstring> result = plugin.ApplyConfig(Config(L"0", kWebA, L"1", kMail));
    std::wstring backup = BackupOf(result);
    EXPECT_EQ(ValuesOf(backup), (Values{{L"email/change", L"1"}, {L"email/app", L""}}));
    EXPECT_FALSE(plugin.ApplyConfig(backup));
    EXPECT_EQ(association.Calls(), std::vector<std::wstring>{kMail});
}

TEST_F(DefaultAppPluginTest, AnApplyThatAsksForNothingGivesNoText) {
    AssociationFake association;
    for (const std::wstring& config :
         {Config(L"0", kWebA, L"0", kMail), Config(L"1", L"", L"1", L""), std::wstring(L"<plugin/>"), std::wstring()})
        EXPECT_FALSE(plugin.ApplyConfig(config)) << std::string(config.begin(), config.end());
    EXPECT_TRUE(association.Calls().empty());
}

// Wine's own association class refuses the call: the result says so and
// backs up nothing, since nothing changed.
TEST_F(DefaultAppPluginTest, ARefusedSwitchIsReportedAndBacksUpNothing) {
    ASSERT_TRUE(plugin.GetInfo(0));
    std::optional<std::wstring> result = plugin.ApplyConfig(Config(L"1", kWebB, L"1", kMail));
    ASSERT_TRUE(result);
    EXPECT_EQ(ShownMessages(*result, MessageList::kErrors, BuiltPluginPath()),
              (std::vector<std::wstring>{
                  L"The browser \"Veltrix Web <B> & Co\" is not registered or could not be made the default browser",
                  L"The e-mail client \"Veltrix Mail\" is not registered or could not be made the default e-mail client"}))
        << *result;
    EXPECT_TRUE(ValuesOf(BackupOf(result)).empty()) << *result;
}

TEST_F(DefaultAppPluginTest, SummaryShowsBothClientsEscaped) {
    std::optional<std::wstring> summary = plugin.GetConfigInfo(Config(L"0", kWebB, L"1", L"\"Quoted\" Mail"));
    EXPECT_EQ(summary,
              L"<table cellspacing=\"0\" cellspacing=\"0\">"
              L"<tr><td><b>Default browser</b></td><td>Veltrix Web &lt;B&gt; &amp; Co</td></tr>"
              L"<tr><td><b>Default e-mail client</b></td><td>&quot;Quoted&quot; Mail</td></tr></table>");
    summary = plugin.GetConfigInfo(L"", 1049);
    ASSERT_TRUE(summary);
    EXPECT_EQ(summary->find(L"<b>Обозреватель по умолчанию</b>"), std::wstring::npos)
        << "no label without a value: " << *summary;
}

// The legacy switch runs in a program of its own that Wine tells it runs
// on Windows XP (HKCU\Software\Wine\AppDefaults\<program>\Version).
class LegacyDefaultAppTest : public DefaultAppPluginTest {
protected:
    // The apply result of the configuration; none when there was none.
    std::optional<std::wstring> ApplyOnWindowsXp(const std::wstring& config) {
        const std::wstring configFile = recorders.Folder().File(L"config.xml");
        const std::wstring resultFile = recorders.Folder().File(L"result.xml");
        if (!WriteBytes(configFile, Utf16Bytes(config))) return std::nullopt;
        std::optional<DWORD> code = RunUnderWindowsVersion(
            WindowsPathOfBuilt(VX_APPLY_PROBE_FILE),
            L"\"" + BuiltPluginPath() + L"\" \"" + configFile + L"\" \"" + resultFile + L"\"", L"winxp");
        EXPECT_TRUE(code && *code < 2) << "the apply program failed";
        if (code != 0u) return std::nullopt;
        std::string bytes = ReadBytes(resultFile);
        return std::wstring(reinterpret_cast<const wchar_t*>(bytes.data()), bytes.size() / sizeof(wchar_t));
    }
    std::vector<std::wstring> RunsOf(const wchar_t* keyName) const {
        return ReinstallRecorders::RunsOf(recorders.Folder().File(std::wstring(L"recorders\\") + keyName + L".exe"));
    }

    UserAssociations userAssociations;
};

TEST_F(LegacyDefaultAppTest, ApplyClearsTheUsersChoiceRunsTheReinstallCommandsAndRestores) {
    AssociationFake association;
    ASSERT_EQ(UserAssociations::Remaining().size(), 10u);
    std::optional<std::wstring> result = ApplyOnWindowsXp(Config(L"1", L"veltrix web a", L"1", kMail));
    ASSERT_TRUE(result);
    ASSERT_TRUE(recorders.WaitForRuns(2));
    EXPECT_EQ(RunsOf(L"VxTestWebA").size(), 1u);
    EXPECT_EQ(RunsOf(L"VxTestMail").size(), 1u);
    EXPECT_TRUE(RunsOf(L"VxTestWebB").empty());
    EXPECT_EQ(UserAssociations::Remaining(), UserAssociations::Untouchable());
    EXPECT_TRUE(association.Calls().empty()) << "no association interface on Windows XP";
    EXPECT_EQ(DetectedDefaults(), std::make_pair(std::wstring(kWebA), std::wstring(kMail)));
    EXPECT_NE(result->find(L"<errors></errors>"), std::wstring::npos) << *result;
    std::wstring backup = BackupOf(result);
    EXPECT_EQ(
        ValuesOf(backup),
        (Values{{L"browser/change", L"1"}, {L"browser/app", kWebB}, {L"email/change", L"1"}, {L"email/app", L""}}));

    ASSERT_TRUE(ApplyOnWindowsXp(backup));
    ASSERT_TRUE(recorders.WaitForRuns(1));
    EXPECT_EQ(RunsOf(L"VxTestWebB").size(), 1u);
    EXPECT_EQ(DetectedDefaults(), std::make_pair(std::wstring(kWebB), std::wstring(kMail)));
}

// Only a listed client's own reinstall command is ever run.
TEST_F(LegacyDefaultAppTest, AClientWithoutAReinstallCommandIsNoneToSwitchTo) {
    ASSERT_TRUE(plugin.GetInfo(0));
    std::optional<std::wstring> result = ApplyOnWindowsXp(Config(L"1", kWebWithoutReinstall, L"0", L""));
    ASSERT_TRUE(result);
    EXPECT_EQ(ShownMessages(*result, MessageList::kErrors, BuiltPluginPath(), 1049),
              std::vector<std::wstring>{L"Обозреватель «Veltrix Web Without Reinstall» не зарегистрирован или не может "
                                        L"быть назначен обозревателем по умолчанию"})
        << *result;
    EXPECT_TRUE(ValuesOf(BackupOf(result)).empty());
    for (const wchar_t* client : {L"VxTestWebA", L"VxTestWebB", L"VxTestMail"}) EXPECT_TRUE(RunsOf(client).empty());
    EXPECT_EQ(UserAssociations::Remaining().size(), 10u) << "the user's choice stays";
}

}  // namespace
}  // namespace vx::testing
