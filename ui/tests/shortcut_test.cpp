// Profile shortcut files as the shortcut command writes them.
#include <gtest/gtest.h>

#include "dialogs/profile_shortcut.h"
#include "temp_dir.h"

namespace vx {
namespace {

TEST(ProfileShortcut, HoldsExactlyTheApplyLine) {
    testing::TempDir folder;
    const std::wstring path = folder.File(L"home.vxp");
    ASSERT_TRUE(testing::WriteBytes(path, std::string(3000, 'x')));
    ASSERT_TRUE(WriteProfileShortcut(path, L"Home - \"WiFi\""));
    EXPECT_EQ(testing::ReadBytes(path), "-apply \"Home - \\\"WiFi\\\"\"") << "the old, longer file is emptied first";
}

TEST(ProfileShortcut, LongNamesAreCutAt1023Bytes) {
    EXPECT_EQ(ProfileShortcutText(std::wstring(2000, L'a')).size(), 1023u);
}

TEST(ProfileShortcut, WrittenInTheAnsiCodePageLocale) {
    // Under code page 1251 the Cyrillic name keeps its letters; under 1252 it
    // gets the code page's replacement characters.
    const std::string text = ProfileShortcutText(L"Дом");
    if (GetACP() == 1251) {
        EXPECT_EQ(text, "-apply \"\xC4\xEE\xEC\"");
    } else {
        EXPECT_EQ(text, "-apply \"???\"");
    }
}

}  // namespace
}  // namespace vx
