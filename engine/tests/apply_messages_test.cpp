// The errors and warnings of an apply, from the plug-ins' results to the
// lines the user reads in his language.
#include <gtest/gtest.h>

#include <windows.h>

#include "engine/apply_messages.h"
#include "xml/xml_reader.h"
#include "file/module_path.h"
#include "host_fixture.h"
#include "engine/language_table.h"
#include "engine/plugin_manager.h"

using namespace vx;
using namespace vx::testing;

namespace vx {
// Compares all four fields, so EXPECT_EQ can compare whole message vectors.
bool operator==(const ApplyMessage& a, const ApplyMessage& b) {
    return a.pid == b.pid && a.error == b.error && a.key == b.key && a.subject == b.subject;
}
// Each wide character is narrowed to char, which is enough to read a failure for the ASCII keys
// used here.
void PrintTo(const ApplyMessage& m, std::ostream* out) {
    *out << std::string(m.pid.begin(), m.pid.end()) << (m.error ? " error " : " warning ")
         << std::string(m.key.begin(), m.key.end()) << " [" << std::string(m.subject.begin(), m.subject.end()) << "]";
}
}  // namespace vx

namespace {

// Two plug-ins' results as the host joins them (each stamped with its pid),
// and a third plug-in that wrote a text of its own.
const std::wstring kJoinedResults =
    L"<plugin>\r\n<errors>PRINTER_NOT_SET\tPrinter &amp; Co\r\nSECOND_KEY</errors>\r\n"
    L"<warnings>HOST_LEFT_OUT\t999.1.1.1 intranet</warnings>\r\n<backup><v>1</v></backup><pid>{A}</pid></plugin>"
    L"<plugin><errors/><warnings>  \r\n </warnings><backup/><pid>{B}</pid></plugin>"
    L"<plugin>\n<errors>A text of its own</errors>\n<warnings></warnings>\n<backup></backup><pid>{C}</pid></plugin>";

// {B} gives nothing: its errors are empty and its warnings only blanks. A line without a TAB has
// an empty subject, &amp; comes back as &, and within a plug-in its errors come before its
// warnings.
const std::vector<ApplyMessage> kJoinedMessages = {
    {L"{A}", true, L"PRINTER_NOT_SET", L"Printer & Co"},
    {L"{A}", true, L"SECOND_KEY", L""},
    {L"{A}", false, L"HOST_LEFT_OUT", L"999.1.1.1 intranet"},
    {L"{C}", true, L"A text of its own", L""},
};

TEST(ApplyMessages, ReadsEachPluginsErrorsAndWarningsInOrder) {
    EXPECT_EQ(ReadApplyResults(kJoinedResults).messages, kJoinedMessages);
    EXPECT_TRUE(HasApplyError(kJoinedMessages));

    // The host writes each result out again to stamp it: lines and TABs survive.
    std::wstring single = L"<plugin>\r\n<errors>KEY\tC:\\a b\r\nOTHER\tx</errors>\r\n<warnings>W</warnings>\r\n"
                          L"<backup></backup></plugin>";
    // The single result has no <pid> of its own; stamping gives it {P}, and every message read
    // back carries it.
    ASSERT_EQ(TagConfigWithPid(single, L"{P}"), 1);
    const std::vector<ApplyMessage> stamped = ReadApplyResults(single).messages;
    EXPECT_EQ(stamped, (std::vector<ApplyMessage>{{L"{P}", true, L"KEY", L"C:\\a b"},
                                                  {L"{P}", true, L"OTHER", L"x"},
                                                  {L"{P}", false, L"W", L""}}));

    // In process a result is read with the pid the plug-in was called by, whatever its own <pid> says,
    // also behind an XML declaration; one that does not parse adds nothing and takes nothing away.
    ApplyResults read;
    // The <pid>{Q}</pid> inside is ignored, and the backup is kept under {P}.
    ReadPluginResult(L"{P}", L"<plugin><errors>KEY</errors><backup><v>1</v></backup><pid>{Q}</pid></plugin>", read);
    // An unclosed result adds no messages, only an entry in unreadResults.
    ReadPluginResult(L"{R}", L"<plugin><errors>", read);
    ReadPluginResult(L"{S}", L"<?xml version=\"1.0\"?>\r\n<plugin><warnings>W\tx</warnings></plugin>", read);
    // A result of blanks alone is neither a message nor an unread result.
    ReadPluginResult(L"{T}", L"  \r\n", read);  // nothing applied
    EXPECT_EQ(read.messages, (std::vector<ApplyMessage>{{L"{P}", true, L"KEY", L""}, {L"{S}", false, L"W", L"x"}}));
    ASSERT_EQ(read.backups.size(), 1u);
    EXPECT_EQ(read.backups[0].pid, L"{P}");
    EXPECT_EQ(read.unreadResults, std::vector<std::wstring>{L"{R}"}) << "told, not dropped";
    // A warning alone is no error, but the unread {R} makes this count as one.
    EXPECT_TRUE(HasApplyError(ApplyResults{{{L"{S}", false, L"W", L""}}, {}, {L"{R}"}}));

    const std::vector<ApplyMessage> warningsOnly =
        ReadApplyResults(L"<plugin><errors></errors><warnings>W</warnings><backup/><pid>{A}</pid></plugin>").messages;
    EXPECT_EQ(warningsOnly.size(), 1u);
    EXPECT_FALSE(HasApplyError(warningsOnly));
    // Empty text, broken XML, a plug-in with only a backup and a root other than plugin all give
    // no messages.
    for (const wchar_t* nothing : {L"", L"not xml <", L"<plugin><backup><v>1</v></backup></plugin>",
                                   L"<other><errors>X</errors></other>"})
        EXPECT_TRUE(ReadApplyResults(nothing).messages.empty()) << ::testing::PrintToString(std::wstring(nothing));
}

// The service reads each plug-in's result once and writes it into its reply
// stamped with the plug-in's pid; one it cannot read is replaced by a
// <plugin> that says so. The reply stays one readable text, and read back it
// gives every other plug-in's messages and backups, and the unread one.
TEST(ApplyResults, TheServiceStampsEachResultAndTellsTheOneItCannotRead) {
    // Each case is a plug-in's raw result and what StampPluginResult makes of it for {P}.
    const struct {
        const char* label;
        const wchar_t* result;
        std::optional<std::wstring> stamped;  // none: cannot be read
    } cases[] = {
        {"its own pid gives way", L"<plugin><errors>E\tx</errors><pid>{Q}</pid><pid>{R}</pid></plugin>",
         L"<plugin>\n\t<errors>E\tx</errors>\n\t<pid>{P}</pid>\n</plugin>\n"},
        {"behind a declaration", L"<?xml version=\"1.0\"?>\r\n<plugin><warnings>W</warnings></plugin>",
         L"<plugin>\n\t<warnings>W</warnings>\n\t<pid>{P}</pid>\n</plugin>\n"},
        {"two elements", L"<plugin><errors>A</errors></plugin><plugin><errors>B</errors></plugin>",
         L"<plugin>\n\t<errors>A</errors>\n\t<pid>{P}</pid>\n</plugin>\n"
         L"<plugin>\n\t<errors>B</errors>\n\t<pid>{P}</pid>\n</plugin>\n"},
        {"nothing applied", L"", L""},
        {"unclosed", L"<plugin><errors>E</errors><backup><v>1</backup></plugin>", std::nullopt},
        {"no plugin element", L"<result>done</result>", std::nullopt},
        {"not XML", L"done", std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        // Stamping writes the element out again indented, drops every <pid> it had and appends one
        // with the given pid; an empty result stays empty rather than unread.
        EXPECT_EQ(StampPluginResult(L"{P}", c.result), c.stamped);
    }

    // The reply is built as the service builds it: three stamped or unread results joined one
    // after another.
    const std::wstring reply = *StampPluginResult(L"{A}", L"<plugin><errors>NOT_DONE\tx</errors><backup><v>a</v></backup></plugin>") +
                               UnreadResultOf(L"{B}") +
                               *StampPluginResult(L"{C}", L"<?xml version=\"1.0\"?><plugin><warnings>W</warnings></plugin>");
    // Several <plugin> elements in a row must still parse as one text.
    ASSERT_TRUE(xml::ParseText(reply)) << "one readable text";
    const ApplyResults read = ReadApplyResults(reply);
    EXPECT_EQ(read.messages, (std::vector<ApplyMessage>{{L"{A}", true, L"NOT_DONE", L"x"}, {L"{C}", false, L"W", L""}}));
    ASSERT_EQ(read.backups.size(), 1u);
    EXPECT_EQ(read.backups[0].pid, L"{A}");
    EXPECT_EQ(read.unreadResults, std::vector<std::wstring>{L"{B}"});
    // Even with no messages and no backups, an unread result alone makes HasApplyError true.
    EXPECT_TRUE(HasApplyError(ApplyResults{{}, {}, read.unreadResults})) << "an unread result counts as an error";
}

TEST(ApplyResults, TheReplacedSettingsMakeTheBlobOfABackupProfile) {
    // Each case is the joined results of an apply and the backup blob expected from them.
    struct Case {
        const wchar_t* label;
        const wchar_t* result;
        const wchar_t* blob;  // none: nothing backed up
    } cases[] = {
        {L"one plug-in, two values",
         L"<plugin><errors/><warnings/><backup><a>1</a><b>2</b></backup><pid>{P1}</pid></plugin>",
         L"<plugins>\n\t<plugin>\n\t\t<pid>{P1}</pid>\n\t\t<enabled>1</enabled>\n\t\t<a>1</a>\n\t\t<b>2</b>\n\t</plugin>\n</plugins>\n"},
        {L"two plug-ins, one without pid",
         L"<plugin><backup><a>1</a></backup><pid>{P1}</pid></plugin>\n<plugin><backup><c/></backup></plugin>"
         L"<plugin><backup><c>&lt;x&gt;</c></backup><pid>{P&amp;2}</pid></plugin>",
         L"<plugins>\n\t<plugin>\n\t\t<pid>{P1}</pid>\n\t\t<enabled>1</enabled>\n\t\t<a>1</a>\n\t</plugin>\n"
         L"\t<plugin>\n\t\t<pid>{P&amp;2}</pid>\n\t\t<enabled>1</enabled>\n\t\t<c>&lt;x&gt;</c>\n\t</plugin>\n</plugins>\n"},
        {L"empty backups", L"<plugin><backup/><pid>{P1}</pid></plugin><plugin><backup>  </backup><pid>{P2}</pid></plugin>", nullptr},
        {L"no backup", L"<plugin><pid>{P1}</pid></plugin>", nullptr},
        {L"nothing parses", L"<plugin><backup>", nullptr},
        {L"empty result", L"", nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(std::wstring(c.label)));
        // A null blob in the table stands for an empty result from BackupBlobOf.
        EXPECT_EQ(BackupBlobOf(ReadApplyResults(c.result).backups), c.blob ? c.blob : L"");
    }
}

// A host with installed plug-ins and a lang folder holding one sub-folder per language id used
// below.
class ApplyMessageTexts : public HostTest {
protected:
    ApplyMessageTexts() : languages(dir.Path() + L"lang\\") {
        for (const wchar_t* folder : {L"lang", L"lang\\1033", L"lang\\1049"}) CreateDirectoryW(dir.File(folder).c_str(), nullptr);
    }
    // Writes lang\<language>\<library>.xml with the given items inside a <language> root.
    void WriteLanguage(const wchar_t* language, const wchar_t* library, const std::string& items) {
        ASSERT_TRUE(WriteBytes(dir.File(L"lang\\") + language + L"\\" + library + L".xml",
                               "<?xml version=\"1.0\" encoding=\"utf-8\"?><language>" + items + "</language>"));
    }
    // The answer a plug-in gives for its info: pid and page name inside a CDATA section; the page
    // name is what prefixes each described line.
    static std::string Info(const std::string& pid, const std::string& pageName) {
        return "<answers><info><![CDATA[<?xml version=\"1.0\"?><plugin><pid>" + pid +
               "</pid><type>{T}</type><name>n</name><config><name>" + pageName +
               "</name></config></plugin>]]></info></answers>";
    }

    std::wstring languages;
};

TEST_F(ApplyMessageTexts, EachMessageIsTheTextOfItsPluginsLanguageFileInTheUsersLanguage) {
    Install(L"printer", Info("{A}", "Printer"));
    Install(L"english", Info("{B}", "Only English"));
    // Both plug-ins must be found before their language files are read.
    ASSERT_EQ(Discover(), 1);
    WriteLanguage(L"1033", L"printer", "<item id=\"PRINTER_NOT_SET\">The printer \"%s\" is missing</item>");
    WriteLanguage(L"1049", L"printer",
                  "<item id=\"PRINTER_NOT_SET\">Принтер «%s» не найден</item><item id=\"NO_INSERT\">Без вставки</item>");
    WriteLanguage(L"1033", L"english", "<item id=\"LEFT_OUT\">Left out: %s, 100%%</item>");

    // no_insert finds NO_INSERT whatever its case; a text without %s gets the subject after a
    // space; an unknown key is shown as key and subject; {B} has no 1049 file, yet its 1033 text
    // is used and %% becomes %; {Z} is not installed, so its pid is the prefix.
    const std::vector<ApplyMessage> messages = {
        {L"{A}", true, L"PRINTER_NOT_SET", L"HP & Co"},
        {L"{A}", true, L"no_insert", L"named"},
        {L"{A}", true, L"UNKNOWN_KEY", L"x"},
        {L"{B}", false, L"LEFT_OUT", L"1.2.3.4"},
        {L"{Z}", true, L"A text of its own", L""},
    };
    EXPECT_EQ(DescribeApplyMessages(messages, host, languages, 1049),
              (std::vector<std::wstring>{L"Printer: Принтер «HP & Co» не найден", L"Printer: Без вставки named",
                                         L"Printer: UNKNOWN_KEY x", L"Only English: Left out: 1.2.3.4, 100%",
                                         L"{Z}: A text of its own"}));
    // The same message in 1033 takes the text from that folder.
    EXPECT_EQ(DescribeApplyMessages({messages[0]}, host, languages, 1033),
              std::vector<std::wstring>{L"Printer: The printer \"HP & Co\" is missing"});
}

// A message is shown whole, however long our own texts with a path make it;
// only a message far longer than the screen shows is cut, after its last
// word, or inside a run without a break where it has none, and the cut never
// halves a character.
TEST_F(ApplyMessageTexts, OnlyAMessageFarLongerThanTheScreenIsCutAndThenAtAWord) {
    Install(L"printer", Info("{A}", "Printer"));
    ASSERT_EQ(Discover(), 1);
    const std::wstring prefix = L"Printer: ";
    // With the prefix counted, room is how many characters of the message fit before the line
    // reaches kShownApplyLineLength.
    const size_t room = kShownApplyLineLength - prefix.size();  // the message's characters on a whole line
    std::wstring words;
    while (words.size() < 2 * kShownApplyLineLength) words += L"word ";
    const std::wstring registry =
        L"The registry key \"HKEY_NOWHERE\\Software\\Veltrix\\Tests\" was not opened: a key path begins with "
        L"HKEY_LOCAL_MACHINE, HKEY_CURRENT_USER, HKEY_USERS or HKEY_CLASSES_ROOT and a backslash.";
    struct Case {
        const char* label;
        std::wstring message;
        std::wstring shown;  // after the plug-in's name
    } const cases[] = {
        {"a long message of ours", registry, registry},
        {"just the length", std::wstring(room, L'a'), std::wstring(room, L'a')},
        {"words", words, words.substr(0, room - 1) + L"\x2026"},  // "... word word" and the ellipsis
        {"words ending at the limit", std::wstring(room - 3, L'b') + L" c d", std::wstring(room - 3, L'b') + L" c\x2026"},
        {"a megabyte without a break", std::wstring(1024 * 1024, L'x'), std::wstring(room - 1, L'x') + L"\x2026"},
        {"a pair at the cut", std::wstring(room - 2, L'y') + L"\xD83D\xDE00tail",
         std::wstring(room - 2, L'y') + L"\x2026"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        const std::vector<std::wstring> lines = DescribeApplyMessages({{L"{A}", true, c.message, L""}}, host, languages, 1033);
        ASSERT_EQ(lines.size(), 1u);
        EXPECT_EQ(lines[0], prefix + c.shown);
        // Whatever the case, the line with its prefix never goes past the limit.
        EXPECT_LE(lines[0].size(), kShownApplyLineLength);
    }
}

TEST(ApplyMessages, TheReportShowsAShortListUnderItsHeading) {
    TempDir dir;
    CreateDirectoryW(dir.File(L"1033").c_str(), nullptr);
    // The language file is named after the running executable, in the 1033 folder of a temporary
    // directory.
    ASSERT_TRUE(WriteBytes(dir.File(L"1033\\") + BaseNameOf(ModuleFileName(nullptr)) + L".xml",
                           "<?xml version=\"1.0\"?><language><item id=\"APPLY_PROBLEMS\">Applied %s, but:</item>"
                           "<item id=\"RESTORE_PROBLEMS\">Restored, but:</item>"
                           "<item id=\"MORE_PROBLEMS\">... and %s more.</item></language>"));
    CLanguageTable language(dir.Path());
    // InitLanguage may change the thread's locale; it is put back afterwards so later tests are
    // unaffected.
    const LCID threadLocale = GetThreadLocale();
    language.InitLanguage(1033, nullptr);
    SetThreadLocale(threadLocale);

    // The heading gets the profile name in place of %s, then a blank line and one bullet per
    // entry, joined by CRLF.
    EXPECT_EQ(FormatApplyReport(L"APPLY_PROBLEMS", L"Home", {L"a: one", L"b: two"}, language),
              L"Applied Home, but:\r\n\r\n\x2022 a: one\r\n\x2022 b: two");
    std::vector<std::wstring> many;
    std::wstring bullets;
    // Twelve entries, of which the first ten are expected as bullets.
    for (int i = 0; i < 12; ++i) {
        many.push_back(L"p: " + std::to_wstring(i));
        if (i < 10) bullets += L"\r\n\x2022 p: " + std::to_wstring(i);
    }
    // Only ten are listed; the remaining two are counted in the MORE_PROBLEMS line, and a heading
    // without %s is shown as it is.
    EXPECT_EQ(FormatApplyReport(L"RESTORE_PROBLEMS", L"Backup", many, language), L"Restored, but:\r\n" + bullets + L"\r\n... and 2 more.");
}

}  // namespace
