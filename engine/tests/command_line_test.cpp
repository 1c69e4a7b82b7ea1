#include <gtest/gtest.h>
#include <windows.h>

#include <optional>

#include "engine/command_line.h"
#include "engine/language_table.h"
#include "engine/profile_shortcut_file.h"
#include "temp_dir.h"
#include "text/text_encoding.h"

using namespace vx;

TEST(CommandLine, ParsesSwitches) {
    struct Case {
        const wchar_t* text;
        int result;
        std::vector<std::pair<std::wstring, std::wstring>> switches;
    } cases[] = {
        {L"-apply \"Home\"", 1, {{L"apply", L"\"Home\""}}},
        {L"-apply \"Home\" -config \"C:\\p\\configs.xml\"", 1, {{L"apply", L"\"Home\""}, {L"config", L"\"C:\\p\\configs.xml\""}}},
        {L"word -apply x", 1, {{L"word", L""}, {L"apply", L"x"}}},
        {L"-apply a -apply b", 1, {{L"apply", L"b"}}},
        {L"-Apply x", 1, {{L"Apply", L"x"}}},
        {L"-apply \"Home - WiFi\" -config \"D:\\Tools - portable\\configs.xml\"", 1,
         {{L"apply", L"\"Home - WiFi\""}, {L"config", L"\"D:\\Tools - portable\\configs.xml\""}}},
        {L"-apply \"A - -B -\"", 1, {{L"apply", L"\"A - -B -\""}}},
        {L"-apply \"A -B", 1, {{L"apply", L"\"A -B"}}},
        {L"-apply A -B", 1, {{L"apply", L"A"}, {L"B", L""}}},
        {L"-apply x\" -B\"", 1, {{L"apply", L"x\" -B\""}}},  // a quote opens a stretch anywhere in a value
        {L"-apply a\"b -c\" -config x", 1, {{L"apply", L"a\"b -c\""}, {L"config", L"x"}}},
        {L"-apply Q\\\" -config x", 1, {{L"apply", L"Q\\\""}, {L"config", L"x"}}},
        {L"-apply \"Home\\\" -x \\\"y\" -config \"c\"", 1, {{L"apply", L"\"Home\\\" -x \\\"y\""}, {L"config", L"\"c\""}}},
        {L"-apply \"C:\\\\\" -x", 1, {{L"apply", L"\"C:\\\\\""}, {L"x", L""}}},
        {L"-minimized", 1, {{L"minimized", L""}}},
        {L"no switches", 0, {}},
        {L"", 0, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(std::wstring(c.text)));
        CCommandLine line;
        EXPECT_EQ(line.Parse(c.text), c.result);
        EXPECT_EQ(line.GetCount(), c.switches.size());
        for (const auto& [name, value] : c.switches) {
            std::wstring got;
            EXPECT_EQ(line.GetValue(name, got), 1) << "missing " << ::testing::PrintToString(name);
            EXPECT_EQ(got, value);
        }
    }
    EXPECT_EQ(TrimSwitchValue(L"  \" Home \"  "), L"Home");
}

// Every name a profile may have comes back whole from the command line that
// the shortcut writers, the jump list and the service request put it in.
TEST(CommandLine, AQuotedValueIsReadBackExactly) {
    const std::wstring names[] = {
        L"Home",
        L"Home\" -x \"y",
        L"\" Home \"",
        L" Home ",
        L"HOME",
        L"Home - WiFi",
        L"Say \"hi\"",
        L"\"",
        L"",
        L"C:\\dir\\",
        L"a\\\"b",
        L"a\\\\\" -config \"x",
        L"\\\\server\\share",
        L"-apply \"Work\"",
    };
    for (const std::wstring& name : names) {
        const std::wstring line = L"-apply " + QuoteSwitchValue(name) + L" -config \"C:\\p\\configs.xml\"";
        SCOPED_TRACE(::testing::PrintToString(line));
        CCommandLine parsed;
        std::wstring apply, config;
        ASSERT_EQ(parsed.Parse(line), 1);
        EXPECT_EQ(parsed.GetCount(), 2u);
        ASSERT_EQ(parsed.GetValue(L"apply", apply), 1);
        EXPECT_EQ(ReadSwitchValue(apply), name);
        ASSERT_EQ(parsed.GetValue(L"config", config), 1);
        EXPECT_EQ(ReadSwitchValue(config), L"C:\\p\\configs.xml");
    }
    EXPECT_EQ(QuoteSwitchValue(L"Home - WiFi"), L"\"Home - WiFi\"") << "what older versions wrote, too";
    EXPECT_EQ(QuoteSwitchValue(L"C:\\a b\\c.xml"), L"\"C:\\a b\\c.xml\"");
}

// What users type and older versions wrote keeps its meaning.
TEST(CommandLine, AValueThatIsNotOneQuotedTextIsTrimmed) {
    const struct {
        const wchar_t* value;
        const wchar_t* read;
    } cases[] = {
        {L"Home", L"Home"},
        {L"  Home  ", L"Home"},
        {L"\"Home\"", L"Home"},
        {L"\"Home\"  ", L"Home"},
        {L"\"Home", L"Home"},
        {L"\"Say \"hi\"\"", L"Say \"hi"},      // an older shortcut of a name with quotes
        {L"\"a \"b\" c\"", L"a \"b\" c"},
        {L"\"C:\\dir\\\"", L"C:\\dir\\"},  // an older shortcut of a name ending in a backslash
        {L"7", L"7"},
        {L"", L""},
    };
    for (const auto& c : cases) EXPECT_EQ(ReadSwitchValue(c.value), c.read) << ::testing::PrintToString(std::wstring(c.value));
}

// A value typed without quotes around it reads as Windows programs read an
// argument: Q\" is the standard quoting of the name Q" when it holds no blank.
TEST(CommandLine, AnUnquotedValueReadsAsAnArgumentOfAWindowsProgram) {
    const struct {
        const wchar_t* value;
        const wchar_t* read;
    } cases[] = {
        {L"Q\\\"", L"Q\""},
        {L"  Q\\\"  ", L"Q\""},
        {L"a\\\\\\\"b", L"a\\\"b"},             // a\\\"b: a pair of backslashes, then the escaped quote
        {L"Home\" \"WiFi", L"Home WiFi"},        // a quoted stretch inside the value
        {L"a\"b c\"d", L"ab cd"},
        {L"Q\\\\\"x", L"Q\\x"},                // Q\\"x: one backslash, then a stretch left open
        {L"C:\\dir\\", L"C:\\dir\\"},           // backslashes not before a quote stay
        {L"\\\\server\\share", L"\\\\server\\share"},
        {L"Home\"", L"Home"},
        {L"Home WiFi", L"Home WiFi"},
    };
    for (const auto& c : cases) EXPECT_EQ(ReadSwitchValue(c.value), c.read) << ::testing::PrintToString(std::wstring(c.value));
}

TEST(CommandLine, AQuoteLeftOpenIsTold) {
    const struct {
        const wchar_t* text;
        bool open;
    } cases[] = {
        {L"-apply \"Home\"", false},
        {L"-apply \"Home", true},
        {L"-apply \"Say \\\"hi\\\"\"", false},
        {L"-apply \"Say \\\"hi\\\"", true},    // cut before the closing quote
        {L"-apply \"C:\\dir\\\\\"", false},
        {L"-apply \"a \"b\" c\"", false},     // as older versions wrote a name with quotes
        {L"-apply Q\\\"", false},
        {L"", false},
    };
    for (const auto& c : cases) EXPECT_EQ(HasUnclosedQuote(c.text), c.open) << ::testing::PrintToString(std::wstring(c.text));
}

TEST(CommandLine, SplitString) {
    std::vector<std::wstring> pieces;
    EXPECT_EQ(SplitString(L"abc", L" -", pieces), 0u);
    EXPECT_EQ(SplitString(L" -a -b", L" -", pieces), 2u);
    EXPECT_EQ(SplitString(L" - -a -", L" -", pieces), 2u);
    EXPECT_EQ(pieces, (std::vector<std::wstring>{L"a", L""}));
    EXPECT_EQ(SplitString(L"word \"x -y\" -a", L" -", pieces), 2u);
    EXPECT_EQ(pieces, (std::vector<std::wstring>{L"word \"x -y\"", L"a"}));
}

// A shortcut file is read in every form its writer and text editors save
// it; what holds no whole apply line is refused, never read as a shorter name.
TEST(ProfileShortcutFile, ReadsEveryFormTheWriterAndEditorsSaveAndNothingElse) {
    using vx::testing::Utf16Bytes;
    const std::wstring home = L"-apply \"\u0414\u043e\u043c \u2605\"";
    std::string bigEndian;
    for (wchar_t c : home + L"\r\n") bigEndian += {static_cast<char>(c >> 8), static_cast<char>(c & 0xFF)};
    std::wstring ansi;
    ASSERT_TRUE(DecodeBytes(CP_ACP, "-apply \"Caf\xE9\"", ansi, false));
    const std::string olderCut = "-apply \"" + std::string(1023 - 8, 'a');  // older versions cut long names so
    const struct {
        const char* label;
        std::string bytes;
        std::optional<std::wstring> line;  // none: refused
    } cases[] = {
        {"ANSI", "-apply \"Caf\xE9\"", ansi},
        {"UTF-8 with its mark", "\xEF\xBB\xBF" + WideToUtf8(home), home},
        {"UTF-8 without a mark", WideToUtf8(home) + "\r\n", home},
        {"UTF-16 with its mark", "\xFF\xFE" + Utf16Bytes(home + L"\r\n-apply \"x\""), home},
        {"UTF-16 without a mark", Utf16Bytes(home), home},
        {"UTF-16 big-endian with its mark", "\xFE\xFF" + bigEndian, home},
        {"UTF-16 big-endian without a mark", bigEndian, home},
        {"with -config", "-config \"C:\\p\\c.xml\" -apply Home", L"-config \"C:\\p\\c.xml\" -apply Home"},
        {"a long name", "-apply \"" + std::string(5000, 'a') + "\"", L"-apply \"" + std::wstring(5000, L'a') + L"\""},
        {"empty", "", std::nullopt},
        {"only a mark", "\xFF\xFE", std::nullopt},
        {"an empty first line", "\r\n-apply \"Home\"", std::nullopt},
        {"no apply switch", "Home", std::nullopt},
        {"garbage", std::string("MZ\x90\0\x03\0\0\0\x04\0", 10), std::nullopt},
        {"UTF-16 holding a NUL", "\xFF\xFE" + Utf16Bytes(std::wstring(L"-apply \"a\0b\"", 12)), std::nullopt},
        {"a quote left open", "-apply \"Home", std::nullopt},
        {"cut by an older version", olderCut, std::nullopt},
        {"longer than a shortcut", "-apply \"" + std::string(kMaxShortcutBytes, 'a') + "\"", std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        std::wstring line;
        EXPECT_EQ(ReadShortcutLine(c.bytes, line), c.line.has_value());
        if (c.line) {
            EXPECT_EQ(line, *c.line);
        }
    }
}

TEST(LanguageText, FormatsOnlyTheOneArgument) {
    EXPECT_EQ(FormatLanguageText(L"Applying profile %s...", L"Home"), L"Applying profile Home...");
    EXPECT_EQ(FormatLanguageText(L"%s and %s at 100%% %d %n", L"x"), L"x and %s at 100% %d %n");
    EXPECT_EQ(FormatLanguageText(L"no placeholder", L"x"), L"no placeholder");
}
