// Profile shortcut files as the shortcut command writes them.
#include <gtest/gtest.h>

#include "dialogs/profile_shortcut.h"
#include "engine/command_line.h"
#include "engine/profile_shortcut_file.h"
#include "modal_dialog_answer.h"
#include "screenshot.h"
#include "temp_dir.h"
#include "ui_test_support.h"

namespace vx {
namespace {

// The profile name that the command line of a written shortcut names.
std::wstring NameReadBack(const std::string& bytes) {
    std::wstring line, apply;
    CCommandLine parsed;
    if (!ReadShortcutLine(bytes, line) || !parsed.Parse(line) || !parsed.GetValue(L"apply", apply)) return L"(unread)";
    return ReadSwitchValue(apply);
}

TEST(ProfileShortcut, HoldsExactlyTheApplyLine) {
    testing::TempDir folder;
    const std::wstring path = folder.File(L"home.vxp");
    ASSERT_TRUE(testing::WriteBytes(path, std::string(3000, 'x')));
    ASSERT_EQ(WriteProfileShortcut(path, L"Home - \"WiFi\""), ShortcutWriteResult::Written);
    EXPECT_EQ(testing::ReadBytes(path), "-apply \"Home - \\\"WiFi\\\"\"") << "the old, longer file is replaced";
    EXPECT_EQ(testing::FindFiles(folder.File(L"*")), std::vector<std::wstring>{L"home.vxp"});
}

// A long name is written whole, whatever characters it holds, and reads back
// as itself; one too long for a shortcut is refused and nothing is written.
TEST(ProfileShortcut, ALongNameIsWrittenWholeOrNotAtAll) {
    const std::wstring names[] = {
        std::wstring(1100, L'a'),
        std::wstring(1015, L'a') + L"\\\"",
        std::wstring(600, L'\u0414') + L" \u2605",  // beyond the ANSI code page: UTF-8
        std::wstring(520, L'\u2605') + L"\U0001F600",
    };
    testing::TempDir folder;
    const std::wstring path = folder.File(L"long.vxp");
    for (const std::wstring& name : names) {
        SCOPED_TRACE(name.size());
        ASSERT_EQ(WriteProfileShortcut(path, name), ShortcutWriteResult::Written);
        EXPECT_EQ(NameReadBack(testing::ReadBytes(path)), name);
    }
    const std::string before = testing::ReadBytes(path);
    EXPECT_EQ(WriteProfileShortcut(path, std::wstring(kMaxShortcutBytes, L'a')), ShortcutWriteResult::NameTooLong);
    EXPECT_EQ(testing::ReadBytes(path), before);
    EXPECT_EQ(WriteProfileShortcut(folder.File(L"missing\\x.vxp"), L"Home"), ShortcutWriteResult::NotWritten);
}

// The command refuses a name too long before it asks where to save, and says so.
TEST(ProfileShortcut, ANameTooLongIsRefusedWithAMessageInEitherLanguage) {
    const struct {
        unsigned long language;
        const wchar_t* text;
        const wchar_t* picture;
    } cases[] = {
        {1033, L"The name of this profile is too long for a shortcut file.", L"shortcut_name_too_long_en.png"},
        {1049, L"\u0418\u043c\u044f \u044d\u0442\u043e\u0433\u043e \u043f\u0440\u043e\u0444\u0438\u043b\u044f",
         L"shortcut_name_too_long_ru.png"},
    };
    const std::wstring name(kMaxShortcutBytes, L'a');
    for (const auto& c : cases) {
        uitest::ShippedLanguage language(c.language);
        std::wstring shown;
        testing::ModalDialogAnswer answer([&](win::Window box) {
            wchar_t text[1024] = L"";
            GetDlgItemTextW(box.Handle(), 0xFFFF, text, 1024);
            shown = text;
            testing::SaveScreenshot(box.Handle(), c.picture);
        });
        CreateProfileShortcut(nullptr, language.Table(), name);
        EXPECT_TRUE(answer.Answered());
        EXPECT_EQ(shown.find(c.text), 0u) << ::testing::PrintToString(shown);
    }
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
    for (const auto& c : cases) {
        EXPECT_EQ(ProfileShortcutText(c.name), codePage == 1251 ? c.in1251 : c.in1252)
            << ::testing::PrintToString(std::wstring(c.name));
        EXPECT_EQ(NameReadBack(ProfileShortcutText(c.name)), c.name);
    }
}

}  // namespace
}  // namespace vx
