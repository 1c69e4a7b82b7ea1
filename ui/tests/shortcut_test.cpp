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

// A name the ANSI code page holds is written in it, as older versions did;
// another goes in UTF-8 after a byte-order mark rather than as question marks
// or look-alike letters that could name another profile.
TEST(ProfileShortcutLocale, WrittenInTheAnsiCodePageOrElseInUtf8) {
    const std::string utf8Home = "\xEF\xBB\xBF-apply \"\xD0\x94\xD0\xBE\xD0\xBC\"";
    const struct {
        const wchar_t* name;
        std::string in1251;
        std::string in1252;
    } cases[] = {
        {L"Home", "-apply \"Home\"", "-apply \"Home\""},
        {L"\u0414\u043e\u043c", "-apply \"\xC4\xEE\xEC\"", utf8Home},
        {L"Caf\u00e9", "\xEF\xBB\xBF-apply \"Caf\xC3\xA9\"", "-apply \"Caf\xE9\""},
        {L"Home \u2605", "\xEF\xBB\xBF-apply \"Home \xE2\x98\x85\"", "\xEF\xBB\xBF-apply \"Home \xE2\x98\x85\""},
        {L"\u0100", "\xEF\xBB\xBF-apply \"\xC4\x80\"", "\xEF\xBB\xBF-apply \"\xC4\x80\""},  // 1252 would write "A"
    };
    const UINT codePage = GetACP();
    ASSERT_TRUE(codePage == 1251 || codePage == 1252) << codePage;
    for (const auto& c : cases)
        EXPECT_EQ(ProfileShortcutText(c.name), codePage == 1251 ? c.in1251 : c.in1252)
            << ::testing::PrintToString(std::wstring(c.name));
}

}  // namespace
}  // namespace vx
