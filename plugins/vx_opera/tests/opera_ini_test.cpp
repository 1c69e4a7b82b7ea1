// The ini model of the browser's preference file on its own: files come back
// byte for byte, lookups follow the browser's rules, and changes touch only
// the lines they change.
#include <gtest/gtest.h>

#include <string>

#include "opera_fixture.h"
#include "opera_ini.h"
#include "temp_dir.h"
#include "text/text_encoding.h"

namespace vx::testing {
namespace {

// Builds a model from bytes alone, so the cases test FromBytes and ToBytes without touching a
// file.
CIniFile Parsed(std::string_view bytes) {
    CIniFile ini;
    ini.FromBytes(bytes);
    return ini;
}

// Repeats the alphabet as filler of any length: at i = 26, i % 26 restarts at 'a', so Long(28) is
// "abcdefghijklmnopqrstuvwxyzab".
std::string Long(size_t length) {
    std::string text;
    for (size_t i = 0; i < length; ++i) text += static_cast<char>('a' + i % 26);
    return text;
}

TEST(OperaIni, EveryFileComesBackByteForByte) {
    const struct {
        const char* name;
        std::string bytes;
    } cases[] = {
        {"the browser's own file", RealisticOperaPrefs()},
        {"a preamble with a blank line", "Opera Preferences version 2.1\r\n\r\n; comment\r\n[Proxy]\r\nUse HTTP=1\r\n"},
        {"a lower-case header and blanks around '='", "[proxy]\r\nUse HTTP = 1\r\n   HTTP server=h  \r\n"},
        {"A=b=c and a bare Flag", "[S]\r\nA=b=c\r\nFlag\r\n=\r\n"},
        {"two sections of one name", "[Proxy]\r\nUse HTTP=0\r\n\r\n[Proxy]\r\nHTTP server=h:1\r\n"},
        {"bytes above 127, UTF-8 and not", "[S]\r\nK=\xD0\x9F\xD1\x80\xD0\xB8\r\nL=caf\xE9\r\n\xFF\xFE=\x80\r\n"},
        {"a line of 10,000 characters", "[S]\r\nLong=" + Long(10000) + "\r\nAfter=1\r\n"},
        {"LF alone, blank lines in a section, no last line end", "[S]\n\n\nA=1\n  \n\tB=2"},
        {"mixed line ends and a stray CR", "head\n[S]\r\nA=1\r\r\nB=2\n"},
        {"a header after the byte-order mark", "\xEF\xBB\xBF[Proxy]\r\nUse HTTP=1\r\n"},
        {"no sections at all", "just text\r\nmore"},
        {"an empty file", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case must survive a parse alone, with no change made, including non-UTF-8 bytes, a
        // lone CR, a missing last line end and an empty file.
        EXPECT_TRUE(Parsed(c.bytes).ToBytes() == c.bytes);
    }

    // The same through the file.
    TempDir dir;
    const std::wstring path = dir.File(L"operaprefs.ini");
    const std::string realistic = RealisticOperaPrefs();
    ASSERT_TRUE(WriteBytes(path, realistic));
    CIniFile ini;
    // Read and Write report success as 1. A file that cannot be read gives 0 and leaves both the
    // preamble and the sections empty, as the last two checks show.
    ASSERT_EQ(ini.Read(path), 1);
    ASSERT_EQ(ini.Write(path), 1);
    EXPECT_TRUE(ReadBytes(path) == realistic);
    // The pattern is the folder's path followed directly by '*', so that path carries its own
    // trailing separator. One match means Write left nothing beside operaprefs.ini.
    EXPECT_EQ(FindFiles(dir.Path() + L"*").size(), 1u) << "no temporary file is left";
    EXPECT_EQ(ini.Read(dir.File(L"missing.ini")), 0);
    EXPECT_TRUE(ini.sections.empty() && ini.preamble.empty());
}

TEST(OperaIni, LookupsFollowTheFile) {
    const CIniFile ini = Parsed(
        "preamble=not an entry\r\n"
        "[proxy]\r\n"
        "Use HTTP = 1\r\n"
        "A=b=c\r\n"
        "Flag\r\n"
        "Long=" + Long(10000) + "\r\n"
        "Use FTP= 12abc\r\n"
        "Use WAIS=-3\r\n"
        "Use GOPHER=x\r\n"
        "\r\n"
        "[Other]\r\n"
        "Use HTTPS=1\r\n"
        "[PROXY]\r\n"
        "Use HTTPS=7\r\n"
        "A=second\r\n"
        "Name=\xD0\x9F\xD1\x80\xD0\xB8 caf\xE9\r\n"
        "Latin=caf\xE9\r\n"
        "Ru=\xD0\x9F\xD1\x80\xD0\xB8\r\n");
    // Keys match without regard to case but not with extra blanks: "a" finds "A", while "use http
    // " with a trailing blank finds nothing. "A" gives "b=c", the text after its first '=', from
    // the first Proxy section and not "second" from the last. "Use HTTPS" is found only in the
    // last Proxy section, so the search goes on to later sections of the same name, and [Other] is
    // never read. Text before the first header is not an entry.
    const struct {
        const wchar_t* key;
        bool found;
        std::wstring value;
    } values[] = {
        {L"Use HTTP", true, L"1"},     {L"use http ", false, L""},  {L"a", true, L"b=c"},
        {L"Flag", true, L""},          {L"Long", true, Utf8ToWide(Long(10000))},
        {L"Use HTTPS", true, L"7"},    {L"preamble", false, L""},
        {L"Latin", true, L"caf\u00E9"}, {L"Name", true, L"\xD0\x9F\xD1\x80\xD0\xB8 caf\u00E9"},
        {L"Ru", true, L"При"},
    };
    // A value that is valid UTF-8 is decoded as UTF-8, as Ru shows. Otherwise each byte becomes
    // the code point of the same number, so Name keeps its Cyrillic bytes as separate characters
    // and 0xE9 becomes U+00E9.
    for (const auto& v : values) {
        SCOPED_TRACE(WideToUtf8(v.key));
        // Preset so that a miss is seen to clear the output.
        std::wstring value = L"stale";
        EXPECT_EQ(ini.GetValue(L"[Proxy]", v.key, value), v.found);
        EXPECT_EQ(value, v.value);
    }

    const struct {
        const wchar_t* key;
        bool found;
        int value;
    } numbers[] = {{L"Use FTP", true, 12}, {L"Use WAIS", true, -3}, {L"Use GOPHER", true, 0},
                   {L"Use HTTPS", true, 7}, {L"Use HTTP", true, 1}};
    // GetProxyInt reads [Proxy] and takes the leading number of the value. " 12abc" gives 12 once
    // the blank after '=' is dropped, "-3" keeps its sign, and "x" still counts as found with 0,
    // overwriting the preset 99.
    for (const auto& n : numbers) {
        SCOPED_TRACE(WideToUtf8(n.key));
        int value = 99;
        EXPECT_EQ(ini.GetProxyInt(n.key, value), n.found);
        EXPECT_EQ(value, n.value);
    }
}

TEST(OperaIni, ChangesTouchOnlyTheirLines) {
    const std::string before =
        "Opera Preferences version 2.1\r\n"
        "\r\n"
        "[Proxy]\r\n"
        "  use http=0\r\n"
        "HTTP server\r\n"
        "Same=\xE9t\xE9\r\n"
        "\r\n"
        "[proxy]\r\n"
        "FTP server=f:21\r\n"
        "\r\n"
        "[User Prefs]\n"
        "Home URL=old";
    CIniFile ini = Parsed(before);
    EXPECT_TRUE(ini.SetProxyInt(L"Use HTTP", 1)) << "the key keeps its spelling and indent";
    EXPECT_TRUE(ini.SetValue(L"[Proxy]", L"HTTP server", L"proxy:3128")) << "a bare key gets its '='";
    EXPECT_TRUE(ini.SetValue(L"[Proxy]", L"Same", L"\u00E9t\u00E9")) << "an equal value keeps its bytes";
    EXPECT_TRUE(ini.SetValue(L"[Proxy]", L"FTP server", L"")) << "added to the first section of the name";
    EXPECT_TRUE(ini.SetValue(L"[User Prefs]", L"Home URL", L"https://пример.рф/"));
    EXPECT_TRUE(ini.SetValue(L"[User Prefs]", L"Added", L"1")) << "after a last line without line end";
    EXPECT_TRUE(ini.SetValue(L"[Missing]", L"Key", L"1")) << "a missing section is added at the end";
    EXPECT_TRUE(ini.SetValue(L"[ missing\t]", L"Other", L"2")) << "blanks inside the brackets do not count";
    // "FTP server" exists only in the second section, yet the new entry goes into the first one,
    // after its last entry and above its blank line. The Home URL line had no line end; once
    // rewritten it gets CR LF, as the added key does, although its header ends with LF alone. The
    // new value is written as UTF-8, and "Other" joins the [Missing] header added for "Key".
    EXPECT_EQ(ini.ToBytes(),
              "Opera Preferences version 2.1\r\n"
              "\r\n"
              "[Proxy]\r\n"
              "  use http=1\r\n"
              "HTTP server=proxy:3128\r\n"
              "Same=\xE9t\xE9\r\n"
              "FTP server=\r\n"
              "\r\n"
              "[proxy]\r\n"
              "FTP server=f:21\r\n"
              "\r\n"
              "[User Prefs]\n"
              "Home URL=https://\xD0\xBF\xD1\x80\xD0\xB8\xD0\xBC\xD0\xB5\xD1\x80.\xD1\x80\xD1\x84/\r\n"
              "Added=1\r\n"
              "[Missing]\r\n"
              "Key=1\r\n"
              "Other=2\r\n");
    // RemoveEmptySection drops a section only once all its entries are gone, and it matches the
    // name regardless of case. Afterwards the bytes end as they did before [Missing] was added.
    EXPECT_FALSE(ini.RemoveEmptySection(L"[User Prefs]")) << "a section with entries stays";
    EXPECT_TRUE(ini.RemoveValue(L"[Missing]", L"Key") && ini.RemoveValue(L"[Missing]", L"Other"));
    EXPECT_TRUE(ini.RemoveEmptySection(L"[MISSING]"));
    EXPECT_TRUE(ini.ToBytes().ends_with("\nAdded=1\r\n"));
    std::wstring value;
    // The first section's new empty entry now hides "f:21" in the second section.
    EXPECT_TRUE(ini.GetValue(L"[Proxy]", L"FTP server", value));
    EXPECT_EQ(value, L"");
}

// Blanks around the '=' belong to neither key nor value, and a lone CR ends a
// line as LF and CR LF do: a change finds its line and rewrites its value alone.
TEST(OperaIni, AValueChangesInItsOwnLineHoweverTheLineIsSpelled) {
    const struct {
        const char* name;
        std::string before, after;
    } cases[] = {
        {"blanks around '='", "[User Prefs]\r\nHome URL = x \r\n[Proxy]\r\n",
         "[User Prefs]\r\nHome URL = https://new/ \r\n[Proxy]\r\nUse HTTP=1\r\n"},
        {"tabs around '='", "[User Prefs]\n\tHome URL\t=\tx\n[Proxy]\n\tUse HTTP =  0\n",
         "[User Prefs]\n\tHome URL\t=\thttps://new/\n[Proxy]\n\tUse HTTP =  1\n"},
        {"a lone CR before the next header", "[User Prefs]\rHome URL=x\r[Proxy]\r\nUse HTTP=0\r\n",
         "[User Prefs]\rHome URL=https://new/\r[Proxy]\r\nUse HTTP=1\r\n"},
        {"lone CRs only, the key missing", "[User Prefs]\rOther=1\r[Proxy]\r",
         "[User Prefs]\rOther=1\rHome URL=https://new/\r[Proxy]\rUse HTTP=1\r"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CIniFile ini = Parsed(c.before);
        EXPECT_TRUE(ini.SetValue(L"[User Prefs]", L"Home URL", L"https://new/"));
        EXPECT_TRUE(ini.SetProxyInt(L"Use HTTP", 1)) << "the [Proxy] header is a section of its own";
        EXPECT_EQ(ini.ToBytes(), c.after);
    }
}

TEST(OperaIni, AValueThatWouldBreakTheLineIsRefused) {
    const std::string before = "[Proxy]\r\nHTTP server=h:1\r\n";
    CIniFile ini = Parsed(before);
    // The values hold CR, LF, a tab, the control character 0x01 and DEL. Each is refused whether
    // the key exists or would be new, although tabs around '=' are accepted when a file is read.
    for (const wchar_t* value : {L"h\r\n[Evil]\r\nx=1", L"h\nx=1", L"h\rx", L"tab\there", L"nul\x01", L"del\x7F"}) {
        SCOPED_TRACE(WideToUtf8(value));
        EXPECT_FALSE(ini.SetValue(L"[Proxy]", L"HTTP server", value));
        EXPECT_FALSE(ini.SetValue(L"[Proxy]", L"New key", value));
    }
    EXPECT_EQ(ini.ToBytes(), before);
}

}  // namespace
}  // namespace vx::testing
