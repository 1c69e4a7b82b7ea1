// The hosts plug-in driven through its exports, working on a hosts file of the
// test's own (the fixture build of the library).
#include <windows.h>

#include <gtest/gtest.h>

#include "hosts_settings.h"
#include "text/text_encoding.h"
#include "plugin_library.h"
#include "shown_messages.h"
#include "temp_dir.h"

namespace vx {
namespace {

using vx::testing::MessageList;
using vx::testing::PluginLibrary;
using vx::testing::ShownMessages;
using vx::testing::ReadBytes;
using vx::testing::TempDir;
using vx::testing::WriteBytes;
using namespace std::string_literals;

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

std::wstring Profile(const HostList& hosts) { return WriteSettingsXml(hosts); }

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

// The entries of a backup, as configuration XML without the replaced text.
std::wstring BackupEntriesOf(const std::wstring& restoreConfig) {
    HostList hosts;
    if (!ReadSettingsXml(restoreConfig.c_str(), hosts)) return {};
    return WriteSettingsXml(hosts);
}

class HostsPlugin : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(plugin_.Loaded()) << plugin_.LoadError();
        SetEnvironmentVariableW(L"VX_TEST_HOSTS_FILE", hostsFile_.c_str());
    }
    void TearDown() override { SetEnvironmentVariableW(L"VX_TEST_HOSTS_FILE", nullptr); }

    void WriteHosts(std::string_view bytes) { ASSERT_TRUE(WriteBytes(hostsFile_, bytes)); }
    // Applies the sample profile over a hosts file of these bytes and returns
    // the configuration that restores it; empty when the apply returned nothing.
    std::wstring RestoreOf(std::string_view file) {
        WriteHosts(file);
        std::optional<std::wstring> result = plugin_.ApplyConfig(Profile(kProfile));
        EXPECT_TRUE(result);
        return result ? RestoreConfig(*result) : std::wstring();
    }
    std::string Hosts() const { return ReadBytes(hostsFile_); }
    std::vector<std::wstring> Shown(const std::wstring& result, MessageList list, DWORD languageId = 1033) const {
        return ShownMessages(result, list, vx::testing::WindowsPathOfBuilt(VX_HOSTS_FIXTURE_FILE), languageId);
    }
    // An apply that wrote nothing: its result names the file in its one error
    // and carries no backup, so a restore cannot empty the file either.
    void ExpectNotWritten(const std::optional<std::wstring>& result, const std::wstring& error) const {
        ASSERT_TRUE(result) << "the failure is reported";
        EXPECT_EQ(Shown(*result, MessageList::kErrors), std::vector<std::wstring>{error}) << *result;
        EXPECT_EQ(RestoreConfig(*result), L"<plugin></plugin>");
    }
    std::wstring NotWritten() const {
        return L"The hosts file " + hostsFile_ +
               L" could not be changed: it is read-only, another program holds it, or administrator rights are needed.";
    }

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
              L"</hosts><replaced>%0D\n127.0.0.1       localhost%0D\n"
              L"10.0.0.5\tbuild build.corp   # the build server%0D\n::1             localhost%0D\n"
              L"#1.2.3.4 x%0D\n# 1.2.3.4 y%0D\n</replaced></backup></plugin>");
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
    // The comment below the block, the spacing and every other line come back too.
    for (const char* file : {kSampleRewritten, kSampleFile}) {
        ASSERT_TRUE(plugin_.ApplyConfig(RestoreOf(file)));
        EXPECT_EQ(Hosts(), file);
    }
    EXPECT_EQ(plugin_.DetectConfig(), kSampleEntries);

    // A backup whose entries no longer match its text (edited by hand) writes
    // its entries, and so does one without the text (written by an older version).
    std::wstring edited = RestoreOf(kSampleFile);
    edited.replace(edited.find(L"<ip>::1</ip>"), 12, L"<ip>::2</ip>");
    ASSERT_TRUE(plugin_.ApplyConfig(edited));
    std::string expected = kSampleRewritten;
    expected.replace(expected.find("::1"), 3, "::2");
    EXPECT_EQ(Hosts(), expected);
    ASSERT_TRUE(plugin_.ApplyConfig(BackupEntriesOf(RestoreOf(kSampleFile))));
    EXPECT_EQ(Hosts(), kSampleRewritten);
}

// What a careless editor, another tool or a damaged disk leaves in a hosts
// file: the backup holds every entry, and the restore gives the file back
// byte for byte.
TEST_F(HostsPlugin, ApplyAndRestoreGiveBackAnUnusualFileExactly) {
    struct Case {
        const char* label;
        std::string file;
        std::wstring backupEntries;
    };
    const Case cases[] = {
        {"later comments, indented, unreadable and address-only lines",
         "# head\r\n\r\n127.0.0.1 localhost\r\n# a later comment\r\n  10.9.9.9 indented\r\ngarbage\r\n10.0.0.6\r\n"
         "\r\n\t\r\n",
         L"<host><name>localhost</name><ip>127.0.0.1</ip><enable>1</enable></host>"},
        {"a NUL inside an entry", "# head\r\n10.0.0.1 a\0b\r\n10.0.0.2 c\r\n"s,
         L"<host><name>a b</name><ip>10.0.0.1</ip><enable>1</enable></host>"
         L"<host><name>c</name><ip>10.0.0.2</ip><enable>1</enable></host>"},
        {"a CR alone between two entries", "10.0.0.1 a.example\r10.0.0.2 b.example\r\n",
         L"<host><name>a.example</name><ip>10.0.0.1</ip><enable>1</enable></host>"
         L"<host><name>b.example</name><ip>10.0.0.2</ip><enable>1</enable></host>"},
        {"no line end at the end", "# head\r\n10.0.0.1 a",
         L"<host><name>a</name><ip>10.0.0.1</ip><enable>1</enable></host>"},
        {"LF line ends", "# head\n# more\n\n127.0.0.1 localhost\n",
         L"<host><name>localhost</name><ip>127.0.0.1</ip><enable>1</enable></host>"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        WriteHosts(c.file);
        std::optional<std::wstring> result = plugin_.ApplyConfig(Profile(kProfile));
        ASSERT_TRUE(result);
        EXPECT_EQ(result->find(L'\0'), std::wstring::npos);
        EXPECT_EQ(BackupEntriesOf(RestoreConfig(*result)), L"<plugin><hosts>" + c.backupEntries + L"</hosts></plugin>");
        EXPECT_NE(Hosts().find("192.168.10.20\t\tintranet"), std::string::npos);
        ASSERT_TRUE(plugin_.ApplyConfig(RestoreConfig(*result)));
        EXPECT_EQ(Hosts(), c.file);
    }
}

std::string Utf16Be(std::wstring_view text) {
    std::string bytes = vx::testing::Utf16Bytes(text);
    for (size_t i = 0; i + 1 < bytes.size(); i += 2) std::swap(bytes[i], bytes[i + 1]);
    return bytes;
}

// A file in UTF-16 (either byte order) or in UTF-8 with its byte-order mark is
// read as such, its comment block included, and written back the same way; so
// is a UTF-16 file without a mark.
TEST_F(HostsPlugin, AFileWithAByteOrderMarkKeepsItsEncoding) {
    const std::wstring file =
        L"# B\u00fcro \u2013 Caf\u00e9\r\n\r\n127.0.0.1 localhost\r\n10.0.0.7 \u0441\u0435\u0440\u0432\u0435\u0440\r\n";
    const std::wstring applied =
        L"# B\u00fcro \u2013 Caf\u00e9\r\n\r\n"
        L"192.168.10.20\t\tintranet intranet.corp # the portal\r\n#192.168.10.21\t\told-server\r\n";
    struct Case {
        const char* label;
        std::string (*encode)(std::wstring_view);
    };
    const Case cases[] = {
        {"UTF-16LE", [](std::wstring_view text) { return "\xFF\xFE" + vx::testing::Utf16Bytes(text); }},
        {"UTF-16BE", [](std::wstring_view text) { return "\xFE\xFF" + Utf16Be(text); }},
        {"UTF-8", [](std::wstring_view text) { return "\xEF\xBB\xBF" + WideToUtf8(text); }},
        {"UTF-16LE without a mark", [](std::wstring_view text) { return vx::testing::Utf16Bytes(text); }},
        {"UTF-16BE without a mark", [](std::wstring_view text) { return Utf16Be(text); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        WriteHosts(c.encode(file));
        EXPECT_EQ(plugin_.DetectConfig(),
                  L"<plugin><hosts><host><name>localhost</name><ip>127.0.0.1</ip><enable>1</enable></host>"
                  L"<host><name>\u0441\u0435\u0440\u0432\u0435\u0440</name><ip>10.0.0.7</ip><enable>1</enable></host>"
                  L"</hosts></plugin>");
        std::optional<std::wstring> result = plugin_.ApplyConfig(Profile(kProfile));
        ASSERT_TRUE(result);
        EXPECT_EQ(Hosts(), c.encode(applied));
        ASSERT_TRUE(plugin_.ApplyConfig(RestoreConfig(*result)));
        EXPECT_EQ(Hosts(), c.encode(file));
    }

    // Bytes that are not what the mark says are neither read nor rewritten.
    for (const std::string& damaged : {"\xFF\xFE#\0 \0x"s, "\xEF\xBB\xBF# \xC3\x28\r\n10.0.0.1 a\r\n"s}) {
        WriteHosts(damaged);
        EXPECT_EQ(plugin_.DetectConfig(), std::nullopt);
        ExpectNotWritten(plugin_.ApplyConfig(Profile(kProfile)),
                         L"The hosts file " + hostsFile_ + L" could not be read (its text is damaged): it was not changed.");
        EXPECT_EQ(Hosts(), damaged);
    }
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
    ExpectNotWritten(plugin_.ApplyConfig(Profile(kProfile)), NotWritten());
    EXPECT_TRUE(GetFileAttributesW(hostsFile_.c_str()) & FILE_ATTRIBUTE_READONLY);
    ASSERT_TRUE(SetFileAttributesW(hostsFile_.c_str(), FILE_ATTRIBUTE_NORMAL));
    EXPECT_EQ(Hosts(), kSampleFile);

    // Held without sharing for writing: the file does not open for writing.
    HANDLE held = CreateFileW(hostsFile_.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(held, INVALID_HANDLE_VALUE);
    ExpectNotWritten(plugin_.ApplyConfig(Profile(kProfile)), NotWritten());
    CloseHandle(held);
    EXPECT_EQ(Hosts(), kSampleFile);

    // Held without sharing for deletion: it opens for writing, but cannot be
    // replaced; the old file stays whole.
    held = CreateFileW(hostsFile_.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING, 0,
                       nullptr);
    ASSERT_NE(held, INVALID_HANDLE_VALUE);
    ExpectNotWritten(plugin_.ApplyConfig(Profile(kProfile)), NotWritten());
    CloseHandle(held);
    EXPECT_EQ(Hosts(), kSampleFile);
    EXPECT_EQ(vx::testing::FindFiles(dir_.Path() + L"*").size(), 1u);
}

TEST_F(HostsPlugin, NothingIsWrittenWithoutAFileOrAHostsList) {
    ExpectNotWritten(plugin_.ApplyConfig(Profile(kProfile)),
                     L"The hosts file " + hostsFile_ + L" does not exist: it was not changed.");
    EXPECT_FALSE(vx::testing::FileExists(hostsFile_));
    std::optional<std::wstring> result = plugin_.ApplyConfig(Profile(kProfile));
    ASSERT_TRUE(result);
    EXPECT_EQ(Shown(*result, MessageList::kErrors, 1049),
              std::vector<std::wstring>{L"Файла hosts " + hostsFile_ + L" нет: он не изменён."});

    WriteHosts(kSampleFile);
    for (const wchar_t* xml : {L"<plugin/>", L"<plugin><host><ip>1.2.3.4</ip></host></plugin>", L"<plugin>"})
        EXPECT_EQ(plugin_.ApplyConfig(xml), std::nullopt) << ::testing::PrintToString(std::wstring(xml));
    EXPECT_EQ(Hosts(), kSampleFile);
}

TEST_F(HostsPlugin, AnEmptyListCountsAsWritten) {
    WriteHosts(kSampleFile);
    std::optional<std::wstring> result = plugin_.ApplyConfig(Profile({}));
    ASSERT_TRUE(result);
    EXPECT_EQ(BackupEntriesOf(RestoreConfig(*result)), kSampleEntries);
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
    EXPECT_EQ(Hosts(), "127.0.0.1 localhost\r\n");
}

TEST_F(HostsPlugin, AFileWithoutEntriesBacksUpAsAnEmptyList) {
    WriteHosts("# 127.0.0.1 localhost\r\n");
    std::optional<std::wstring> result = plugin_.ApplyConfig(Profile(kProfile));
    ASSERT_TRUE(result);
    EXPECT_EQ(RestoreConfig(*result), L"<plugin><hosts></hosts><replaced></replaced></plugin>");
    ASSERT_TRUE(plugin_.ApplyConfig(RestoreConfig(*result)));
    EXPECT_EQ(Hosts(), "# 127.0.0.1 localhost\r\n");
    EXPECT_EQ(plugin_.DetectConfig(), std::nullopt);
}

// Entries left out are named in the result's warnings, one each: an entry
// without a name would be a line of an address alone.
TEST_F(HostsPlugin, ProfileEntriesCannotAddLines) {
    WriteHosts("# hosts\r\n");
    HostList injected = {
        {L"bank\r\n6.6.6.6 mail.example", L"10.0.0.1", 1},
        {L"bank", L"10.0.0.2\r\n6.6.6.6", 1},
        {L"bank", L"bank.example", 1},
        {L"", L"10.0.0.4", 1},
        {L"  ", L"10.0.0.5", 0},
        {L"kept", L"10.0.0.3", 1},
    };
    std::optional<std::wstring> result = plugin_.ApplyConfig(Profile(injected));
    ASSERT_TRUE(result);
    EXPECT_EQ(Hosts(), "# hosts\r\n\r\n10.0.0.3\t\tkept\r\n");
    const std::wstring leftOut =
        L"Left out of the hosts file (not an IP address, no host name, or a control character in the name): ";
    EXPECT_EQ(Shown(*result, MessageList::kWarnings),
              (std::vector<std::wstring>{leftOut + L"10.0.0.1 bank  6.6.6.6 mail.example",
                                         leftOut + L"10.0.0.2  6.6.6.6 bank", leftOut + L"bank.example bank",
                                         leftOut + L"10.0.0.4", leftOut + L"10.0.0.5"}));
    EXPECT_EQ(Shown(*result, MessageList::kErrors), std::vector<std::wstring>{});
    result = plugin_.ApplyConfig(Profile({{L"kept", L"10.0.0.3", 1}}));
    ASSERT_TRUE(result);
    EXPECT_EQ(Shown(*result, MessageList::kWarnings), std::vector<std::wstring>{});
}

// A profile none of whose entries can be written leaves the user's entries
// where they are, and says why; an empty list still empties the file.
TEST_F(HostsPlugin, AProfileWithNothingToWriteLeavesTheFile) {
    const std::wstring nothing = L"None of the profile's hosts entries can be written, so the hosts file " +
                                 hostsFile_ + L" was left as it is.";
    const std::wstring leftOut =
        L"Left out of the hosts file (not an IP address, no host name, or a control character in the name): ";
    struct Case {
        const char* label;
        HostList hosts;
        std::vector<std::wstring> warnings;
    };
    const Case cases[] = {
        {"an address out of range", {{L"intranet", L"999.1.1.1", 1}}, {leftOut + L"999.1.1.1 intranet"}},
        {"no host name", {{L"", L"10.0.0.1", 1}}, {leftOut + L"10.0.0.1"}},
        {"a disabled entry with a line break", {{L"a\nb", L"10.0.0.1", 0}}, {leftOut + L"10.0.0.1 a b"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        WriteHosts(kSampleFile);
        std::optional<std::wstring> result = plugin_.ApplyConfig(Profile(c.hosts));
        ExpectNotWritten(result, nothing);
        if (result) {
            EXPECT_EQ(Shown(*result, MessageList::kWarnings), c.warnings);
        }
        EXPECT_EQ(Hosts(), kSampleFile);
    }
}

TEST_F(HostsPlugin, SummaryListsTheActiveEntries) {
    HostList hosts = {
        {L"intranet <b>portal</b> & co", L"192.168.10.20", 1},
        {L"old-server", L"192.168.10.21", 0},
        {L"localhost", L"::1", 1},
    };
    EXPECT_EQ(plugin_.GetConfigInfo(Profile(hosts)),
              L"<table cellspacing=\"0\" cellspacing=\"0\"><tr><th>Host</th><th>IP address</th></tr>"
              L"<tr><td>intranet &lt;b&gt;portal&lt;/b&gt; &amp; co</td><td>192.168.10.20</td></tr>"
              L"<tr><td>localhost</td><td>::1</td></tr></table>");
    EXPECT_EQ(plugin_.GetConfigInfo(Profile({{L"old-server", L"192.168.10.21", 0}})),
              L"<table cellspacing=\"0\" cellspacing=\"0\"><tr><th>Host</th><th>IP address</th></tr></table>");
    EXPECT_EQ(plugin_.GetConfigInfo(Profile({})), L"<div>No hosts entries</div>");
    EXPECT_EQ(plugin_.GetConfigInfo(Profile({}), 1049), L"<div>Записей hosts нет</div>");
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
