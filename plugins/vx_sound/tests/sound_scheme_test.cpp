// The sound schemes on the test's own scheme tree: their list with display
// names resolved from the cache or from a resource library (whose code never
// runs), and switching schemes copying each event's sound.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "sound_scheme.h"
#include "sound_fixture.h"

namespace vx::testing {
namespace {

constexpr unsigned kWindows7 = 9;

class SoundSchemeTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(schemes.Ready()); }

    SchemeFixture schemes;
};

TEST_F(SoundSchemeTest, ListsTheSchemesNoSoundsFirstWithTheirDisplayNames) {
    // Cleared first so the check below can tell whether resolving the names ran code in the names
    // library.
    SetEnvironmentVariableW(L"VX_SCHEME_NAMES_CODE_RAN", nullptr);
    SoundSchemeList list;
    // 1 means the list was filled; with the tree removed it returns 0.
    ASSERT_EQ(ListSoundSchemes(list, kWindows7), 1);
    std::vector<std::wstring> shown;
    for (const SOUND_SCHEME& scheme : list) shown.push_back(scheme.key + L"=" + scheme.display_name);
    // .None comes first. A reference that resolves to nothing is shown as it stands, and Night's
    // name keeps its & and <> unchanged.
    EXPECT_EQ(shown, (std::vector<std::wstring>{L".None=No Sounds", L".Default=Windows Default",
                                                L"Broken=@%VX_SOUND_TEST_DIR%\\no_such.dll,-801",
                                                L"Night=Veltrix Night & <Quiet>", L"Studio=Veltrix Studio"}));
    EXPECT_EQ(GetEnvironmentVariableW(L"VX_SCHEME_NAMES_CODE_RAN", nullptr, 0), 0u)
        << "the names' library was run, not only read";
}

TEST_F(SoundSchemeTest, ReferencesThatNameNoStringResolveToNothing) {
    // Each one fails a different way: no comma, an id naming no string, an id without the minus,
    // and no file before the comma. The output text must stay untouched.
    for (const wchar_t* raw : {L"No comma here", L"@%VX_SOUND_TEST_DIR%\\scheme_names.dll,-999",
                               L"@%VX_SOUND_TEST_DIR%\\scheme_names.dll,801", L"@,-801"}) {
        std::wstring text = L"unchanged";
        EXPECT_FALSE(LoadMuiString(raw, text)) << raw;
        EXPECT_EQ(text, L"unchanged");
    }
}

TEST_F(SoundSchemeTest, SwitchingCopiesEachEventsSoundOfTheScheme) {
    ASSERT_EQ(ApplySoundScheme(L"Studio"), 1);
    EXPECT_EQ(SchemeFixture::CurrentKey(), L"Studio");
    DWORD type = 0;
    // The sound is copied with its registry type, so the REG_EXPAND_SZ value stays unexpanded.
    EXPECT_EQ(SchemeFixture::CurrentSound(L"SystemAsterisk", &type), L"%SystemRoot%\\media\\studio-asterisk.wav");
    EXPECT_EQ(type, static_cast<DWORD>(REG_EXPAND_SZ));
    EXPECT_EQ(SchemeFixture::CurrentSound(L"Navigating"), L"studio-navigating.wav");
    EXPECT_EQ(SchemeFixture::CurrentSound(L"MailBeep"), L"mail-now.wav") << "no sound in the scheme: kept";

    // Night has no SystemAsterisk sound, so Studio's remains. Its empty MailBeep replaces the old
    // sound and is stored as REG_SZ.
    ASSERT_EQ(ApplySoundScheme(L"Night"), 1);
    EXPECT_EQ(SchemeFixture::CurrentSound(L"SystemAsterisk"), L"%SystemRoot%\\media\\studio-asterisk.wav");
    EXPECT_EQ(SchemeFixture::CurrentSound(L"Navigating"), L"night-navigating.wav");
    EXPECT_EQ(SchemeFixture::CurrentSound(L"MailBeep", &type), L"") << "an empty sound in the scheme is taken";
    EXPECT_EQ(type, static_cast<DWORD>(REG_SZ));
}

TEST_F(SoundSchemeTest, TheNoSoundsSchemeInAnyLetterCaseEmptiesEveryEvent) {
    for (const wchar_t* key : {L".None", L".NONE", L".none"}) {
        // A fresh fixture for each key starts every pass from the original tree, so one key's
        // result cannot hide another's.
        SchemeFixture fresh;
        ASSERT_EQ(ApplySoundScheme(key), 1);
        // The current key is stored in the letter case given.
        EXPECT_EQ(SchemeFixture::CurrentKey(), key);
        for (const wchar_t* event : {L"SystemAsterisk", L"Navigating", L"MailBeep"}) {
            DWORD type = 0;
            EXPECT_EQ(SchemeFixture::CurrentSound(event, &type), L"") << key << " " << event;
            EXPECT_EQ(type, static_cast<DWORD>(REG_SZ));
        }
    }
}

TEST_F(SoundSchemeTest, TheCurrentSchemeIsItsKey) {
    std::wstring key;
    EXPECT_TRUE(GetCurrentSchemeKey(key));
    EXPECT_EQ(key, L".Default");
}

TEST(SoundSchemeWithoutTreeTest, NothingIsListedOrCurrent) {
    { SchemeFixture removedWithIt; }
    // Pre-filled so the test shows that a failed listing empties the list.
    SoundSchemeList list{{L"x", L"y"}};
    EXPECT_EQ(ListSoundSchemes(list, kWindows7), 0);
    EXPECT_TRUE(list.empty());
    std::wstring key;
    EXPECT_FALSE(GetCurrentSchemeKey(key));
    EXPECT_EQ(ApplySoundScheme(L"Studio"), 0);
}

}  // namespace
}  // namespace vx::testing
