/*
 * Tests the hosts text functions as a reader and writer pair. It covers line classes, entry
 * parsing across stray line ends and control characters, the exact header split that an apply and
 * its restore rely on, and formatting with a read-back of the result. ExpectHosts compares entries
 * field by field, so a failure names both the index and the field.
 */
#include "hosts_format.h"

#include <gtest/gtest.h>

#include "hosts_address.h"

namespace vx {
namespace {

using namespace std::string_literals;

void ExpectHosts(const HostList& actual, const HostList& expected) {
    // ASSERT stops the test before the loop can index past the shorter list.
    ASSERT_EQ(actual.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(actual[i].ip, expected[i].ip) << i;
        EXPECT_EQ(actual[i].name, expected[i].name) << i;
        EXPECT_EQ(actual[i].enabled, expected[i].enabled) << i;
    }
}

TEST(HostsFormat, ClassifiesLines) {
    struct Case {
        const wchar_t* line;
        HostsLineKind kind;
    };
    // A "#" directly before an address disables the entry, and a blank or TAB between them makes
    // the line a comment; "10" is not an address, so its line is Other.
    const Case cases[] = {
        {L"127.0.0.1 localhost", HostsLineKind::Entry},
        {L"127.0.0.1", HostsLineKind::Entry},
        {L"::1 localhost", HostsLineKind::Entry},
        {L"fe80::1\tlink", HostsLineKind::Entry},
        {L"#1.2.3.4 x", HostsLineKind::DisabledEntry},
        {L"#::1 x", HostsLineKind::DisabledEntry},
        {L"# 1.2.3.4 y", HostsLineKind::Comment},
        {L"#\t1.2.3.4 y", HostsLineKind::Comment},
        {L"#", HostsLineKind::Comment},
        {L"#comment", HostsLineKind::Comment},
        {L"#2019-2020 notes", HostsLineKind::Comment},
        {L"", HostsLineKind::Other},
        {L" 127.0.0.1 localhost", HostsLineKind::Other},
        {L"\t127.0.0.1 localhost", HostsLineKind::Other},
        {L"localhost 127.0.0.1", HostsLineKind::Other},
        {L"10 ten", HostsLineKind::Other},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ClassifyHostsLine(c.line), c.kind) << ::testing::PrintToString(std::wstring(c.line));
}

TEST(HostsFormat, ReadsEntriesWithAliasesAndTrailingComments) {
    const wchar_t text[] =
        L"# Comment block\r\n"
        L"#\r\n"
        L"\r\n"
        L"127.0.0.1       localhost\r\n"
        L"  10.9.9.9 indented\r\n"
        L"10.0.0.5\tbuild\tbuild.corp  # the build server \r\n"
        L"::1 localhost\r\n"
        L"10.0.0.6\r\n"
        L"#1.2.3.4 x\r\n"
        L"# 1.2.3.4 y\r\n"
        L"192.168.0.1 last-line-without-end";
    ExpectHosts(ParseHostsEntries(text), {
                                             {L"localhost", L"127.0.0.1", 1},
                                             {L"build build.corp  # the build server", L"10.0.0.5", 1},
                                             {L"localhost", L"::1", 1},
                                             {L"x", L"1.2.3.4", 0},
                                             {L"last-line-without-end", L"192.168.0.1", 1},
                                         });
}

// A CR alone ends a line, and a NUL or another control character inside a
// line is a blank: neither merges two entries nor cuts one short.
TEST(HostsFormat, StrayLineEndsAndControlCharactersNeitherMergeNorCutEntries) {
    struct Case {
        const char* label;
        std::wstring text;
        HostList hosts;
    };
    // With "NUL alone", the NUL turns into a blank that is trimmed away, which leaves an address
    // without a name and so no entry.
    const Case cases[] = {
        {"lone CR", L"10.0.0.1 a.example\r10.0.0.2 b.example\r\n",
         {{L"a.example", L"10.0.0.1", 1}, {L"b.example", L"10.0.0.2", 1}}},
        {"lone CR before a disabled entry", L"10.0.0.1 a\r#10.0.0.2 b",
         {{L"a", L"10.0.0.1", 1}, {L"b", L"10.0.0.2", 0}}},
        {"NUL inside the names", L"10.0.0.1 a\0b\r\n10.0.0.2 c\r\n"s,
         {{L"a b", L"10.0.0.1", 1}, {L"c", L"10.0.0.2", 1}}},
        {"NUL after the address", L"10.0.0.3\0d\n#10.0.0.4\x01" L"e\n"s,
         {{L"d", L"10.0.0.3", 1}, {L"e", L"10.0.0.4", 0}}},
        {"NUL alone", L"10.0.0.5\0\n"s, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        HostList hosts = ParseHostsEntries(c.text);
        ExpectHosts(hosts, c.hosts);
        // Every parsed entry must be writable, so reading a file and writing it again cannot drop
        // any of its entries.
        for (const HOST_PARAMS& host : hosts) EXPECT_TRUE(IsWritableEntry(host)) << host.ip;
    }
}

// The header is the comment block at the top; it and the text below it (what
// an apply replaces) are kept exactly, line ends and all, so that a restore
// can give the file back.
TEST(HostsFormat, SplitsTheHeaderFromTheTextBelowItExactly) {
    struct Case {
        std::wstring text;
        std::wstring header;
        std::wstring below;
    };
    // In the fourth case, lone CRs end the two header lines, and the empty CR LF line that follows
    // is Other, so the split falls just before it; in the third case, the disabled entry ends the
    // header.
    const Case cases[] = {
        {L"# one\r\n#\r\n# two\r\n\r\n# later\r\n127.0.0.1 localhost\r\n", L"# one\r\n#\r\n# two\r\n",
         L"\r\n# later\r\n127.0.0.1 localhost\r\n"},
        {L"# a\r\n#\r\n\r\n  odd line\r\n# later\n1.2.3.4\r\n", L"# a\r\n#\r\n",
         L"\r\n  odd line\r\n# later\n1.2.3.4\r\n"},
        {L"# one\n#1.2.3.4 x\n# later\n", L"# one\n", L"#1.2.3.4 x\n# later\n"},
        {L"# a\r# b\r\r\n1.2.3.4 x", L"# a\r# b\r", L"\r\n1.2.3.4 x"},
        {L"1.2.3.4 x\n# below\n", L"", L"1.2.3.4 x\n# below\n"},
        {L"# no line end", L"# no line end", L""},
        {L"", L"", L""},
    };
    for (const Case& c : cases) {
        // Both parts are views into c.text, which outlives them.
        HostsTextParts parts = SplitHostsText(c.text);
        EXPECT_EQ(parts.header, c.header) << ::testing::PrintToString(c.text);
        EXPECT_EQ(parts.below, c.below) << ::testing::PrintToString(c.text);
    }
}

TEST(HostsFormat, WritesHeaderEmptyLineAndEntries) {
    HostList hosts = {
        {L"localhost", L"127.0.0.1", 1},
        {L"build build.corp # the build server", L"10.0.0.5", 1},
        {L"x", L"1.2.3.4", 0},
        {L"localhost", L"::1", 1},
    };
    // The header keeps its lines and is followed by one empty line; then each entry takes two
    // TABs, and the disabled one gets a "#".
    EXPECT_EQ(FormatHostsText(L"# one\r\n# two\r\n", hosts),
              L"# one\r\n# two\r\n\r\n"
              L"127.0.0.1\t\tlocalhost\r\n"
              L"10.0.0.5\t\tbuild build.corp # the build server\r\n"
              L"#1.2.3.4\t\tx\r\n"
              L"::1\t\tlocalhost\r\n");
    EXPECT_EQ(FormatHostsText(L"", {{L"localhost", L"127.0.0.1", 1}}), L"127.0.0.1\t\tlocalhost\r\n");
    // The header's own line ends stay; a last line without one is ended.
    EXPECT_EQ(FormatHostsText(L"# one\n", {}), L"# one\n\r\n");
    EXPECT_EQ(FormatHostsText(L"# one", {}), L"# one\r\n\r\n");
    // No header and no entries give no text at all, not even an empty line.
    EXPECT_EQ(FormatHostsText(L"", {}), L"");
    // Read back, the written text gives the same entries and header.
    std::wstring written = FormatHostsText(L"# one\r\n", hosts);
    // The round trip is exact because none of these names holds a TAB or another control
    // character.
    ExpectHosts(ParseHostsEntries(written), hosts);
    // The empty line written after the header is Other, so the split stops there.
    EXPECT_EQ(SplitHostsText(written).header, L"# one\r\n");
}

TEST(HostsFormat, EntriesThatWouldAddLinesAreLeftOut) {
    HostList hosts = {
        {L"bank\r\n6.6.6.6 mail", L"10.0.0.1", 1},
        {L"bank", L"10.0.0.2\n6.6.6.6", 1},
        {L"bank", L"", 1},
        {L"bank", L"bank.example", 1},
        {L"kept", L"10.0.0.3", 1},
    };
    // Only the last entry survives; a name with CR LF, an address with LF, an empty address and a
    // name in the address field are each left out.
    EXPECT_EQ(FormatHostsText(L"", hosts), L"10.0.0.3\t\tkept\r\n");
}

}  // namespace
}  // namespace vx
