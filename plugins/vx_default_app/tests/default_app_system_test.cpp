// The client routines on their own: reading a client from a client key, the
// program path of a command, and how a reinstall command is run.
#include "default_app_system.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <string>

#include "default_app_fixture.h"
#include "default_app_settings.h"
#include "os/reg_key.h"

namespace vx {
namespace {

using testing::ReinstallRecorders;
using vx::win::RegKey;

TEST(ExePathFromCommandTest, CutsAfterTheProgramAndDropsItsQuotes) {
    struct Case {
        const wchar_t* command;
        const wchar_t* path;
    } const cases[] = {
        {L"\"C:\\Program Files\\Web\\web.exe\" -url \"%1\"", L"C:\\Program Files\\Web\\web.exe"},
        {L"C:\\Mail\\MAIL.EXE /compose", L"C:\\Mail\\MAIL.EXE"},
        {L"c:\\x\\Viewer.Exe", L"c:\\x\\Viewer.Exe"},
        {L"\"C:\\Tools\\run.bat\" %1", L"C:\\Tools\\run.bat\" %1"},
        {L"\"rundll32 url.dll\"", L"rundll32 url.dll"},
        {L"\"\"", L""},
        {L"", L""},
    };
    for (const Case& c : cases) EXPECT_EQ(ExePathFromCommand(c.command), c.path) << c.command;
}

class ClientKeyTest : public ::testing::Test {
protected:
    static constexpr wchar_t kClients[] = L"Software\\Veltrix Tests\\Clients";

    void SetUp() override { ASSERT_EQ(clients.Create(HKEY_CURRENT_USER, kClients), ERROR_SUCCESS); }
    void TearDown() override {
        clients.Close();
        ::RegDeleteTreeW(HKEY_CURRENT_USER, L"Software\\Veltrix Tests");
    }
    void AddClients(std::initializer_list<testing::ClientKeyValues> list) {
        for (const testing::ClientKeyValues& client : list) testing::WriteClientKey(clients.Get(), client);
    }

    RegKey clients;
};

TEST_F(ClientKeyTest, AClientNeedsANameAnOpenCommandAndAReinstallCommand) {
    AddClients({{L"Whole", L"Whole Browser", L"", L"whole.exe %1", L"whole.exe /reinstall"},
                {L"NoReinstall", L"No Reinstall", L"", L"noreinstall.exe", L""},
                {L"NoOpen", L"No Open", L"", L"", L"noopen.exe /reinstall"},
                {L"NoName", L"", L"", L"noname.exe", L"noname.exe /reinstall"}});

    CLIENT_INFO client;
    ASSERT_TRUE(ReadClientInfo(clients.Get(), L"Whole", client));
    EXPECT_EQ(client.display_name, L"Whole Browser");
    EXPECT_EQ(client.open_command, L"whole.exe %1");
    EXPECT_EQ(client.reinstall_command, L"whole.exe /reinstall");
    EXPECT_EQ(client.key_name, L"");
    for (const wchar_t* name : {L"NoReinstall", L"NoOpen", L"NoName", L"Missing"})
        EXPECT_FALSE(ReadClientInfo(clients.Get(), name, client)) << name;
}

// A client without a name of its own is read under the name its
// LocalizedString gives, once: a name that leads on again, or back to
// itself, ends the lookup.
TEST_F(ClientKeyTest, ALocalizedNameIsFollowedOnce) {
    AddClients({{L"Target", L"Target Mail", L"", L"target.exe", L"target.exe /reinstall"},
                {L"Alias", L"", L"Target", L"alias.exe", L"alias.exe /reinstall"},
                {L"Loop", L"", L"Loop", L"loop.exe", L"loop.exe /reinstall"},
                {L"PingA", L"", L"PingB", L"a.exe", L"a.exe /r"},
                {L"PingB", L"", L"PingA", L"b.exe", L"b.exe /r"},
                {L"Chain", L"", L"Alias", L"chain.exe", L"chain.exe /r"}});

    CLIENT_INFO client;
    ASSERT_TRUE(ReadClientInfo(clients.Get(), L"Alias", client));
    EXPECT_EQ(client.display_name, L"Target Mail");
    EXPECT_EQ(client.open_command, L"target.exe");
    for (const wchar_t* name : {L"Loop", L"PingA", L"Chain"})
        EXPECT_FALSE(ReadClientInfo(clients.Get(), name, client)) << name;
}

TEST(CommandLineToRunTest, QuotesAnUnquotedProgramPathThatHoldsABlank) {
    ReinstallRecorders recorders;
    const std::wstring program = recorders.Install(L"Web Browser\\setup helper.exe");
    ASSERT_FALSE(program.empty());
    ::SetEnvironmentVariableW(L"VX_TEST_FOLDER", recorders.Folder().Path().c_str());
    const std::wstring folder = recorders.Folder().Path();
    struct Case {
        std::wstring command;
        std::wstring run;
    } const cases[] = {
        {program, L"\"" + program + L"\""},
        {program + L" /reinstall now", L"\"" + program + L"\" /reinstall now"},
        {L"%VX_TEST_FOLDER%Web Browser\\setup helper.exe /r", L"\"" + program + L"\" /r"},
        {L"\"" + program + L"\" /r", L"\"" + program + L"\" /r"},
        {folder + L"Web Browser\\missing one.exe /r", folder + L"Web Browser\\missing one.exe /r"},
        {L"C:\\windows\\notepad.exe /r", L"C:\\windows\\notepad.exe /r"},
        {L"", L""},
    };
    for (const Case& c : cases) EXPECT_EQ(CommandLineToRun(c.command), c.run) << c.command;
}

// Left unquoted, the system would start "...\Web.exe" with the rest as its
// arguments.
TEST(RunCommandHiddenTest, RunsTheRegisteredProgramAndNotOneAtAFrontPartOfItsPath) {
    ReinstallRecorders recorders;
    const std::wstring program = recorders.Install(L"Web Browser\\setup.exe");
    const std::wstring decoy = recorders.Install(L"Web.exe");
    ASSERT_FALSE(program.empty());
    ASSERT_FALSE(decoy.empty());

    ASSERT_TRUE(RunCommandHidden(program + L" /reinstall"));
    ASSERT_TRUE(recorders.WaitForRuns(1));
    EXPECT_EQ(ReinstallRecorders::RunsOf(program), std::vector<std::wstring>{L"\"" + program + L"\" /reinstall"});
    EXPECT_TRUE(ReinstallRecorders::RunsOf(decoy).empty());

    EXPECT_FALSE(RunCommandHidden(recorders.Folder().Path() + L"none.exe"));
}

}  // namespace
}  // namespace vx
