/*
 * Checks how a plug-in picks and reads its language texts. PluginGetInfo chooses a file by the
 * requested language and the thread locale. TranslationTable loads item texts by a key compared
 * without case, and the global table behind Translate, FindTranslation and SetWindowTextByKey
 * falls back to the key. HostLanguageFiles writes or removes the per-language files beside this
 * program, and the choice test rewrites them between calls while one library stays loaded. The
 * tests change the thread locale or fill the global table, so each puts it back when done.
 */
#include <gtest/gtest.h>

#include <windows.h>

#include <string>

#include "host_language_files.h"
#include "plugin_sdk/plugin_exports.h"
#include "plugin_sdk/plugin_language.h"
#include "temp_dir.h"
#include "test_plugin_files.h"
#include "xml/xml_reader.h"

using namespace vx::testing;

namespace {

// "Сеть № 1 — café": Cyrillic with signs of code page 1251 and a letter it lacks.
const char kRussianName[] = "\xD0\xA1\xD0\xB5\xD1\x82\xD1\x8C \xE2\x84\x96 1 \xE2\x80\x94 caf\xC3\xA9";
// The same text in wide characters; matching it shows the Russian name came through whole, which
// code page 1251 could not give because of the letter it lacks.
const wchar_t kRussianNameWide[] = L"\u0421\u0435\u0442\u044c \u2116 1 \u2014 caf\u00e9";

std::wstring ConfigNameOf(const wchar_t* info) {
    // A null info is parsed as empty text, and a missing config or name gives "(missing)", so a
    // failed call never matches an expected name.
    vx::xml::ParseResult parsed = vx::xml::ParseText(info ? info : L"");
    const vx::xml::Node* plugin = vx::xml::FindTopElement(parsed, L"plugin");
    const vx::xml::Node* name = plugin && plugin->Child(L"config") ? plugin->Child(L"config")->Child(L"name") : nullptr;
    return name && name->FirstText() ? std::wstring(*name->FirstText()) : L"(missing)";
}

// The choice of the language file, through the exports of a plug-in whose
// files lie beside this program. Run again under a Russian system locale.
TEST(PluginLanguageLocale, ChoosesTheFileByRequestAndThreadLocale) {
    const std::string english = LanguageFile("Network", "Adapters");
    const std::string russian = LanguageFile(kRussianName, "\xD0\x90");
    // EF BB BF is the UTF-8 byte-order mark; the English file must read the same with it.
    const std::string englishWithMark = "\xEF\xBB\xBF" + english;
    // The item is never closed, so the file is not well-formed.
    const char* malformed = "<?xml version=\"1.0\"?><language><item id=\"CONFIG_NAME\">broken</language>";
    HostLanguageFiles files(L"vx_choice");
    struct Case {
        const char* label;
        DWORD requested;
        LCID threadLocale;
        const char* englishFile;
        const char* russianFile;
        const wchar_t* expectedName;
        LCID expectedThreadLocale;
    } cases[] = {
        {"0 is English", 0, 0x419, english.c_str(), russian.c_str(), L"Network", 0x409},
        {"English asked", 1033, 0x419, english.c_str(), russian.c_str(), L"Network", 0x409},
        {"Russian asked", 1049, 0x409, english.c_str(), russian.c_str(), kRussianNameWide, 0x419},
        {"German on a Russian thread", 1031, 0x419, english.c_str(), russian.c_str(), kRussianNameWide, 0x419},
        {"German on a German thread", 1031, 0x407, english.c_str(), russian.c_str(), L"Network", 0x409},
        {"Russian without its file", 1049, 0x409, english.c_str(), nullptr, L"Network", 0x419},
        {"Russian file not well-formed", 1049, 0x409, english.c_str(), malformed, L"Network", 0x419},
        {"English file with a byte-order mark", 1033, 0x409, englishWithMark.c_str(), nullptr, L"Network", 0x409},
        // Without any file the page is named as the plug-in is, never by the key.
        {"no file at all", 1049, 0x409, nullptr, nullptr, files.Name().c_str(), 0x419},
    };
    LCID originalLocale = GetThreadLocale();
    TempDir dir;
    LoadedLibrary library(InstallTestPlugin(dir.Path(), files.Name()));
    auto getInfo = library.Export<PluginGetInfoFn>("PluginGetInfo");
    ASSERT_NE(getInfo, nullptr);

    // Reading the rows: 0 means English; German, with no file, follows a Russian thread and
    // otherwise falls to English; a Russian request leaves the thread Russian even when its file
    // is missing or broken and the English name shows.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        ASSERT_TRUE(files.Set(1033, c.englishFile));
        // A null text leaves no file for that language, so each row replaces whatever the row
        // before wrote.
        ASSERT_TRUE(files.Set(1049, c.russianFile));
        // Set before every call, since each call leaves the thread on the language it chose.
        SetThreadLocale(c.threadLocale);
        EXPECT_EQ(ConfigNameOf(getInfo(c.requested)), c.expectedName);
        EXPECT_EQ(GetThreadLocale(), c.expectedThreadLocale);
    }
    SetThreadLocale(originalLocale);
}

TEST(TranslationTable, ReadsItemsByKeyWithoutRegardToCase) {
    TempDir dir;
    std::wstring path = dir.File(L"vx_table.xml");
    ASSERT_TRUE(WriteBytes(path, "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<language>\n"
                                 "\t<item id=\"UPPER\">upper</item>\n"
                                 "\t<item ID=\"lower\">lower</item>\n"
                                 "\t<item id=\"TWICE\">first</item>\n"
                                 "\t<item id=\"twice\">second</item>\n"
                                 "\t<item id=\"EMPTY\"></item>\n"
                                 "\t<item>no id</item>\n"
                                 "\t<other id=\"OTHER\">not an item</other>\n"
                                 "\t<item id=\"AMP\">a &amp; b</item>\n"
                                 "</language>\n"));
    vx::TranslationTable table;
    ASSERT_TRUE(table.LoadFile(path));
    // Four items: UPPER, lower (its ID in capitals still counts), one for TWICE and twice with the
    // later text winning, and AMP; the empty item, the item without id and the other element are
    // not stored.
    EXPECT_EQ(table.Count(), 4u);
    struct Case {
        const wchar_t* key;
        bool found;
        const wchar_t* text;
    } cases[] = {
        {L"upper", true, L"upper"},  {L"LOWER", true, L"lower"}, {L"Twice", true, L"second"},
        {L"EMPTY", false, L""},      {L"OTHER", false, L""},     {L"AMP", true, L"a & b"},
        {L"", false, L""},           {L"missing", false, L""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.key);
        std::wstring text;
        // Keys are compared without case, so "Twice" finds "second"; the text is checked only on a
        // hit.
        EXPECT_EQ(table.Find(c.key, text), c.found);
        if (c.found) {
            EXPECT_EQ(text, c.text);
        }
    }
}

TEST(TranslationTable, FilesThatDoNotServeLeaveTheTableEmpty) {
    TempDir dir;
    struct Case {
        const char* label;
        std::string bytes;
    } cases[] = {
        {"missing file", ""},
        {"other root", "<?xml version=\"1.0\"?><texts><item id=\"A\">a</item></texts>"},
        {"not well-formed", "<?xml version=\"1.0\"?><language><item id=\"A\">a</language>"},
        {"empty", "\xEF\xBB\xBF"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        std::wstring path = dir.File(L"case.xml");
        // Each case starts from no file, so the missing-file case finds nothing left by the case
        // before.
        DeleteFileW(path.c_str());
        if (!c.bytes.empty()) {
            ASSERT_TRUE(WriteBytes(path, c.bytes));
        }
        vx::TranslationTable table;
        // A failed load leaves the table empty; the empty case holds only a byte-order mark.
        EXPECT_FALSE(table.LoadFile(path));
        EXPECT_EQ(table.Count(), 0u);
    }
}

TEST(PluginLanguage, TranslateFallsBackToTheKeyAndWindowsKeepTheirText) {
    TempDir dir;
    std::wstring path = dir.File(L"texts.xml");
    ASSERT_TRUE(WriteBytes(path, "<?xml version=\"1.0\"?><language><item id=\"OK\">Fine</item></language>"));
    // This global table is the one Translate, FindTranslation and SetWindowTextByKey read.
    ASSERT_TRUE(vx::g_translations.LoadFile(path));

    // Lookup ignores case, an unknown key comes back as itself, and null gives an empty string.
    EXPECT_EQ(vx::Translate(L"ok"), L"Fine");
    EXPECT_EQ(vx::Translate(L"UNKNOWN_KEY"), L"UNKNOWN_KEY");
    EXPECT_EQ(vx::Translate(nullptr), L"");
    std::wstring text = L"unchanged";
    // Null and empty keys answer false and leave the output text untouched.
    EXPECT_FALSE(vx::FindTranslation(nullptr, text));
    EXPECT_FALSE(vx::FindTranslation(L"", text));
    EXPECT_EQ(text, L"unchanged");

    HWND window = CreateWindowExW(0, L"STATIC", L"Own caption", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
    ASSERT_NE(window, nullptr);
    wchar_t caption[64] = {};
    // An unknown key keeps the window's caption; a known one replaces it with the translation.
    EXPECT_FALSE(vx::SetWindowTextByKey(window, L"UNKNOWN_KEY"));
    GetWindowTextW(window, caption, 64);
    EXPECT_STREQ(caption, L"Own caption");
    EXPECT_TRUE(vx::SetWindowTextByKey(window, L"OK"));
    GetWindowTextW(window, caption, 64);
    EXPECT_STREQ(caption, L"Fine");
    DestroyWindow(window);
    // Cleared so later tests do not see this table's texts.
    vx::g_translations.Clear();
}

}  // namespace
