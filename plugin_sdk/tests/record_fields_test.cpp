// A record's field table: the XML it writes, and what it reads back from
// either form of value, from missing elements, nested lists and groups.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "plugin_sdk/record_fields.h"

using namespace vx;

namespace {

// flags is an int written as unsigned text, so one with only the top bit set is written as
// 2147483648 and reads back as the same int.
struct ITEM {
    std::wstring text;
    int flags = 0;
    bool operator==(const ITEM&) const = default;
};

// count and size start at 7 and 1, not 0, so the tests can tell a kept default from a value read
// as 0.
struct ENTRY {
    std::wstring name;
    std::wstring note;
    int count = 7;
    uint32_t size = 1;
    std::vector<std::wstring> addresses;
    std::vector<ITEM> items;
    bool operator==(const ENTRY&) const = default;
};

const RecordFields<ITEM> kItemFields{{
    TextField(L"text", &ITEM::text),
    UnsignedField(L"flags", &ITEM::flags),
}};

// ENTRY's own fields, written inside a <group> element of the entry; an empty address is written
// as <ip/>.
const RecordFields<ENTRY> kGroupFields{{
    NumberField(L"size", &ENTRY::size),
    TextListField(L"ip", &ENTRY::addresses),
}};

const RecordFields<ENTRY> kEntryFields{{
    TextField(L"name", &ENTRY::name),
    CDataField(L"note", &ENTRY::note),
    NumberField(L"count", &ENTRY::count),
    GroupField(L"group", kGroupFields),
    ListField(L"items", L"item", &ENTRY::items, kItemFields),
}};

TEST(RecordFields, WritesEachFieldInItsFormAndReadsItBack) {
    // The first entry meets each escape: markup in text, a ]]> that splits the CDATA note into two
    // sections, a negative count, the largest uint32 and an empty address.
    const std::vector<ENTRY> entries = {
        {L"a & <b>", L"x]]>y", -3, 4294967295u, {L"10.0.0.1", L""}, {{L"u", static_cast<int>(0x80000000u)}}},
        {},
    };
    const std::wstring xml = WriteRecordList(L"list", L"entry", kEntryFields, entries);
    // The first <entry> starts at index 19, so searching from 20 finds the second one and only the
    // first entry is compared.
    EXPECT_EQ(xml.substr(0, xml.find(L"<entry>", 20)),
              L"<plugin>\n\t<list>\n\t\t<entry>\n\t\t\t<name>a &amp; &lt;b&gt;</name>\n"
              L"\t\t\t<note><![CDATA[x]]]]><![CDATA[>y]]></note>\n\t\t\t<count>-3</count>\n"
              L"\t\t\t<group>\n\t\t\t\t<size>4294967295</size>\n\t\t\t\t<ip>10.0.0.1</ip>\n\t\t\t\t<ip/>\n\t\t\t</group>\n"
              L"\t\t\t<items>\n\t\t\t\t<item>\n\t\t\t\t\t<text>u</text>\n\t\t\t\t\t<flags>2147483648</flags>\n"
              L"\t\t\t\t</item>\n\t\t\t</items>\n\t\t</entry>\n\t\t");
    std::vector<ENTRY> read;
    ASSERT_TRUE(ReadRecordList(xml.c_str(), L"list", L"entry", kEntryFields, read));
    EXPECT_EQ(read, entries);
}

TEST(RecordFields, ReadsEitherFormAndFillsWhatIsMissingByThePolicy) {
    // Values come as CDATA and as text, and the list is LIST in capitals, yet two entries are read
    // under list; <other/> is skipped.
    const wchar_t* xml =
        L"<?xml version=\"1.0\"?><profile><LIST>"
        L"<entry><name><![CDATA[n]]></name><note>plain</note><count><![CDATA[12]]></count></entry>"
        L"<entry><count></count><group><size>9</size></group></entry>"
        L"<other/></LIST></profile>";
    std::vector<ENTRY> read;
    ASSERT_TRUE(ReadRecordList(xml, L"list", L"entry", kEntryFields, read));
    ASSERT_EQ(read.size(), 2u);
    // What the first entry lacks keeps ENTRY's defaults, such as size 1.
    EXPECT_EQ(read[0], (ENTRY{L"n", L"plain", 12, 1, {}, {}}));
    EXPECT_EQ(read[1], (ENTRY{L"", L"", 7, 9, {}, {}})) << "an empty number keeps the default";

    // With kZero the second entry's empty <count> reads 0 instead of keeping 7.
    const RecordFields<ENTRY> zeroes{{NumberField(L"count", &ENTRY::count)}, MissingNumbers::kZero};
    ASSERT_TRUE(ReadRecordList(xml, L"list", L"entry", zeroes, read));
    EXPECT_EQ(read[1].count, 0) << "or reads 0";

    // A document without the list, one cut off and a null pointer all fail, and read ends empty
    // though it held entries before.
    EXPECT_FALSE(ReadRecordList(L"<plugin><other/></plugin>", L"list", L"entry", kEntryFields, read));
    EXPECT_FALSE(ReadRecordList(L"<plugin><list>", L"list", L"entry", kEntryFields, read));
    EXPECT_FALSE(ReadRecordList(nullptr, L"list", L"entry", kEntryFields, read));
    EXPECT_TRUE(read.empty());
}

}  // namespace

// A number beyond its field's range reads as 0, as a text without a number
// does: it never wraps into a small number (4294967297 into 1, "on") nor a
// negative one into every bit set (-1 into 4294967295, "all").
TEST(RecordFields, NumbersBeyondTheirFieldsRangeReadAsZero) {
    // Each text goes to a signed int, a uint32 and an int written unsigned: 4294967295 gives 0,
    // 4294967295 and -1.
    const struct {
        const wchar_t* text;
        int count;        // an int field
        uint32_t size;    // an unsigned field
        int flags;        // an int field written unsigned
    } cases[] = {
        {L"1", 1, 1, 1},
        {L"-1", -1, 0, 0},
        {L"2147483647", 2147483647, 2147483647u, 2147483647},
        {L"2147483648", 0, 2147483648u, static_cast<int>(0x80000000u)},
        {L"-2147483648", -2147483647 - 1, 0, 0},
        {L"-2147483649", 0, 0, 0},
        {L"4294967295", 0, 4294967295u, -1},
        {L"4294967296", 0, 0, 0},
        {L"4294967297", 0, 0, 0},
        {L"99999999999999999999999", 0, 0, 0},
        {L"-99999999999999999999999", 0, 0, 0},
        {L"12abc", 12, 12, 12},
        {L"abc", 0, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(std::wstring(c.text)));
        const std::wstring value = c.text;
        const std::wstring xml = L"<plugin><list><entry><count>" + value + L"</count><group><size>" + value +
                                 L"</size></group><items><item><flags>" + value +
                                 L"</flags></item></items></entry></list></plugin>";
        std::vector<ENTRY> read;
        ASSERT_TRUE(ReadRecordList(xml.c_str(), L"list", L"entry", kEntryFields, read));
        ASSERT_EQ(read.size(), 1u);
        EXPECT_EQ(read[0].count, c.count);
        EXPECT_EQ(read[0].size, c.size);
        ASSERT_EQ(read[0].items.size(), 1u);
        EXPECT_EQ(read[0].items[0].flags, c.flags);
        // The free converters agree with the int and uint32 fields: 12abc gives its leading 12,
        // and -1 gives 0 unsigned.
        EXPECT_EQ(SignedNumberOfText(value), c.count);
        EXPECT_EQ(UnsignedNumberOfText(value), c.size);
    }
}
