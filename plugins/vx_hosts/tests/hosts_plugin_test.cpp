// The hosts plug-in driven through its exports, working on a hosts file of the
// test's own (the fixture build of the library).
#include <windows.h>

#include <gtest/gtest.h>

#include "hosts_settings.h"
#include "plugin_library.h"
#include "temp_dir.h"

namespace vx {
namespace {

using vx::testing::PluginLibrary;
using vx::testing::ReadBytes;
using vx::testing::TempDir;
using vx::testing::WriteBytes;

// Comments, an empty line, entries with aliases and a trailing comment, an
// IPv6 line, a disabled entry and a comment that reads like one.
constexpr char kSampleFile[] =
    "# Copyright (c) sample hosts file\r\n"
    "#\r\n"
    "# One entry a line: the address, then the host names.\r\n"
    "\r\n"
    "127.0.0.1       localhost\r\n"
    "10.0.0.5\tbuild build.corp   # the build server\r\n"
    "::1             localhost\r\n"
    "#1.2.3.4 x\r\n"
    "# 1.2.3.4 y\r\n";

constexpr wchar_t kSampleEntries[] =
    L"<plugin><hosts>"
    L"<host><name>localhost</name><ip>127.0.0.1</ip><enable>1</enable></host>"
    L"<host><name>build build.corp   # the build server</name><ip>10.0.0.5</ip><enable>1</enable></host>"
    L"<host><name>localhost</name><ip>::1</ip><enable>1</enable></host>"
    L"<host><name>x</name><ip>1.2.3.4</ip><enable>0</enable></host>"
    L"</hosts></plugin>";

// What an apply of the sample's own entries writes over it.
constexpr char kSampleRewritten[] =
    "# Copyright (c) sample hosts file\r\n"
    "#\r\n"
    "# One entry a line: the address, then the host names.\r\n"
    "\r\n"
    "127.0.0.1\t\tlocalhost\r\n"
    "10.0.0.5\t\tbuild build.corp   # the build server\r\n"
    "::1\t\tlocalhost\r\n"
    "#1.2.3.4\t\tx\r\n";

std::wstring Profile(const HostList& hosts) { return FormatHostsConfig(hosts); }

const HostList kProfile = {
    {L"intranet intranet.corp # the portal", L"192.168.10.20", 1},
    {L"old-server", L"192.168.10.21", 0},
};

// The configuration that restoring an apply's backup applies.
std::wstring RestoreConfig(const std::wstring& applyResult) {
    size_t start = applyResult.find(L"<backup>");
    size_t end = applyResult.rfind(L"</backup>");
    if (start == std::wstring::npos || end == std::wstring::npos) return {};
    start += 8;
    return L"<plugin>" + applyResult.substr(start, end - start) + L"</plugin>";
}

class HostsPlugin : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(plugin_.Loaded()) << plugin_.LoadError();
        SetEnvironmentVariableW(L"VX_TEST_HOSTS_FILE", hostsFile_.c_str());
    }
    void TearDown() override { SetEnvironmentVariableW(L"VX_TEST_HOSTS_FILE", nullptr); }

    void WriteHosts(std::string_view bytes) { ASSERT_TRUE(WriteBytes(hostsFile_, bytes)); }
    std::string Hosts() const { return ReadBytes(hostsFile_); }

    TempDir dir_;
    std::wstring hostsFile_ = dir_.File(L"hosts");
    PluginLibrary plugin_{vx::testing::WindowsPathOfBuilt(VX_HOSTS_FIXTURE_FILE)};
};

TEST_F(HostsPlugin, DetectsTheEntriesOfTheFile) {
    WriteHosts(kSampleFile);
    EXPECT_EQ(plugin_.DetectConfig(), kSampleEntries);
    EXPECT_EQ(plugin_.GetConfig(), kSampleEntries);
}

TEST_F(HostsPlugin, DetectsNothingWithoutEntries) {
    WriteHosts("# 127.0.0.1 localhost\r\n\r\n127.0.0.1\r\n");
    EXPECT_EQ(plugin_.DetectConfig(), std::nullopt);
    EXPECT_EQ(plugin_.GetConfig(), L"<plugin><hosts></hosts></plugin>");
    DeleteFileW(hostsFile_.c_str());
    EXPECT_EQ(plugin_.DetectConfig(), std::nullopt);
}

TEST_F(HostsPlugin, ApplyKeepsTheCommentBlockAndReplacesTheRest) {
    WriteHosts(kSampleFile);
    std::optional<std::wstring> result = plugin_.ApplyConfig(Profile(kProfile));
    ASSERT_TRUE(result);
    EXPECT_EQ(Hosts(),
              "# Copyright (c) sample hosts file\r\n"
              "#\r\n"
              "# One entry a line: the address, then the host names.\r\n"
              "\r\n"
              "192.168.10.20\t\tintranet intranet.corp # the portal\r\n"
              "#192.168.10.21\t\told-server\r\n");
    EXPECT_EQ(*result,
              L"<plugin>\r\n<errors></errors>\r\n<warnings></warnings>\r\n<backup><hosts>"
              L"<host><name>localhost</name><ip>127.0.0.1</ip><enable>1</enable></host>"
              L"<host><name>build build.corp   # the build server</name><ip>10.0.0.5</ip><enable>1</enable></host>"
              L"<host><name>localhost</name><ip>::1</ip><enable>1</enable></host>"
              L"<host><name>x</name><ip>1.2.3.4</ip><enable>0</enable></host>"
              L"</hosts></backup></plugin>");
}

TEST_F(HostsPlugin, AliasesAndTrailingCommentsSurviveAndApplyingTwiceChangesNothing) {
    WriteHosts(kSampleFile);
    std::wstring detected = plugin_.DetectConfig().value_or(L"");
    ASSERT_TRUE(plugin_.ApplyConfig(detected));
    EXPECT_EQ(Hosts(), kSampleRewritten);
    EXPECT_EQ(plugin_.DetectConfig(), detected);
    ASSERT_TRUE(plugin_.ApplyConfig(detected));
    EXPECT_EQ(Hosts(), kSampleRewritten);
}

TEST_F(HostsPlugin, ApplyingTheBackupRestoresTheFile) {
    WriteHosts(kSampleRewritten);
    std::optional<std::wstring> result = plugin_.ApplyConfig(Profile(kProfile));
    ASSERT_TRUE(result);
    ASSERT_TRUE(plugin_.ApplyConfig(RestoreConfig(*result)));
    EXPECT_EQ(Hosts(), kSampleRewritten);

    // Lines the plug-in does not keep (the comment below the block) aside, the
    // sample comes back with all its entries.
    WriteHosts(kSampleFile);
    result = plugin_.ApplyConfig(Profile(kProfile));
    ASSERT_TRUE(result);
    ASSERT_TRUE(plugin_.ApplyConfig(RestoreConfig(*result)));
    EXPECT_EQ(Hosts(), kSampleRewritten);
    EXPECT_EQ(plugin_.DetectConfig(), kSampleEntries);
}

// A line of any length is one entry: its end is neither cut off nor read as a
// line of its own.
TEST_F(HostsPlugin, ALongLineStaysOneEntry) {
    std::string names;
    for (int i = 0; i < 150; ++i) names += " alias" + std::to_string(i) + ".corp 10.0.0.9";
    const std::string file = "10.0.0.8\t\tserver" + names + "\r\n";
    ASSERT_GT(file.size(), 3000u);
    WriteHosts(file);
    std::optional<std::wstring> detected = plugin_.DetectConfig();
    ASSERT_TRUE(detected);
    EXPECT_EQ(detected->find(L"<host>", detected->find(L"<host>") + 1), std::wstring::npos);
    EXPECT_NE(detected->find(L"alias149.corp 10.0.0.9</name>"), std::wstring::npos);
    ASSERT_TRUE(plugin_.ApplyConfig(*detected));
    EXPECT_EQ(Hosts(), file);
}

TEST_F(HostsPlugin, AFileThatCannotBeWrittenLosesNothing) {
    WriteHosts(kSampleFile);
    ASSERT_TRUE(SetFileAttributesW(hostsFile_.c_str(), FILE_ATTRIBUTE_READONLY));
    EXPECT_EQ(plugin_.ApplyConfig(Profile(kProfile)), std::nullopt);
    EXPECT_TRUE(GetFileAttributesW(hostsFile_.c_str()) & FILE_ATTRIBUTE_READONLY);
    ASSERT_TRUE(SetFileAttributesW(hostsFile_.c_str(), FILE_ATTRIBUTE_NORMAL));
    EXPECT_EQ(Hosts(), kSampleFile);

    // Held without sharing for writing: the file does not open for writing.
    HANDLE held = CreateFileW(hostsFile_.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(held, INVALID_HANDLE_VALUE);
    EXPECT_EQ(plugin_.ApplyConfig(Profile(kProfile)), std::nullopt);
    CloseHandle(held);
    EXPECT_EQ(Hosts(), kSampleFile);

    // Held without sharing for deletion: it opens for writing, but cannot be
    // replaced; the old file stays whole.
    held = CreateFileW(hostsFile_.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING, 0,
                       nullptr);
    ASSERT_NE(held, INVALID_HANDLE_VALUE);
    EXPECT_EQ(plugin_.ApplyConfig(Profile(kProfile)), std::nullopt);
    CloseHandle(held);
    EXPECT_EQ(Hosts(), kSampleFile);
    EXPECT_EQ(vx::testing::FindFiles(dir_.Path() + L"*").size(), 1u);
}

TEST_F(HostsPlugin, NothingIsWrittenWithoutAFileOrAHostsList) {
    EXPECT_EQ(plugin_.ApplyConfig(Profile(kProfile)), std::nullopt);
    EXPECT_FALSE(vx::testing::FileExists(hostsFile_));

    WriteHosts(kSampleFile);
    for (const wchar_t* xml : {L"<plugin/>", L"<plugin><host><ip>1.2.3.4</ip></host></plugin>", L"<plugin>"})
        EXPECT_EQ(plugin_.ApplyConfig(xml), std::nullopt) << ::testing::PrintToString(std::wstring(xml));
    EXPECT_EQ(Hosts(), kSampleFile);
}

TEST_F(HostsPlugin, AnEmptyListCountsAsWritten) {
    WriteHosts(kSampleFile);
    std::optional<std::wstring> result = plugin_.ApplyConfig(Profile({}));
    ASSERT_TRUE(result);
    EXPECT_EQ(RestoreConfig(*result), kSampleEntries);
    EXPECT_EQ(Hosts(),
              "# Copyright (c) sample hosts file\r\n"
              "#\r\n"
              "# One entry a line: the address, then the host names.\r\n"
              "\r\n");

    // Without a comment block the file is left empty.
    WriteHosts("127.0.0.1 localhost\r\n");
    result = plugin_.ApplyConfig(Profile({}));
    ASSERT_TRUE(result);
    EXPECT_EQ(Hosts(), "");
    ASSERT_TRUE(plugin_.ApplyConfig(RestoreConfig(*result)));
    EXPECT_EQ(Hosts(), "127.0.0.1\t\tlocalhost\r\n");
}

TEST_F(HostsPlugin, AFileWithoutEntriesBacksUpAsAnEmptyList) {
    WriteHosts("# 127.0.0.1 localhost\r\n");
    std::optional<std::wstring> result = plugin_.ApplyConfig(Profile(kProfile));
    ASSERT_TRUE(result);
    EXPECT_EQ(RestoreConfig(*result), L"<plugin><hosts></hosts></plugin>");
    ASSERT_TRUE(plugin_.ApplyConfig(RestoreConfig(*result)));
    EXPECT_EQ(Hosts(), "# 127.0.0.1 localhost\r\n\r\n");
    EXPECT_EQ(plugin_.DetectConfig(), std::nullopt);
}

TEST_F(HostsPlugin, ProfileEntriesCannotAddLines) {
    WriteHosts("# hosts\r\n");
    HostList injected = {
        {L"bank\r\n6.6.6.6 mail.example", L"10.0.0.1", 1},
        {L"bank", L"10.0.0.2\r\n6.6.6.6", 1},
        {L"bank", L"bank.example", 1},
        {L"kept", L"10.0.0.3", 1},
    };
    ASSERT_TRUE(plugin_.ApplyConfig(Profile(injected)));
    EXPECT_EQ(Hosts(), "# hosts\r\n\r\n10.0.0.3\t\tkept\r\n");
}

TEST_F(HostsPlugin, SummaryListsTheActiveEntries) {
    HostList hosts = {
        {L"intranet <b>portal</b> & co", L"192.168.10.20", 1},
        {L"old-server", L"192.168.10.21", 0},
        {L"localhost", L"::1", 1},
    };
    EXPECT_EQ(plugin_.GetConfigInfo(Profile(hosts)),
              L"<table cellspacing=\"0\" cellspacing=\"0\"><tr><th>Host</th><th>IP Address</th></tr>"
              L"<tr><td>intranet &lt;b&gt;portal&lt;/b&gt; &amp; co</td><td>192.168.10.20</td></tr>"
              L"<tr><td>localhost</td><td>::1</td></tr></table>");
    EXPECT_EQ(plugin_.GetConfigInfo(Profile({{L"old-server", L"192.168.10.21", 0}})),
              L"<table cellspacing=\"0\" cellspacing=\"0\"><tr><th>Host</th><th>IP Address</th></tr></table>");
    EXPECT_EQ(plugin_.GetConfigInfo(Profile({})), L"<center>No hosts entries</center>");
    EXPECT_EQ(plugin_.GetConfigInfo(Profile({}), 1049), L"<center>Записей hosts нет</center>");
    EXPECT_EQ(plugin_.GetConfigInfo(L"<plugin/>"), std::nullopt);
}

// The file's text passes through the system ANSI code page both ways, whatever
// language the plug-in last set for the thread (the service asks for English).
TEST_F(HostsPlugin, LocaleTextOfTheAnsiCodePageSurvivesAnApply) {
    // "Сервер" and "Комментарий" in code page 1251.
    const std::string file =
        "# \xD1\xE5\xF0\xE2\xE5\xF0\r\n"
        "\r\n"
        "10.0.0.7\t\tserver # \xCA\xEE\xEC\xEC\xE5\xED\xF2\xE0\xF0\xE8\xE9\r\n";
    WriteHosts(file);
    ASSERT_TRUE(plugin_.GetInfo(0));
    std::optional<std::wstring> detected = plugin_.DetectConfig();
    ASSERT_TRUE(detected);
    if (GetACP() == 1251) {
        EXPECT_NE(detected->find(L"server # Комментарий"), std::wstring::npos)
            << ::testing::PrintToString(*detected);
    }
    ASSERT_TRUE(plugin_.ApplyConfig(*detected));
    EXPECT_EQ(Hosts(), file);
}

}  // namespace
}  // namespace vx
