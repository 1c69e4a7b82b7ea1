/*
 * Checks ProfileBlob, which reads the plugins XML stored in a profile, and ProfileBlobWriter,
 * which produces it. The reader lists every plugin element under a plugins root with its pid and
 * enabled flag. Find returns the last element of a pid in either letter case, and FindPluginConfig
 * and ComposeProfileBlob are checked to pick that same element. The last test writes a blob with
 * the writer and reads the text back with the reader.
 */
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "engine/profile_blob.h"
#include "xml/xml_reader.h"

using namespace vx;

namespace {

using Read = std::vector<std::pair<std::wstring, long>>;

// Flattens the plug-ins a blob read into pid and flag pairs, in the order the blob lists them.
Read PidsAndFlags(const ProfileBlob& blob) {
    Read read;
    for (const BlobPlugin& plugin : blob.Plugins()) read.emplace_back(plugin.pid, plugin.enabled);
    return read;
}

}  // namespace

// Every reader of a blob (the host, the service, the profile dialog) sees the
// same plug-ins with the same flags.
TEST(ProfileBlob, ReadsEveryPluginElementInOrder) {
    // What the cases show of the reader: an enabled text is read as a number, leading spaces
    // allowed, and any other text or a missing element reads 0. A plugin without a pid is kept
    // with an empty one, and root and plugin names match in any letter case. Other elements,
    // comments and a declaration are skipped, and a different root parses but yields no plug-ins.
    struct Case {
        const char* label;
        const wchar_t* text;
        bool parsed;
        Read read;
    } cases[] = {
        {"pid, flag, configuration",
         L"<plugins><plugin><pid>{A}</pid><enabled>1</enabled><v/></plugin><plugin><v/><enabled>0</enabled>"
         L"<pid>{b}</pid></plugin></plugins>",
         true, {{L"{A}", 1}, {L"{b}", 0}}},
        {"flags as numbers, a missing one off",
         L"<plugins><plugin><pid>{A}</pid><enabled> 7</enabled></plugin><plugin><pid>{B}</pid></plugin>"
         L"<plugin><pid>{C}</pid><enabled>on</enabled></plugin><plugin><enabled>1</enabled></plugin></plugins>",
         true, {{L"{A}", 7}, {L"{B}", 0}, {L"{C}", 0}, {L"", 1}}},
        {"a pid twice, both kept", L"<plugins><plugin><pid>{A}</pid></plugin><plugin><pid>{A}</pid></plugin></plugins>",
         true, {{L"{A}", 0}, {L"{A}", 0}}},
        {"other elements passed over", L"<PLUGINS><note/><Plugin><pid>{A}</pid></Plugin><!--x--></PLUGINS>", true,
         {{L"{A}", 0}}},
        {"a declaration and a comment around it",
         L"<?xml version=\"1.0\"?><!--c--><plugins><plugin><pid>{A}</pid></plugin></plugins>", true, {{L"{A}", 0}}},
        {"another top element", L"<profile><plugin><pid>{A}</pid><enabled>1</enabled></plugin></profile>", true, {}},
        {"no plug-in", L"<plugins/>", true, {}},
        {"not XML", L"<plugins><plugin>", false, {}},
        {"empty", L"", false, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        const ProfileBlob blob(c.text);
        // Text that is not XML is not parsed and yields no plug-ins.
        EXPECT_EQ(blob.Parsed(), c.parsed);
        EXPECT_EQ(PidsAndFlags(blob), c.read);
    }
}

// The host applies the last element of a pid in either letter case: the
// dialog finds that one too, and its own element replaces every spelling.
TEST(ProfileBlob, FindsTheLastElementOfThatPidInEitherCase) {
    const std::wstring text = L"<plugins><plugin><pid>{A}</pid><v>1</v></plugin><plugin><pid>{a}</pid><v>2</v></plugin>"
                              L"<plugin><pid>{A}</pid><enabled>1</enabled><v>3</v></plugin></plugins>";
    const ProfileBlob blob(text);
    ASSERT_NE(blob.Find(L"{A}"), nullptr);
    // The third element, the last of the three spellings, is the one Find returns.
    EXPECT_EQ(blob.Find(L"{A}")->element->ChildText(L"v"), L"3");
    EXPECT_EQ(blob.Find(L"{a}")->element->ChildText(L"v"), L"3");
    EXPECT_EQ(blob.Find(L"{B}"), nullptr);
    const StoredPluginConfig stored = FindPluginConfig(text, L"{a}");
    EXPECT_EQ(stored.enabled, 1);
    EXPECT_EQ(xml::ParseText(stored.xml).root->ChildText(L"v"), L"3");
    EXPECT_EQ(FindPluginConfig(text, L"{B}").xml, L"");

    std::vector<std::unique_ptr<xml::Node>> built;
    built.push_back(xml::ParseText(L"<plugin><pid>{A}</pid><enabled>1</enabled><v>4</v></plugin>").root);
    // The third argument names the pids whose elements are replaced; the edited blob keeps only
    // the new element, so all three spellings of {A} are gone.
    const std::wstring composed = ComposeProfileBlob(text, std::move(built), {L"{A}"});
    const ProfileBlob edited(composed);
    ASSERT_EQ(edited.Plugins().size(), 1u);
    EXPECT_EQ(edited.Find(L"{a}")->element->ChildText(L"v"), L"4");
}

// What the writer writes, the reader reads back: the pid and flag first, the
// configuration's nodes after them as they were.
TEST(ProfileBlob, WrittenPluginsReadBack) {
    ProfileBlobWriter writer;
    EXPECT_TRUE(writer.Empty());
    const xml::ParseResult backup = xml::ParseText(L"<backup><a>1</a><b>&lt;x&gt;</b></backup>");
    // Adding by pid writes the pid and flag first, with the ampersand escaped, then the children
    // of the backup node without the backup element itself.
    writer.Add(L"{P&1}", 1, *backup.root);
    // A whole plugin element is added as it stands.
    writer.Add(xml::ParseText(L"<plugin><pid>{Q}</pid><enabled>0</enabled><c/></plugin>").root->Clone());
    EXPECT_FALSE(writer.Empty());
    EXPECT_EQ(writer.Text(),
              L"<plugins>\n\t<plugin>\n\t\t<pid>{P&amp;1}</pid>\n\t\t<enabled>1</enabled>\n\t\t<a>1</a>\n"
              L"\t\t<b>&lt;x&gt;</b>\n\t</plugin>\n\t<plugin>\n\t\t<pid>{Q}</pid>\n\t\t<enabled>0</enabled>\n"
              L"\t\t<c/>\n\t</plugin>\n</plugins>\n");
    const ProfileBlob reread(writer.Text());
    EXPECT_EQ(PidsAndFlags(reread), (Read{{L"{P&1}", 1}, {L"{Q}", 0}}));
    // The escaped text of b reads back unescaped.
    EXPECT_EQ(reread.Find(L"{P&1}")->element->ChildText(L"b"), L"<x>");
}
