// The preference file model on files shaped like the browser's: what a line
// parses to, that an untouched file is written back byte for byte, that a
// change rewrites only its own line, and that no value can break out of its
// string literal.
#include <gtest/gtest.h>

#include <string>

#include "ff_fixture.h"
#include "ff_prefs.h"
#include "temp_dir.h"
#include "text/text_encoding.h"

namespace vx::testing {
namespace {

// Sets only kind, name and value, leaving any other field of PREF_ITEM default-initialized. Tests
// use it to format a line or seed a list without reading a file.
PREF_ITEM Pref(int kind, const wchar_t* name, const wchar_t* value) {
    PREF_ITEM item;
    item.kind = kind;
    item.name = name;
    item.value = value;
    return item;
}

// Quotes may be single or double, spaces may surround any token, and a trailing comment or a
// missing semicolon is accepted; escapes are undone in the value. Anything other than exactly one
// well-formed user_pref call comes back as kPrefLine, with an empty name and the whole line as its
// value.
TEST(FirefoxPrefLine, ParsesTheBrowsersLinesAndKeepsEveryOtherLine) {
    struct Case {
        const wchar_t* line;
        int kind;
        const wchar_t* name;
        const wchar_t* value;
    } cases[] = {
        {LR"(user_pref("browser.startup.page", 1);)", kPrefInteger, L"browser.startup.page", L"1"},
        {LR"(user_pref("a.negative", -42);)", kPrefInteger, L"a.negative", L"-42"},
        {LR"(user_pref("network.proxy.share_proxy_settings", TRUE);)", kPrefBoolean,
         L"network.proxy.share_proxy_settings", L"TRUE"},
        {LR"(  user_pref( "spaced" ,false )  ;  // why not)", kPrefBoolean, L"spaced", L"false"},
        {LR"(user_pref("json", "{\"a\":\"b\\\"c\",\"d\":[1,2]}");)", kPrefString, L"json",
         LR"({"a":"b\"c","d":[1,2]})"},
        {LR"(user_pref("path", "C:\\Users\\x\\");)", kPrefString, L"path", LR"(C:\Users\x\)"},
        {LR"(user_pref("paren", "a) b; c");)", kPrefString, L"paren", L"a) b; c"},
        {LR"(user_pref('single', 'it\'s');)", kPrefString, L"single", L"it's"},
        {LR"(user_pref("escapes", "line\nbreak \x41\u0411");)", kPrefString, L"escapes", L"line\nbreak AБ"},
        {L"user_pref(\"utf8\", \"Андрей\");", kPrefString, L"utf8", L"Андрей"},
        {LR"(user_pref("no.semicolon", 3))", kPrefInteger, L"no.semicolon", L"3"},
        // Every other line is kept as it is.
        {LR"(// user_pref("commented.out", 1);)", kPrefLine, L"", LR"(// user_pref("commented.out", 1);)"},
        {LR"(pref("default.pref", 1);)", kPrefLine, L"", LR"(pref("default.pref", 1);)"},
        {LR"(user_pref("unclosed", "value);)", kPrefLine, L"", LR"(user_pref("unclosed", "value);)"},
        {LR"(user_pref("no.value");)", kPrefLine, L"", LR"(user_pref("no.value");)"},
        {LR"(user_pref("bad.escape", "\q");)", kPrefLine, L"", LR"(user_pref("bad.escape", "\q");)"},
        {LR"(user_pref("word", maybe);)", kPrefLine, L"", LR"(user_pref("word", maybe);)"},
        {LR"(user_pref("two", 1); user_pref("three", 2);)", kPrefLine, L"",
         LR"(user_pref("two", 1); user_pref("three", 2);)"},
        {L"", kPrefLine, L"", L""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(WideToUtf8(c.line));
        PREF_ITEM item = ParsePrefLine(c.line);
        EXPECT_EQ(item.kind, c.kind);
        EXPECT_EQ(item.name, c.name);
        EXPECT_EQ(item.value, c.value);
    }
}

// The second value closes its quote and adds a whole call. Getting it back intact as the value of
// one string preference shows that nothing leaves the literal.
TEST(FirefoxPrefLine, AnyStringComesBackFromItsLiteralUnchanged) {
    for (const wchar_t* value :
         {L"", LR"(x"); user_pref("evil", 1); //)", LR"(\)", LR"(\"\\")", L"tab\there", L"Пример", L"a)b"}) {
        PREF_ITEM item = Pref(kPrefString, L"n", value);
        PREF_ITEM parsed = ParsePrefLine(FormatPrefLine(item));
        EXPECT_EQ(parsed.kind, kPrefString) << WideToUtf8(value);
        EXPECT_EQ(parsed.name, L"n");
        EXPECT_EQ(parsed.value, value);
    }
    // Quotes and backslashes are escaped in a string literal, and an integer is written bare.
    EXPECT_EQ(FormatPrefLine(Pref(kPrefString, L"browser.startup.homepage", LR"(a"b\c)")),
              LR"(user_pref("browser.startup.homepage", "a\"b\\c");)");
    EXPECT_EQ(FormatPrefLine(Pref(kPrefInteger, L"p", L"8080")), LR"(user_pref("p", 8080);)");
}

class FirefoxPrefFile : public ::testing::Test {
protected:
    // Every call writes the same prefs.js in this test's folder, replacing whatever an earlier
    // call wrote.
    std::wstring Write(std::string_view bytes) {
        std::wstring path = folder_.File(L"prefs.js");
        EXPECT_TRUE(WriteBytes(path, bytes));
        return path;
    }

    TempDir folder_;
};

TEST_F(FirefoxPrefFile, AnUntouchedFileIsWrittenBackByteForByte) {
    const std::string realistic = RealisticPrefsJs();
    // The variants are: the fixture with its own line ends and with LF, with a mark, without a
    // final line end, mixed line ends, invalid bytes, and empty.
    const std::string variants[] = {
        realistic,
        RealisticPrefsJs("\n"),
        "\xEF\xBB\xBF" + realistic,
        realistic + "user_pref(\"last.line.without.end\", 1);",
        "user_pref(\"mixed\", 1);\nuser_pref(\"ends\", 2);\r\n\r\n\n",
        "\xFF\xFE not UTF-8 \x80\r\nuser_pref(\"after\", \"\xC3\");\r\n",
        "",
    };
    for (const std::string& bytes : variants) {
        const std::wstring path = Write(bytes);
        PrefList prefs;
        ASSERT_EQ(LoadPrefs(prefs, path), 1);
        // A load alone never sets modified, even for an empty file.
        EXPECT_FALSE(prefs.modified);
        ASSERT_EQ(SavePrefs(prefs, path), 1);
        // Comparing with == keeps a failure message to the first 80 bytes instead of the whole
        // fixture.
        EXPECT_TRUE(ReadBytes(path) == bytes) << bytes.substr(0, 80);
    }
}

TEST_F(FirefoxPrefFile, ReadsWholeLongLinesAndUtf8Values) {
    const std::string realistic = RealisticPrefsJs();
    // Without a line this long in the fixture, the test would not exercise long lines.
    ASSERT_GT(LineOf(realistic, "browser.uiCustomization.state").size(), 65534u);
    PrefList prefs;
    ASSERT_EQ(LoadPrefs(prefs, Write(realistic)), 1);
    std::wstring value;
    ASSERT_EQ(GetPrefString(L"browser.uiCustomization.state", prefs, value), 1);
    EXPECT_TRUE(IsJson(value));
    ASSERT_EQ(GetPrefString(Utf8ToWide(kJsonPref), prefs, value), 1);
    EXPECT_TRUE(IsJson(value)) << WideToUtf8(value);
    ASSERT_EQ(GetPrefString(L"browser.download.lastDir", prefs, value), 1);
    EXPECT_EQ(value, L"C:\\Users\\Андрей\\Загрузки");
    // A pref that cannot be parsed and one that is commented out both load as plain lines, so
    // FindPref finds no name for them and returns -1.
    EXPECT_EQ(FindPref(prefs, L"broken.pref"), -1);
    EXPECT_EQ(FindPref(prefs, L"network.proxy.http"), -1) << "a commented-out preference is a comment";
}

// Untouched lines keep their exact bytes, including a.int's double space. New preferences are
// appended in the order they were set, using the file's CR LF.
TEST_F(FirefoxPrefFile, AChangeRewritesItsOwnLineAndNewPreferencesFollowInOrder) {
    const std::wstring path = Write(
        "// header\r\nuser_pref(\"a.int\",  7);\r\nuser_pref(\"b.bool\", TRUE);\r\nuser_pref(\"c.str\", \"x\\\"y\");\r\n"
        "user_pref(\"d.same\", 5);\r\n# kept\r\n");
    PrefList prefs;
    ASSERT_EQ(LoadPrefs(prefs, path), 1);
    // 1 means the name exists. Setting a value equal to the loaded one still leaves modified
    // false.
    EXPECT_EQ(SetPref(prefs, L"d.same", kPrefInteger, L"5"), 1);
    EXPECT_FALSE(prefs.modified) << "the same value changes nothing";
    EXPECT_EQ(SetPrefNumber(0, kPrefBoolean, prefs, L"b.bool"), 1);
    // 0 means the name was new and a line was appended.
    EXPECT_EQ(SetPref(prefs, L"new.one", kPrefString, L"Пример \"q\""), 0);
    EXPECT_EQ(SetPrefNumber(80, kPrefInteger, prefs, L"new.two"), 0);
    // Unlike FindPref, removal matches names in any letter case, and it returns 0 once nothing of
    // the name is left.
    EXPECT_EQ(RemovePref(prefs, L"C.STR"), 1) << "removal ignores the letter case";
    EXPECT_EQ(RemovePref(prefs, L"c.str"), 0);
    EXPECT_TRUE(prefs.modified);
    ASSERT_EQ(SavePrefs(prefs, path), 1);
    EXPECT_EQ(ReadBytes(path),
              "// header\r\nuser_pref(\"a.int\",  7);\r\nuser_pref(\"b.bool\", false);\r\nuser_pref(\"d.same\", 5);\r\n"
              "# kept\r\nuser_pref(\"new.one\", \"\xD0\x9F\xD1\x80\xD0\xB8\xD0\xBC\xD0\xB5\xD1\x80 \\\"q\\\"\");\r\n"
              "user_pref(\"new.two\", 80);\r\n");
}

// Saving ends the old last line with the file's LF before appending, and ends the new line with LF
// too.
TEST_F(FirefoxPrefFile, AppendingAfterALastLineWithoutEndEndsItWithTheFilesLineEnd) {
    const std::wstring path = Write("user_pref(\"a\", 1);\nuser_pref(\"b\", 2);");
    PrefList prefs;
    ASSERT_EQ(LoadPrefs(prefs, path), 1);
    SetPrefNumber(3, kPrefInteger, prefs, L"c");
    ASSERT_EQ(SavePrefs(prefs, path), 1);
    EXPECT_EQ(ReadBytes(path), "user_pref(\"a\", 1);\nuser_pref(\"b\", 2);\nuser_pref(\"c\", 3);\n");
}

// Each value is refused with -1 for both an existing name and a new one. The refused values are
// strings holding CR or LF, integers that are empty, start with '+' or end in letters, and
// booleans other than the lowercase word, even TRUE, which the parser accepts.
TEST_F(FirefoxPrefFile, ValuesAKindCannotHoldAreRefused) {
    PrefList prefs;
    ASSERT_EQ(LoadPrefs(prefs, Write("user_pref(\"home\", \"a\");\r\n")), 1);
    struct Case {
        int kind;
        const wchar_t* value;
    } refused[] = {{kPrefString, L"a\r\nuser_pref(\"evil\", 1);"}, {kPrefString, L"a\nb"}, {kPrefString, L"a\rb"},
                   {kPrefInteger, L"12abc"}, {kPrefInteger, L""}, {kPrefInteger, L"+1"},
                   {kPrefBoolean, L"TRUE"}, {kPrefBoolean, L"1"}};
    for (const Case& c : refused) {
        EXPECT_EQ(SetPref(prefs, L"home", c.kind, c.value), -1) << WideToUtf8(c.value);
        EXPECT_EQ(SetPref(prefs, L"other", c.kind, c.value), -1) << WideToUtf8(c.value);
    }
    // After all refusals nothing was appended and the one loaded item is unchanged.
    EXPECT_FALSE(prefs.modified);
    ASSERT_EQ(prefs.items.size(), 1u);
    EXPECT_EQ(prefs.items[0].value, L"a");
}

TEST_F(FirefoxPrefFile, LookupsTakeTheLastPreferenceOfTheNameOutsideComments) {
    PrefList prefs;
    ASSERT_EQ(LoadPrefs(prefs, Write("// user_pref(\"n\", 9);\nuser_pref(\"n\", 3);\nuser_pref(\"n\", \"12px\");\n"
                                     "user_pref(\"t\", True);\nuser_pref(\"f\", \"FALSE\");\nuser_pref(\"s\", \"abc\");\n"
                                     "/* user_pref(\"n\", 7);\n# user_pref(\"n\", 8); */ user_pref(\"later\", 1);\n")),
              1);
    // Indices follow the file's lines. n's commented copies sit at 0, 6 and 7, so the last live
    // one is at 2. later is at 7, where the block comment closes earlier on the same line.
    EXPECT_EQ(FindPref(prefs, L"n"), 2);
    EXPECT_EQ(FindPref(prefs, L"N"), -1) << "names are matched exactly";
    EXPECT_EQ(FindPref(prefs, L"later"), 7) << "a preference after the comment's end counts";
    struct Case {
        const wchar_t* name;
        int found;
        int value;
    } cases[] = {{L"n", 1, 12}, {L"t", 1, 1}, {L"f", 1, 0}, {L"s", 1, 0}, {L"missing", 0, 0}};
    for (const Case& c : cases) {
        int value = -1;
        EXPECT_EQ(GetPrefInt(value, prefs, c.name), c.found) << WideToUtf8(c.name);
        EXPECT_EQ(value, c.value) << WideToUtf8(c.name);
    }
    std::wstring text = L"x";
    // A missing name also empties the output, replacing the old "x".
    EXPECT_EQ(GetPrefString(L"missing", prefs, text), 0);
    EXPECT_EQ(text, L"");
}

// The browser reads the last line of a name outside comments: that line
// alone changes, its literal alone, and removal takes every line of the name.
TEST_F(FirefoxPrefFile, AChangeEditsTheLineTheBrowserReads) {
    // a appears once in a block comment, twice live (the second with single quotes, odd spaces and
    // trailing comments), and once behind '#'. c's second line lies inside a block comment opened
    // after its first.
    const std::string before =
        "/* old:\r\nuser_pref(\"a\", 1);\r\n*/\r\nuser_pref(\"a\", 2);\r\n"
        "  user_pref( 'a' ,3 ) ; /* mine */ // note\r\n# user_pref(\"a\", 4);\r\nuser_pref(\"b\", 'x');\r\n"
        "user_pref(\"c\", 1); /* an open\r\ncomment user_pref(\"c\", 2);\r\n*/\r\n";
    const std::wstring path = Write(before);
    PrefList prefs;
    ASSERT_EQ(LoadPrefs(prefs, path), 1);
    // Only the literal 3 of the last live a changes, and its spaces and comments stay. b's
    // single-quoted literal is written back double-quoted.
    EXPECT_EQ(SetPrefNumber(9, kPrefInteger, prefs, L"a"), 1);
    EXPECT_EQ(SetPref(prefs, L"b", kPrefString, L"it's"), 1);
    ASSERT_EQ(SavePrefs(prefs, path), 1);
    EXPECT_EQ(ReadBytes(path),
              "/* old:\r\nuser_pref(\"a\", 1);\r\n*/\r\nuser_pref(\"a\", 2);\r\n"
              "  user_pref( 'a' ,9 ) ; /* mine */ // note\r\n# user_pref(\"a\", 4);\r\nuser_pref(\"b\", \"it's\");\r\n"
              "user_pref(\"c\", 1); /* an open\r\ncomment user_pref(\"c\", 2);\r\n*/\r\n");
    int value = 0;
    EXPECT_EQ(GetPrefInt(value, prefs, L"c"), 1);
    EXPECT_EQ(value, 1) << "the line inside the comment is no preference";

    // Both live lines of a are removed, while its copy inside the block comment stays.
    EXPECT_EQ(RemovePref(prefs, L"a"), 1);
    ASSERT_EQ(SavePrefs(prefs, path), 1);
    EXPECT_EQ(ReadBytes(path).find("user_pref(\"a\", 2)"), std::string::npos) << "no older line takes over";
    EXPECT_NE(ReadBytes(path).find("/* old:\r\nuser_pref(\"a\", 1);\r\n*/"), std::string::npos);
}

// A change and an appended line in files of every encoding and line end the
// browser or an editor leaves.
TEST_F(FirefoxPrefFile, NewLinesFollowTheFilesEncodingAndLineEnds) {
    // '|' stands for the line end.
    const std::wstring before = L"// Примечание|user_pref(\"a\", 1);|";
    const std::wstring after = L"// Примечание|user_pref(\"a\", 2);|user_pref(\"new\", \"ü\");|";
    // Expands every '|' into the given line end, so one template yields the text for each case.
    auto withEnds = [](std::wstring_view text, std::wstring_view lineEnd) {
        std::wstring out;
        for (wchar_t c : text) out += c == L'|' ? std::wstring(lineEnd) : std::wstring(1, c);
        return out;
    };
    struct Case {
        const char* what;
        std::string before, after;
    } cases[] = {
        {"CR LF", WideToUtf8(withEnds(before, L"\r\n")), WideToUtf8(withEnds(after, L"\r\n"))},
        {"a lone CR", WideToUtf8(withEnds(before, L"\r")), WideToUtf8(withEnds(after, L"\r"))},
        {"UTF-16 with its mark", "\xFF\xFE" + Utf16(withEnds(before, L"\r\n"), false),
         "\xFF\xFE" + Utf16(withEnds(after, L"\r\n"), false)},
        {"UTF-16 big-endian", "\xFE\xFF" + Utf16(withEnds(before, L"\n"), true),
         "\xFE\xFF" + Utf16(withEnds(after, L"\n"), true)},
        {"UTF-16 without a mark", Utf16(withEnds(before, L"\r\n"), false), Utf16(withEnds(after, L"\r\n"), false)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::wstring path = Write(c.before);
        PrefList prefs;
        ASSERT_EQ(LoadPrefs(prefs, path), 1);
        // Two items, the comment and a, show that a lone CR splits lines and that UTF-16 without a
        // mark is recognized.
        ASSERT_EQ(prefs.items.size(), 2u);
        EXPECT_EQ(FindPref(prefs, L"a"), 1);
        EXPECT_EQ(SetPrefNumber(2, kPrefInteger, prefs, L"a"), 1);
        EXPECT_EQ(SetPref(prefs, L"new", kPrefString, L"ü"), 0);
        ASSERT_EQ(SavePrefs(prefs, path), 1);
        // The changed line and the appended line both keep the file's mark, byte order and line
        // end.
        EXPECT_TRUE(ReadBytes(path) == c.after);
    }
}

TEST_F(FirefoxPrefFile, AFileThatCannotBeReadOrWrittenIsReported) {
    PrefList prefs;
    prefs.items.push_back(Pref(kPrefLine, L"", L"kept"));
    // A failed load returns 0 and keeps the list's items. A save into a folder that does not exist
    // also returns 0.
    EXPECT_EQ(LoadPrefs(prefs, folder_.File(L"missing.js")), 0);
    EXPECT_EQ(prefs.items.size(), 1u) << "the list is left as it was";
    EXPECT_EQ(SavePrefs(prefs, folder_.File(L"no such folder\\prefs.js")), 0);
}

}  // namespace
}  // namespace vx::testing
