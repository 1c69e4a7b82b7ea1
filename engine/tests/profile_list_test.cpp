/*
 * Tests CProfileList, the store of profiles and groups kept in one XML file, using real files in a
 * temporary folder. Load reads the file, keys profiles and groups by id and records why a read
 * failed. Save writes the whole store as UTF-16 with a byte-order mark in a fixed layout, keeps
 * what it could not read, and reports why a write failed. The tests compare saved bytes with a
 * golden file and reload what they saved. They cover locales, hostile records, the size limit,
 * set-aside damaged files, id allocation and name lookup.
 */
#include <gtest/gtest.h>

#include <clocale>
#include <cstdint>

#include "bare_profile_file.h"
#include "engine/profile_list.h"
#include "temp_dir.h"

using namespace vx;
using namespace vx::testing;

namespace {

// A plug-in blob written on one line; the golden file shows it written back inside plugins, one
// element per line, with the store's indentation.
const wchar_t kBlob[] =
    L"<plugins><plugin><pid>{0A1B}</pid><enabled>1</enabled><hosts><host><name>a</name></host></hosts></plugin></plugins>";

// Starts from a zeroed time, so seconds, milliseconds and day of week stay 0 and compare equal in
// SameTime.
SYSTEMTIME Time(WORD year, WORD month, WORD day, WORD hour, WORD minute) {
    SYSTEMTIME t{};
    t.wYear = year;
    t.wMonth = month;
    t.wDay = day;
    t.wHour = hour;
    t.wMinute = minute;
    return t;
}

// Fills the store as the golden file expects. One profile has every field set, and its name
// carries an ampersand and angle brackets to test escaping. The other has only an id and a name,
// and the golden file writes it with group_id -1, empty descr and icon, and a zero hot key and
// time. The groups are added after the profiles, yet the file lists the profiles first.
void FillSample(CProfileList& list) {
    PROFILE_PARAMS home;
    home.id = 0;
    home.group_id = 1;
    home.name = L"\u0414\u043e\u043c & <Office>";
    home.description = L"Home network";
    home.icon = L"C:\\icons\\home.ico";
    home.hotkey_key = 65;
    home.hotkey_mod = 6;
    home.plugins = kBlob;
    home.applied = Time(2026, 12, 12, 18, 30);
    home.hits = 7;
    list.AddProfile(home);

    PROFILE_PARAMS office;
    office.id = 1;
    office.name = L"Office";
    list.AddProfile(office);

    list.AddGroup({0, L"Work"});
    list.AddGroup({1, L"\u0414\u043e\u043c"});
}

// The exact text Save writes for FillSample: profiles in id order, each with its fields in a fixed
// order and empty strings as self-closing elements, then the groups. The applied value of the
// first profile is the form these tests pair with the sample's applied time.
const wchar_t kGolden[] =
    L"<?xml version=\"1.0\" encoding=\"utf-16\"?>\n"
    L"<profiles>\n"
    L"\t<config>\n"
    L"\t\t<name>\u0414\u043e\u043c &amp; &lt;Office&gt;</name>\n"
    L"\t\t<descr>Home network</descr>\n"
    L"\t\t<icon>C:\\icons\\home.ico</icon>\n"
    L"\t\t<hotkey>\n"
    L"\t\t\t<key>65</key>\n"
    L"\t\t\t<mod>6</mod>\n"
    L"\t\t</hotkey>\n"
    L"\t\t<id>0</id>\n"
    L"\t\t<group_id>1</group_id>\n"
    L"\t\t<applied>46368.770833</applied>\n"
    L"\t\t<hits>7</hits>\n"
    L"\t\t<plugins>\n"
    L"\t\t\t<plugin>\n"
    L"\t\t\t\t<pid>{0A1B}</pid>\n"
    L"\t\t\t\t<enabled>1</enabled>\n"
    L"\t\t\t\t<hosts>\n"
    L"\t\t\t\t\t<host>\n"
    L"\t\t\t\t\t\t<name>a</name>\n"
    L"\t\t\t\t\t</host>\n"
    L"\t\t\t\t</hosts>\n"
    L"\t\t\t</plugin>\n"
    L"\t\t</plugins>\n"
    L"\t</config>\n"
    L"\t<config>\n"
    L"\t\t<name>Office</name>\n"
    L"\t\t<descr/>\n"
    L"\t\t<icon/>\n"
    L"\t\t<hotkey>\n"
    L"\t\t\t<key>0</key>\n"
    L"\t\t\t<mod>0</mod>\n"
    L"\t\t</hotkey>\n"
    L"\t\t<id>1</id>\n"
    L"\t\t<group_id>-1</group_id>\n"
    L"\t\t<applied>0.000000</applied>\n"
    L"\t\t<hits>0</hits>\n"
    L"\t</config>\n"
    L"\t<group>\n"
    L"\t\t<id>0</id>\n"
    L"\t\t<name>Work</name>\n"
    L"\t</group>\n"
    L"\t<group>\n"
    L"\t\t<id>1</id>\n"
    L"\t\t<name>\u0414\u043e\u043c</name>\n"
    L"\t</group>\n"
    L"</profiles>\n";

// The file as Save writes it: the UTF-16 little-endian byte-order mark, then the golden text.
std::string GoldenBytes() { return std::string("\xFF\xFE", 2) + Utf16Bytes(kGolden); }

// Compares down to the second; milliseconds and day of week are ignored.
bool SameTime(const SYSTEMTIME& a, const SYSTEMTIME& b) {
    return a.wYear == b.wYear && a.wMonth == b.wMonth && a.wDay == b.wDay && a.wHour == b.wHour &&
           a.wMinute == b.wMinute && a.wSecond == b.wSecond;
}

}  // namespace

// Runs under the default locale and again under LANG=ru_RU.UTF-8, each time
// also with the shared C runtime switched to Russian number formatting.
TEST(ProfileListLocale, WritesTheGoldenFileInAnyLocale) {
    // The Russian C-runtime locale formats decimals with a comma, so the point in the golden
    // file's applied value shows whether Save writes numbers independently of the process locale.
    for (const char* locale : {"C", "Russian"}) {
        SCOPED_TRACE(locale);
        std::setlocale(LC_ALL, locale);
        TempDir dir;
        CProfileList list;
        list.Load(dir.File(L"configs.xml"));
        FillSample(list);
        ASSERT_EQ(list.Save(), 1);
        EXPECT_EQ(ReadBytes(dir.File(L"configs.xml")), GoldenBytes());
    }
    // setlocale changes the whole process, so the C locale is put back for the tests that follow.
    std::setlocale(LC_ALL, "C");
}

// Load reads the applied value with either a point or a comma as decimal separator. Zero, text
// that is not a number, an empty element and a value too large to become a time all give the
// zeroed SYSTEMTIME.
TEST(ProfileListLocale, ReadsAppliedWithAPointOrAComma) {
    struct Case {
        const char* text;
        SYSTEMTIME expected;
    } cases[] = {
        {"46368.770833", Time(2026, 12, 12, 18, 30)},
        {"46368,770833", Time(2026, 12, 12, 18, 30)},
        {"0", SYSTEMTIME{}},
        {"0.000000", SYSTEMTIME{}},
        {"yesterday", SYSTEMTIME{}},
        {"", SYSTEMTIME{}},
        {"99999999", SYSTEMTIME{}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        TempDir dir;
        // A UTF-8 byte-order mark and a minimal profile of id 3 whose only varying element is
        // applied.
        std::string file = "\xEF\xBB\xBF<?xml version=\"1.0\"?><profiles><config><name>p</name><id>3</id><applied>" +
                           std::string(c.text) + "</applied></config></profiles>";
        ASSERT_TRUE(WriteBytes(dir.File(L"configs.xml"), file));
        CProfileList list;
        ASSERT_EQ(list.Load(dir.File(L"configs.xml")), 1);
        PROFILE_PARAMS profile;
        ASSERT_EQ(list.GetProfile(3, profile), 1);
        EXPECT_TRUE(SameTime(profile.applied, c.expected))
            << profile.applied.wYear << "-" << profile.applied.wMonth << "-" << profile.applied.wDay << " "
            << profile.applied.wHour << ":" << profile.applied.wMinute;
    }
}

// Loading the golden file and saving it unchanged has to give the same bytes back, so reading and
// writing agree on every field, escaped names and the nested blob included.
TEST(ProfileList, GoldenFileReloadsEqual) {
    TempDir dir;
    ASSERT_TRUE(WriteBytes(dir.File(L"configs.xml"), GoldenBytes()));
    CProfileList list;
    ASSERT_EQ(list.Load(dir.File(L"configs.xml")), 1);
    ASSERT_EQ(list.GetProfileCount(), 2u);

    PROFILE_PARAMS home, office;
    ASSERT_EQ(list.GetProfile(0, home), 1);
    EXPECT_EQ(home.name, L"\u0414\u043e\u043c & <Office>");
    EXPECT_EQ(home.hotkey_key, 65);
    EXPECT_EQ(home.hotkey_mod, 6);
    EXPECT_EQ(home.group_id, 1);
    EXPECT_EQ(home.hits, 7u);
    EXPECT_TRUE(SameTime(home.applied, Time(2026, 12, 12, 18, 30)));
    EXPECT_NE(home.plugins.find(L"<hosts>"), std::wstring::npos);
    ASSERT_EQ(list.GetProfile(1, office), 1);
    EXPECT_TRUE(office.description.empty());
    EXPECT_TRUE(office.icon.empty());
    EXPECT_TRUE(office.plugins.empty());
    EXPECT_EQ(office.group_id, -1);

    GROUP_PARAMS group;
    ASSERT_EQ(list.GetGroup(1, group), 1);
    EXPECT_EQ(group.name, L"\u0414\u043e\u043c");

    ASSERT_EQ(list.Save(), 1);
    EXPECT_EQ(ReadBytes(dir.File(L"configs.xml")), GoldenBytes());
}

// Nothing of a file is lost at the next save: a record the store cannot key
// gets a fresh id (3 here, after the profile "anchor" of id 2), and what the
// store does not know is written back.
TEST(ProfileList, KeepsEveryRecordOfAHostileFile) {
    // What the cases show of the id rules: an id must be a whole 32-bit number, with surrounding
    // spaces allowed and a minus sign kept. A missing, non-numeric, letter-trailed, overflowing or
    // already used id gets the next free one, 3 after the anchor's 2. A missing or empty name
    // reads as empty, and CDATA is read as text. Unknown elements, a second name among them, go
    // into kept_xml and are written back.
    const struct {
        const char* label;
        const char* record;
        const wchar_t* name;
        int32_t id;
        const wchar_t* written;  // also in the saved file
    } cases[] = {
        {"no id", "<config><name>no id</name></config>", L"no id", 3, nullptr},
        {"an id that is not a number", "<config><id>abc</id><name>letters</name></config>", L"letters", 3, nullptr},
        {"an id with letters after it", "<config><id>  -5x</id><name>tail</name></config>", L"tail", 3, nullptr},
        {"an id taken already", "<config><name>twin</name><id>2</id></config>", L"twin", 3, nullptr},
        {"an id too large for 32 bits", "<config><id>4294967296</id><name>huge</name></config>", L"huge", 3, nullptr},
        {"a negative id", "<config><id> -7 </id><name>below</name></config>", L"below", -7, nullptr},
        {"no name", "<config><id>5</id></config>", L"", 5, nullptr},
        {"an empty name", "<config><id>5</id><name></name></config>", L"", 5, nullptr},
        {"a name written as CDATA", "<config><id>6</id><name><![CDATA[B\xC3\xBCro & Caf\xC3\xA9]]></name></config>",
         L"B\u00fcro & Caf\u00e9", 6, nullptr},
        {"elements this program does not know",
         "<config><id>8</id><name>more</name><color tone=\"dark\">blue</color><name>second</name></config>", L"more", 8,
         L"<color tone=\"dark\">blue</color>\n\t\t<name>second</name>"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        TempDir dir;
        const std::wstring path = dir.File(L"configs.xml");
        // Each case is the anchor of id 2 followed by the record under test, in UTF-8 with a mark.
        ASSERT_TRUE(WriteBytes(path, std::string("\xEF\xBB\xBF<?xml version=\"1.0\"?><profiles>"
                                                 "<config><name>anchor</name><id>2</id></config>") +
                                         c.record + "</profiles>"));
        CProfileList list;
        ASSERT_EQ(list.Load(path), 1);
        ASSERT_EQ(list.Save(), 1);
        // The saved file is UTF-16, so the expected text is converted before it is searched for.
        if (c.written) EXPECT_NE(ReadBytes(path).find(Utf16Bytes(c.written)), std::string::npos);

        CProfileList reread;
        ASSERT_EQ(reread.Load(path), 1);
        // Both records survive the round trip; neither replaces the other, even with a duplicate
        // id.
        EXPECT_EQ(reread.GetProfileCount(), 2u);
        PROFILE_PARAMS anchor, record, first;
        ASSERT_EQ(reread.GetProfile(2, anchor), 1);
        EXPECT_EQ(anchor.name, L"anchor");
        ASSERT_EQ(reread.GetProfile(c.id, record), 1);
        EXPECT_EQ(record.name, c.name);
        ASSERT_EQ(list.GetProfile(c.id, first), 1);
        // The kept_xml of the reloaded record equals the copy from the first load, so the unknown
        // elements that were saved read back unchanged.
        EXPECT_EQ(record.kept_xml, first.kept_xml) << "read back as it was written";
    }
}

// The text of a file the store saved (UTF-16 after its mark).
std::wstring SavedText(const std::wstring& path) {
    const std::string bytes = ReadBytes(path);
    std::wstring text;
    for (size_t i = 2; i + 1 < bytes.size(); i += 2)
        text.push_back(static_cast<wchar_t>(static_cast<unsigned char>(bytes[i]) |
                                            (static_cast<unsigned char>(bytes[i + 1]) << 8)));
    return text;
}

// A value this program cannot read is no value (no hot key is registered as
// 4464 for 70000, no profile moves into group 0 for "x"), and the save writes
// the file's text back in its place.
TEST(ProfileList, AValueItCannotReadIsNoValueAndIsWrittenBackAsItWas) {
    // What the cases show: a key and modifier pair is read only when both are numbers from 0 to
    // 65535; otherwise both read 0, even next to a valid modifier as in the first case. A group id
    // that is not a whole 32-bit number reads -1, and of two group_id elements the valid first one
    // is used. Every unreadable text is written back where it stood.
    const struct {
        const char* label;
        const char* fields;  // of the profile "p" of id 4
        uint16_t key, mod;
        int32_t group;
        const wchar_t* written;
    } cases[] = {
        {"a key beyond 16 bits", "<hotkey><key>70000</key><mod>2</mod></hotkey>", 0, 0, -1,
         L"<hotkey>\n\t\t\t<key>70000</key>\n\t\t\t<mod>2</mod>\n\t\t</hotkey>\n\t\t<id>4</id>"},
        {"negative modifiers", "<hotkey><key>65</key><mod>-1</mod></hotkey>", 0, 0, -1,
         L"<key>65</key>\n\t\t\t<mod>-1</mod>"},
        {"a key by name", "<hotkey><key>F5</key><mod>2</mod></hotkey>", 0, 0, -1, L"<key>F5</key>"},
        {"the largest key", "<hotkey><key>65535</key><mod>6</mod></hotkey>", 65535, 6, -1, L"<key>65535</key>"},
        {"a group id that is not a number", "<group_id>x</group_id>", 0, 0, -1,
         L"<id>4</id>\n\t\t<group_id>x</group_id>\n\t\t<applied>"},
        {"a group id beyond 32 bits", "<group_id>4294967296</group_id>", 0, 0, -1, L"<group_id>4294967296</group_id>"},
        {"a group id with letters after it", "<group_id>1x</group_id>", 0, 0, -1, L"<group_id>1x</group_id>"},
        {"a valid group id and a second one", "<group_id>1</group_id><group_id>x</group_id>", 0, 0, 1,
         L"<group_id>1</group_id>"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        TempDir dir;
        const std::wstring path = dir.File(L"configs.xml");
        ASSERT_TRUE(WriteBytes(path, std::string("<?xml version=\"1.0\"?><profiles><group><id>0</id><name>First</name>"
                                                 "</group><group><id>1</id><name>Second</name></group>"
                                                 "<config><name>p</name><id>4</id>") +
                                         c.fields + "</config></profiles>"));
        CProfileList list;
        ASSERT_EQ(list.Load(path), 1);
        PROFILE_PARAMS profile;
        ASSERT_EQ(list.GetProfile(4, profile), 1);
        EXPECT_EQ(profile.hotkey_key, c.key);
        EXPECT_EQ(profile.hotkey_mod, c.mod);
        EXPECT_EQ(profile.group_id, c.group);
        ASSERT_EQ(list.Save(), 1);
        // The saved text as UTF-16, to search in.
        const std::wstring saved = SavedText(path);
        EXPECT_NE(saved.find(c.written), std::wstring::npos) << std::string(saved.begin(), saved.end());

        CProfileList reread;
        ASSERT_EQ(reread.Load(path), 1);
        // Saving a store loaded from a saved file, first with Save and then with SaveChanges, must
        // give the same text, so the kept text neither doubles nor shifts from one save to the
        // next.
        ASSERT_EQ(reread.Save(), 1);
        EXPECT_EQ(SavedText(path), saved) << "the second save writes the same";
        ASSERT_EQ(reread.SaveChanges(), 1);
        EXPECT_EQ(SavedText(path), saved) << "a save that reads the file again writes the same";
    }
}

// The file's unreadable key and group id are kept as text, but once SetProfile gives new values, a
// reread finds those values, not the kept text.
TEST(ProfileList, AHotKeySetOverOneItCouldNotReadIsWrittenFirst) {
    TempDir dir;
    const std::wstring path = dir.File(L"configs.xml");
    ASSERT_TRUE(WriteBytes(path, "<profiles><config><name>p</name><id>0</id><hotkey><key>70000</key></hotkey>"
                                 "<group_id>x</group_id></config></profiles>"));
    CProfileList list;
    ASSERT_EQ(list.Load(path), 1);
    PROFILE_PARAMS profile;
    ASSERT_EQ(list.GetProfile(0, profile), 1);
    profile.hotkey_key = VK_F5;
    profile.hotkey_mod = 2;  // Ctrl
    profile.group_id = 3;
    list.SetProfile(0, profile);
    ASSERT_EQ(list.Save(), 1);
    CProfileList reread;
    ASSERT_EQ(reread.Load(path), 1);
    ASSERT_EQ(reread.GetProfile(0, profile), 1);
    EXPECT_EQ(profile.hotkey_key, VK_F5);
    EXPECT_EQ(profile.hotkey_mod, 2);
    EXPECT_EQ(profile.group_id, 3);
}

// Attributes, comments, processing instructions, unknown elements and groups
// the store cannot key all go back into the file; groups are neither merged
// nor renumbered.
TEST(ProfileList, ASaveKeepsWhatTheStoreDoesNotRead) {
    using Groups = std::vector<std::pair<int32_t, std::wstring>>;
    // Each case gives a file, the pieces the saved text must contain in that order, and the groups
    // Load keys. A group without a name, a group with an unreadable id and a second group with an
    // id already used are kept only as text, not in the map.
    const struct {
        const char* label;
        const char* file;
        std::vector<std::wstring> written;  // in the saved file, in this order
        Groups groups;                      // the store's groups
    } cases[] = {
        {"attributes of the root", "<profiles version=\"2\" xmlns:x=\"urn:x\"><config><id>0</id><name>a</name></config></profiles>",
         {L"<profiles version=\"2\" xmlns:x=\"urn:x\">\n\t<config>"}, {}},
        {"a comment and an instruction before the records, an unknown element after them",
         "<profiles><!-- made by hand --><?editor line=\"3\"?><config><id>0</id><name>a</name></config>"
         "<sync><server>s</server></sync><group><id>0</id><name>g</name></group><!-- end --></profiles>",
         {L"<profiles>\n\t<!-- made by hand -->\n\t<?editor line=\"3\"?>\n\t<config>", L"</group>\n\t<sync>\n\t\t<server>s</server>\n\t</sync>\n\t<!-- end -->\n</profiles>"},
         {{0, L"g"}}},
        {"comments and instructions around the root",
         "<!-- exported by hand --><?xml-stylesheet href=\"p.xsl\"?><profiles><config><id>0</id><name>a</name></config>"
         "</profiles><!-- the end -->",
         {L"<?xml version=\"1.0\" encoding=\"utf-16\"?>\n<!-- exported by hand -->\n<?xml-stylesheet href=\"p.xsl\"?>\n"
          L"<profiles>\n\t<config>",
          L"</profiles>\n<!-- the end -->\n"},
         {}},
        {"a document type that only names the root, beside a comment",
         "<!DOCTYPE profiles><!-- mine --><profiles><config><id>0</id><name>a</name></config></profiles>",
         {L"<?xml version=\"1.0\" encoding=\"utf-16\"?>\n<!DOCTYPE profiles>\n<!-- mine -->\n<profiles>\n\t<config>"},
         {}},
        {"a profile's attributes, comments and instructions",
         "<profiles><config origin=\"import\"><!-- from the old laptop --><id>0</id><name>a</name><?mark here?></config></profiles>",
         {L"<config origin=\"import\">\n\t\t<name>a</name>", L"</hits>\n\t\t<!-- from the old laptop -->\n\t\t<?mark here?>\n\t</config>"},
         {}},
        {"a group's attributes and unknown elements",
         "<profiles><group color=\"red\"><id>3</id><name>g</name><icon>g.ico</icon></group></profiles>",
         {L"<group color=\"red\">\n\t\t<id>3</id>\n\t\t<name>g</name>\n\t\t<icon>g.ico</icon>\n\t</group>"}, {{3, L"g"}}},
        {"a group with an empty name", "<profiles><group><id>3</id><name/></group><group><id>4</id><name></name></group></profiles>",
         {L"<id>3</id>\n\t\t<name/>", L"<id>4</id>\n\t\t<name/>"}, {{3, L""}, {4, L""}}},
        {"a group without a name", "<profiles><group><id>3</id></group></profiles>",
         {L"<group>\n\t\t<id>3</id>\n\t</group>"}, {}},
        {"two groups with one id", "<profiles><group><id>1</id><name>first</name></group><group><id>1</id><name>second</name></group></profiles>",
         {L"<name>first</name>", L"<name>second</name>"}, {{1, L"first"}}},
        {"a group id that is not a number", "<profiles><group><id>0</id><name>zero</name></group><group><id>x</id><name>letters</name></group></profiles>",
         {L"<id>0</id>\n\t\t<name>zero</name>", L"<id>x</id>\n\t\t<name>letters</name>"}, {{0, L"zero"}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        TempDir dir;
        const std::wstring path = dir.File(L"configs.xml");
        ASSERT_TRUE(WriteBytes(path, std::string("<?xml version=\"1.0\"?>") + c.file));
        CProfileList list;
        ASSERT_EQ(list.Load(path), 1);
        Groups groups;
        // Lists the groups Load keyed, as id and name, in the map's order.
        for (auto it = list.GroupsBegin(); it != list.GroupsEnd(); ++it) groups.emplace_back(it->first, it->second.name);
        EXPECT_EQ(groups, c.groups);
        ASSERT_EQ(list.Save(), 1);
        const std::wstring saved = SavedText(path);
        // Each piece is searched for from where the previous one started, so the pieces must
        // appear in the listed order; a piece starting at the same place as the one before still
        // matches.
        size_t at = 0;
        for (const std::wstring& part : c.written) {
            at = saved.find(part, at);
            ASSERT_NE(at, std::wstring::npos) << std::string(part.begin(), part.end()) << " in\n"
                                              << std::string(saved.begin(), saved.end());
        }
        CProfileList reread;
        ASSERT_EQ(reread.Load(path), 1);
        ASSERT_EQ(reread.Save(), 1);
        EXPECT_EQ(SavedText(path), saved) << "the second save writes the same";
        ASSERT_EQ(reread.SaveChanges(), 1);
        EXPECT_EQ(SavedText(path), saved) << "a save that reads the file again writes the same";
    }
}

// Load adds to the groups already in the store. The file's group 5 replaces the one added earlier,
// group 9, which is not in the file, stays, and group 4, which has no name, is not keyed at all.
TEST(ProfileList, GroupsNeedIdAndNameAndLoadKeepsTheOthers) {
    TempDir dir;
    ASSERT_TRUE(WriteBytes(dir.File(L"configs.xml"),
                           "<?xml version=\"1.0\"?><profiles>"
                           "<group><id>4</id></group><group><id>5</id><name>g</name></group>"
                           "</profiles>"));
    CProfileList list;
    list.AddGroup({5, L"old"});
    list.AddGroup({9, L"kept"});
    ASSERT_EQ(list.Load(dir.File(L"configs.xml")), 1);
    GROUP_PARAMS group;
    EXPECT_EQ(list.GetGroup(4, group), 0);
    ASSERT_EQ(list.GetGroup(5, group), 1);
    EXPECT_EQ(group.name, L"g");
    EXPECT_EQ(list.GetGroup(9, group), 1) << "Load keeps groups it does not replace";
}

TEST(ProfileList, AFileThatCannotBeReadSaysWhy) {
    TempDir dir;
    ASSERT_TRUE(WriteBytes(dir.File(L"not xml.xml"), "hello"));
    ASSERT_TRUE(WriteBytes(dir.File(L"other root.xml"), "<?xml version=\"1.0\"?><settings/>"));
    ASSERT_TRUE(CreateDirectoryW(dir.File(L"folder.xml").c_str(), nullptr));
    ASSERT_TRUE(WriteZeroFile(dir.File(L"large.xml"), kMaxProfileFileBytes + 1));
    ASSERT_TRUE(WriteBytes(dir.File(L"held.xml"), GoldenBytes()));
    // Opened with no sharing, so the store's own open of held.xml fails while this handle is held,
    // which Load reports as InUse.
    HANDLE holder = CreateFileW(dir.File(L"held.xml").c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);

    const struct {
        const wchar_t* name;
        ProfileFileStatus expected;
    } cases[] = {
        {L"absent.xml", ProfileFileStatus::Missing},     {L"not xml.xml", ProfileFileStatus::Unparseable},
        {L"other root.xml", ProfileFileStatus::Unparseable}, {L"folder.xml", ProfileFileStatus::Folder},
        {L"large.xml", ProfileFileStatus::TooLarge},     {L"held.xml", ProfileFileStatus::InUse},
    };
    // Each failed load returns 0, leaves the store without profiles and names the cause: a missing
    // file, no XML or another root, a folder, a file over kMaxProfileFileBytes, or a file in use.
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(std::wstring(c.name)));
        CProfileList list;
        EXPECT_EQ(list.Load(dir.File(c.name)), 0);
        EXPECT_EQ(list.GetFileStatus(), c.expected);
        EXPECT_EQ(list.GetProfileCount(), 0u);
    }
    CloseHandle(holder);
}

// The example configs.xml is UTF-8 without a byte-order mark, as its
// declaration says; a file in UTF-8 that says nothing is read as UTF-8 too,
// not as the ANSI code page (which would write it back as mojibake).
TEST(ProfileListLocale, ReadsAUtf8FileWithoutAMarkAndWritesItsNamesBackWhole) {
    // Whether the declaration names UTF-8, gives no encoding or is absent, bytes without a mark
    // are read as UTF-8, so the names survive a save in UTF-16 and a reload.
    for (const char* declaration : {"<?xml version=\"1.0\" encoding=\"utf-8\"?>\n", "<?xml version=\"1.0\"?>\n", ""}) {
        SCOPED_TRACE(declaration);
        TempDir dir;
        const std::wstring path = dir.File(L"configs.xml");
        ASSERT_TRUE(WriteBytes(path, std::string(declaration) +
                                         "<profiles><config><name>B\xC3\xBCro \xE2\x80\x93 \xD0\x94\xD0\xBE\xD0\xBC</name>"
                                         "<id>0</id></config></profiles>"));
        CProfileList list;
        ASSERT_EQ(list.Load(path), 1);
        ASSERT_EQ(list.Save(), 1);
        CProfileList reread;
        ASSERT_EQ(reread.Load(path), 1);
        PROFILE_PARAMS profile;
        ASSERT_EQ(reread.GetProfile(0, profile), 1);
        EXPECT_EQ(profile.name, L"B\u00fcro \u2013 \u0414\u043e\u043c");
    }
}

// GetNextProfileId gives one past the largest id, 8 for ids -4, 3 and 7, and gives 0 when there is
// no non-negative id. When the largest id is INT32_MAX, so one past it would overflow, it gives
// the lowest free id, 0 here. GetNextGroupId likewise gives 3 after group 2.
TEST(ProfileList, NextIdsAndNameLookup) {
    CProfileList list;
    EXPECT_EQ(list.GetNextProfileId(), 0);
    PROFILE_PARAMS p;
    p.id = -4;
    list.AddProfile(p);
    EXPECT_EQ(list.GetNextProfileId(), 0);
    for (int id : {7, 3}) {
        p.id = id;
        p.name = id == 3 ? L"office" : L"OFFICE";
        list.AddProfile(p);
    }
    EXPECT_EQ(list.GetNextProfileId(), 8);
    p.id = INT32_MAX;
    list.AddProfile(p);
    EXPECT_EQ(list.GetNextProfileId(), 0) << "past the largest id: the lowest free one";
    list.DeleteProfile(INT32_MAX);
    list.AddGroup({2, L"g"});
    EXPECT_EQ(list.GetNextGroupId(), 3);

    PROFILE_PARAMS found;
    ASSERT_EQ(list.FindProfileByName(L"Office", found), 1);
    // Both office and OFFICE differ from Office only in letter case, and the lower id, 3, is
    // returned.
    EXPECT_EQ(found.id, 3);
    EXPECT_EQ(list.FindProfileByName(L"Home", found), 0);
}

// Names that differ only in letter case, spaces or quotes name different
// profiles; a name of no profile finds one that differs only in case.
TEST(ProfileList, NameLookupPrefersTheExactName) {
    CProfileList list;
    // Two profiles share the exact name Home, with ids 0 and 6.
    const wchar_t* names[] = {L"Home", L"HOME", L"Home\" -x \"y", L" Home ", L"\" Home \"", L"Office", L"Home"};
    for (int32_t id = 0; id < 7; ++id) {
        PROFILE_PARAMS profile;
        profile.id = id;
        profile.name = names[id];
        list.AddProfile(profile);
    }
    const struct {
        const wchar_t* name;
        int32_t id;  // -1: none
    } cases[] = {
        {L"Home", 0},          // the lowest id of two of that exact name
        {L"HOME", 1},
        {L"home", 0},          // no exact match: the lowest id that differs only in case
        {L"Home\" -x \"y", 2},
        {L"HOME\" -X \"Y", 2},
        {L" Home ", 3},
        {L"\" Home \"", 4},
        {L"OFFICE", 5},
        {L"Home ", -1},
        {L"\"Home\"", -1},
        {L"Home\" -x", -1},
        {L"", -1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(std::wstring(c.name)));
        PROFILE_PARAMS found;
        // Preset to -1, so the cases that find nothing also show that the lookup leaves found
        // untouched.
        found.id = -1;
        EXPECT_EQ(list.FindProfileByName(c.name, found), c.id >= 0 ? 1 : 0);
        EXPECT_EQ(found.id, c.id);
    }
}

// A missing file fails to load but leaves a store that can save. The minimal file is a byte-order
// mark, a declaration and an empty root, and it loads back with no profiles.
TEST(ProfileList, AnEmptyStoreRoundTrips) {
    TempDir dir;
    CProfileList list;
    EXPECT_EQ(list.Load(dir.File(L"backups.xml")), 0);
    ASSERT_EQ(list.Save(), 1);
    EXPECT_EQ(ReadBytes(dir.File(L"backups.xml")),
              std::string("\xFF\xFE", 2) +
                  Utf16Bytes(L"<?xml version=\"1.0\" encoding=\"utf-16\"?>\n<profiles/>\n"));
    EXPECT_EQ(list.Load(dir.File(L"backups.xml")), 1);
    EXPECT_EQ(list.GetProfileCount(), 0u);
}

TEST(ProfileList, AnUnreadableFileIsSetAsideNotOverwritten) {
    TempDir dir;
    const std::string torn = "\xFF\xFE<\0?\0x\0m\0l\0";
    ASSERT_TRUE(WriteBytes(dir.File(L"configs.xml"), std::string(torn.data(), 12)));
    CProfileList list;
    // The truncated file fails to load and the store starts empty; a new profile is then added to
    // it.
    EXPECT_EQ(list.Load(dir.File(L"configs.xml")), 0);
    EXPECT_EQ(list.GetProfileCount(), 0u);
    PROFILE_PARAMS p;
    p.id = 0;
    p.name = L"new";
    list.AddProfile(p);
    ASSERT_EQ(list.Save(), 1);

    // Save moves the unreadable file aside under its own name followed by .unreadable- and a
    // suffix, with its bytes unchanged, and writes the new store in its place.
    auto setAside = FindFiles(dir.File(L"configs.xml.unreadable-*"));
    ASSERT_EQ(setAside.size(), 1u);
    EXPECT_EQ(ReadBytes(dir.File(setAside[0])), std::string(torn.data(), 12));

    CProfileList reread;
    EXPECT_EQ(reread.Load(dir.File(L"configs.xml")), 1);
    EXPECT_EQ(reread.GetProfileCount(), 1u);
}

TEST(ProfileList, AFailedSaveIsReportedAndKeepsTheOldFile) {
    const struct {
        const char* label;
        DWORD attributes;
        DWORD share;  // of another program that holds the file; 0: nobody holds it
        ProfileFileStatus expected;
        DWORD error;  // why, as the system said
    } cases[] = {
        {"held by another program", FILE_ATTRIBUTE_NORMAL, FILE_SHARE_READ, ProfileFileStatus::NotWritten,
         ERROR_SHARING_VIOLATION},
        {"made read-only", FILE_ATTRIBUTE_READONLY, 0, ProfileFileStatus::ReadOnly, ERROR_FILE_READ_ONLY},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        TempDir dir;
        const std::wstring path = dir.File(L"configs.xml");
        ASSERT_TRUE(WriteBytes(path, GoldenBytes()));
        CProfileList list;
        ASSERT_EQ(list.Load(path), 1);
        // Deleting a profile gives the store something to write, so an unchanged file afterwards
        // shows that no write was made.
        list.DeleteProfile(0);
        ASSERT_TRUE(SetFileAttributesW(path.c_str(), c.attributes));
        // FILE_SHARE_READ lets others read but not write, so the save's write hits a sharing
        // violation; a share of 0 means no other handle is opened at all.
        HANDLE holder = c.share ? CreateFileW(path.c_str(), GENERIC_READ, c.share, nullptr, OPEN_EXISTING, 0, nullptr)
                                : INVALID_HANDLE_VALUE;
        EXPECT_EQ(list.Save(), 0);
        EXPECT_EQ(list.GetFileStatus(), c.expected);
        EXPECT_EQ(list.GetWriteError(), c.error);
        if (holder != INVALID_HANDLE_VALUE) CloseHandle(holder);
        EXPECT_EQ(ReadBytes(path), GoldenBytes());
        // The failed save leaves the read-only attribute as it found it.
        EXPECT_EQ(GetFileAttributesW(path.c_str()) & FILE_ATTRIBUTE_READONLY, c.attributes & FILE_ATTRIBUTE_READONLY);
        // Clears read-only again before the next case.
        SetFileAttributesW(path.c_str(), FILE_ATTRIBUTE_NORMAL);
    }

    CProfileList elsewhere;
    TempDir dir;
    // A path inside a folder that does not exist: the save cannot create the file and reports
    // NotWritten along with the system's error.
    elsewhere.Load(dir.File(L"no such folder\\configs.xml"));
    EXPECT_EQ(elsewhere.Save(), 0);
    EXPECT_EQ(elsewhere.GetFileStatus(), ProfileFileStatus::NotWritten);
    EXPECT_NE(elsewhere.GetWriteError(), 0u);
}

// A file written by a script, without the elements the program adds, is read
// when it is just under the limit; the program's own write of it (a stamp)
// would pass the limit, so it is not made: the file stays readable as it was.
TEST(ProfileList, ASaveThatCouldNotBeReadBackIsNotMade) {
    TempDir dir;
    const std::wstring path = dir.File(L"configs.xml");
    // A file written without the elements the store adds, 1 MiB under the limit; the store's own,
    // fuller write of the same profiles would exceed the limit.
    const std::string bare = BareProfileFileBytes(kMaxProfileFileBytes - 1024 * 1024, L"{A}");
    ASSERT_TRUE(WriteBytes(path, bare));
    CProfileList list;
    ASSERT_EQ(list.Load(path), 1);
    const size_t count = list.GetProfileCount();
    PROFILE_PARAMS stamped;
    ASSERT_EQ(list.GetProfile(0, stamped), 1);
    ++stamped.hits;
    list.SetProfile(0, stamped);

    // Save refuses a write that Load could not read back: it returns 0, reports TooLargeToReadBack
    // with ERROR_FILE_TOO_LARGE, and leaves both the file and the folder as they were.
    EXPECT_EQ(list.Save(), 0);
    EXPECT_EQ(list.GetFileStatus(), ProfileFileStatus::TooLargeToReadBack);
    EXPECT_EQ(list.GetWriteError(), static_cast<unsigned long>(ERROR_FILE_TOO_LARGE));
    EXPECT_TRUE(ReadBytes(path) == bare) << "the file is as it was";
    EXPECT_EQ(FindFiles(dir.File(L"*")).size(), 1u) << "no temporary file is left beside it";
    CProfileList again;
    EXPECT_EQ(again.Load(path), 1);
    EXPECT_EQ(again.GetProfileCount(), count);
}

// At the limit itself: a store whose file is exactly kMaxProfileFileBytes long
// is written and read back; one character more is not written.
TEST(ProfileList, TheLargestFileASaveWritesIsRead) {
    TempDir dir;
    const std::wstring path = dir.File(L"configs.xml");
    CProfileList list;
    list.Load(path);
    PROFILE_PARAMS profile;
    profile.id = 0;
    profile.name = L"Large";
    profile.description = L"x";
    list.AddProfile(profile);
    ASSERT_EQ(list.Save(), 1);
    // The size of the saved file with a one-character description, the base from which the
    // description is grown.
    const uint64_t smallest = ReadBytes(path).size();
    // Each added character takes two bytes in UTF-16, so adding half the remaining bytes as y
    // characters brings the file to the limit; for example, a file 1000 bytes under the limit
    // needs 500 characters.
    profile.description.append(static_cast<size_t>((kMaxProfileFileBytes - smallest) / sizeof(wchar_t)), L'y');
    list.SetProfile(0, profile);
    ASSERT_EQ(list.Save(), 1);
    const std::string largest = ReadBytes(path);
    EXPECT_EQ(largest.size(), kMaxProfileFileBytes);
    CProfileList reread;
    ASSERT_EQ(reread.Load(path), 1);
    PROFILE_PARAMS read;
    ASSERT_EQ(reread.GetProfile(0, read), 1);
    EXPECT_TRUE(read.description == profile.description);

    // One more character goes past the limit, so the save is refused and the file at the limit
    // stays as it was.
    profile.description += L'z';
    list.SetProfile(0, profile);
    EXPECT_EQ(list.Save(), 0);
    EXPECT_EQ(list.GetFileStatus(), ProfileFileStatus::TooLargeToReadBack);
    EXPECT_TRUE(ReadBytes(path) == largest);
}

// At start the window sets a file it could not read aside at once, to say
// where it went; a file it read, found missing or that another program holds
// is left where it is.
TEST(ProfileList, AFileThatCouldNotBeReadIsSetAsideWhenAsked) {
    TempDir dir;
    ASSERT_TRUE(WriteBytes(dir.File(L"damaged.xml"), "not <xml"));
    ASSERT_TRUE(WriteBytes(dir.File(L"held.xml"), "not <xml"));
    ASSERT_TRUE(WriteBytes(dir.File(L"good.xml"), GoldenBytes()));
    HANDLE holder = CreateFileW(dir.File(L"held.xml").c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(holder, INVALID_HANDLE_VALUE);
    // A file held open, one that loaded and one that is missing: SetDamagedFileAside returns
    // nothing for each and moves nothing.
    for (const wchar_t* name : {L"held.xml", L"good.xml", L"missing.xml"}) {
        SCOPED_TRACE(::testing::PrintToString(std::wstring(name)));
        CProfileList list;
        list.Load(dir.File(name));
        EXPECT_FALSE(list.SetDamagedFileAside());
    }
    CloseHandle(holder);

    CProfileList damaged;
    EXPECT_EQ(damaged.Load(dir.File(L"damaged.xml")), 0);
    // For a file that failed to parse, SetDamagedFileAside returns the original path and the name
    // the file was moved to, and nothing is left at the original path.
    const std::optional<DamagedFile> aside = damaged.SetDamagedFileAside();
    ASSERT_TRUE(aside);
    EXPECT_EQ(aside->path, dir.File(L"damaged.xml"));
    EXPECT_EQ(ReadBytes(aside->setAsideAs), "not <xml");
    EXPECT_EQ(GetFileAttributesW(dir.File(L"damaged.xml").c_str()), INVALID_FILE_ATTRIBUTES);
    EXPECT_FALSE(damaged.SetDamagedFileAside()) << "once";
    EXPECT_EQ(damaged.Save(), 1);
    EXPECT_EQ(ReadBytes(aside->setAsideAs), "not <xml") << "the save leaves it alone";
}
