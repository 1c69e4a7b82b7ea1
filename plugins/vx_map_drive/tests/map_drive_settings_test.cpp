// The map drive plug-in's pure pieces: the choice of a free letter and the
// configuration XML with its protected passwords.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "map_drive_fixture.h"
#include "map_drive_settings.h"
#include "stored_password.h"

namespace vx::testing {
namespace {

constexpr DWORD kDrivesCD = (1u << 2) | (1u << 3);

TEST(MapDriveLetters, TheFirstLetterNotInUseFromEitherEnd) {
    struct Case {
        int mode;
        std::vector<std::wstring> inUse;
        const wchar_t* expected;  // null: none is free
    } cases[] = {
        {kFirstFreeFromZ, {L"C:", L"D:", L"Z:"}, L"Y:"},
        {kFirstFreeFromA, {L"C:", L"D:", L"Z:"}, L"A:"},
        {kFirstFreeFromA, {L"A:", L"B:", L"C:"}, L"D:"},
        {7, {L"Z:"}, L"Y:"},                 // any other automatic mode runs from Z:
        {kFirstFreeFromZ, {L"z:"}, L"Z:"},  // compared as written
    };
    for (const Case& c : cases) {
        std::optional<std::wstring> letter = FirstFreeLetter(c.mode, c.inUse);
        ASSERT_TRUE(letter) << c.mode;
        EXPECT_EQ(*letter, c.expected) << c.mode;
    }
    std::vector<std::wstring> all;
    for (wchar_t l = L'A'; l <= L'Z'; ++l) all.push_back({l, L':'});
    EXPECT_FALSE(FirstFreeLetter(kFirstFreeFromA, all));
    EXPECT_FALSE(FirstFreeLetter(kFirstFreeFromZ, all));
}

// The drives that exist, then every record's letter whatever its flags; an
// automatic record's empty letter takes nothing.
TEST(MapDriveLetters, InUseAreTheDrivesAndEveryRecordsLetter) {
    const MappingList records{Mapping(L"Z:", L"\\\\s\\a"), Mapping(L"", L"\\\\s\\b", kFirstFreeFromZ),
                              Mapping(L"Q:", L"\\\\s\\c", kFixedLetter, 0, 0)};
    EXPECT_EQ(LettersInUse(kDrivesCD, records), (std::vector<std::wstring>{L"C:", L"D:", L"Z:", L"Q:"}));
}

TEST(MapDriveXml, MappingsReadBackWithTheirPasswords) {
    DRIVE_MAPPINGS withLogin = Mapping(L"X:", L"\\\\server\\<docs> & more");
    withLogin.use_login = 1;
    withLogin.login = L"OFFICE\\anna";
    withLogin.password = L"s3cret \u0416<&>";
    DRIVE_MAPPINGS emptyPassword = Mapping(L"", L"\\\\server\\b", kFirstFreeFromA, 0, 0);
    emptyPassword.use_login = 1;
    emptyPassword.login = L"bob";
    const MappingList mappings{withLogin, emptyPassword, Mapping(L"Y:", L"\\\\s\\c")};

    std::wstring xml = WriteSettingsXml(1, mappings);
    EXPECT_EQ(xml.find(L"s3cret"), std::wstring::npos) << "never in clear";
    int unmap = 0;
    MappingList read;
    ASSERT_TRUE(ReadSettingsXml(xml.c_str(), unmap, read));
    EXPECT_EQ(unmap, 1);
    EXPECT_EQ(read, mappings);

    // Six random characters around an empty password: two cipher blocks.
    size_t start = xml.find(L"<password>", xml.find(L"<login>bob</login>")) + 10;
    size_t end = xml.find(L"</password>", start);
    std::wstring stored = xml.substr(start, end - start);
    EXPECT_EQ(stored.size(), 32u) << stored;
    std::wstring wrapped;
    ASSERT_TRUE(DecryptPassword(stored, wrapped));
    EXPECT_EQ(wrapped.size(), 6u);
}

// The same password written again at once, within the same second, gets
// another protected text each time, and each reads back to the password.
TEST(MapDriveXml, APasswordWrittenAgainAtOnceGetsAnotherText) {
    DRIVE_MAPPINGS mapping = Mapping(L"X:", L"\\\\server\\docs");
    mapping.use_login = 1;
    mapping.login = L"anna";
    mapping.password = L"s3cret";
    // Eight writes take far less than seven seconds: some two fall within one.
    constexpr size_t kWrites = 8;
    std::vector<std::wstring> texts;
    for (size_t i = 0; i < kWrites; ++i) {
        const std::wstring xml = WriteSettingsXml(0, {mapping});
        const size_t start = xml.find(L"<password>") + 10;
        texts.push_back(xml.substr(start, xml.find(L"</password>", start) - start));
        int unmap = 0;
        MappingList read;
        ASSERT_TRUE(ReadSettingsXml(xml.c_str(), unmap, read));
        EXPECT_EQ(read, MappingList{mapping});
    }
    std::sort(texts.begin(), texts.end());
    EXPECT_EQ(std::unique(texts.begin(), texts.end()), texts.end()) << "every text differs";
}

TEST(MapDriveXml, ReadingFollowsTheElementsThatAreThere) {
    int unmap = 5;
    MappingList read;
    EXPECT_FALSE(ReadSettingsXml(L"<plugin><drives/></plugin>", unmap, read));
    EXPECT_FALSE(ReadSettingsXml(L"<plugin><mappings>", unmap, read));
    EXPECT_EQ(unmap, 5) << "the flag keeps its value";

    ASSERT_TRUE(ReadSettingsXml(L"<plugin><mappings><mapping><letter>K:</letter><mount></mount>"
                                L"<login>ignored</login><password>0123</password></mapping>"
                                L"<mapping><use_login>1</use_login><login>eve</login>"
                                L"<password>not hex</password></mapping></mappings></plugin>",
                                unmap, read));
    EXPECT_EQ(unmap, 5) << "no element, no change";
    DRIVE_MAPPINGS defaults = Mapping(L"K:", L"");
    DRIVE_MAPPINGS undecipherable = Mapping(L"", L"");
    undecipherable.use_login = 1;
    undecipherable.login = L"eve";
    EXPECT_EQ(read, (MappingList{defaults, undecipherable}));
}

}  // namespace
}  // namespace vx::testing
