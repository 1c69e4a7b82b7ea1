#include <gtest/gtest.h>

#include "engine/command_line.h"
#include "engine/language_table.h"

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
        {L"-apply x\" -B\"", 1, {{L"apply", L"x\""}, {L"B\"", L""}}},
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

TEST(CommandLine, SplitString) {
    std::vector<std::wstring> pieces;
    EXPECT_EQ(SplitString(L"abc", L" -", pieces), 0u);
    EXPECT_EQ(SplitString(L" -a -b", L" -", pieces), 2u);
    EXPECT_EQ(SplitString(L" - -a -", L" -", pieces), 2u);
    EXPECT_EQ(pieces, (std::vector<std::wstring>{L"a", L""}));
    EXPECT_EQ(SplitString(L"word \"x -y\" -a", L" -", pieces), 2u);
    EXPECT_EQ(pieces, (std::vector<std::wstring>{L"word \"x -y\"", L"a"}));
}

TEST(LanguageText, FormatsOnlyTheOneArgument) {
    EXPECT_EQ(FormatLanguageText(L"Applying profile %s...", L"Home"), L"Applying profile Home...");
    EXPECT_EQ(FormatLanguageText(L"%s and %s at 100%% %d %n", L"x"), L"x and %s at 100% %d %n");
    EXPECT_EQ(FormatLanguageText(L"no placeholder", L"x"), L"no placeholder");
}
