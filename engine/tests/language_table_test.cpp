/*
 * Tests the language table. It reads one XML file per language from a subfolder named by the
 * language id, chooses a language with fallbacks, looks keys up without regard to case, and sets
 * the thread and runtime locales. LanguageFolder builds such a folder, and LanguageTableTest
 * restores both locales after each test. The last test checks that the shipped English and Russian
 * files hold the same keys.
 */
#include <gtest/gtest.h>

#include <windows.h>

#include <algorithm>
#include <clocale>
#include <map>

#include "file/module_path.h"
#include "engine/language_table.h"
#include "temp_dir.h"
#include "xml/xml_reader.h"

using namespace vx;
using namespace vx::testing;

namespace {

// Besides plain texts, it holds an id in lower case, an empty text, an item with no id and two ids
// that differ only in case, each probed by the lookup test below.
const char kEnglishFile[] =
    "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<language>"
    "<item id=\"HELLO\">Hello</item>"
    "<item id=\"lower\">found by upper case</item>"
    "<item id=\"EMPTY\"></item>"
    "<item>no id</item>"
    "<item id=\"DUP\">first</item><item id=\"dup\">second</item>"
    "<item id=\"APPLYING_PROFILE\">Applying profile %s...</item>"
    "</language>";
// "Привет" and "Применяется профиль %s..." in UTF-8.
const char kRussianFile[] =
    "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<language>"
    "<item id=\"HELLO\">\xD0\x9F\xD1\x80\xD0\xB8\xD0\xB2\xD0\xB5\xD1\x82</item>"
    "</language>";
const wchar_t kRussianHello[] = L"\u041f\u0440\u0438\u0432\u0435\u0442";

class LanguageFolder {
public:
    // Writes the file as <dir><id>\<base name of the test executable>.xml, so id 1049 gives a file
    // in subfolder 1049.
    void Write(unsigned long id, const std::string& bytes) {
        CreateDirectoryW((dir_.Path() + std::to_wstring(id)).c_str(), nullptr);
        ASSERT_TRUE(WriteBytes(dir_.Path() + std::to_wstring(id) + L"\\" + BaseNameOf(ModuleFileName(nullptr)) + L".xml", bytes));
    }
    const std::wstring& Path() const { return dir_.Path(); }

private:
    TempDir dir_;
};

// Language choice changes the thread and runtime locales; every test puts them back.
class LanguageTableTest : public ::testing::Test {
protected:
    // InitLanguage and ChooseProgramLanguage change these locales; without this reset, a later
    // test would start under the locale an earlier one left.
    void TearDown() override {
        SetThreadLocale(threadLocale_);
        std::setlocale(LC_ALL, "C");
    }
    LCID threadLocale_ = GetThreadLocale();
};

using LanguageTableLocale = LanguageTableTest;

}  // namespace

TEST_F(LanguageTableLocale, ChoiceTable) {
    // The German case has no German file. InitLanguage then falls back to Russian only when the
    // user's thread locale is Russian, and to English otherwise, while the start-up rule gives
    // English.
    const bool russianUser = PRIMARYLANGID(LANGIDFROMLCID(GetThreadLocale())) == LANG_RUSSIAN;
    struct Case {
        const char* label;
        unsigned long asked;
        const char* russianFile;
        unsigned long inForce;        // after InitLanguage
        unsigned long programChoice;  // after the start-up rule
    } cases[] = {
        {"0", 0, kRussianFile, 1033, 1033},
        {"German", 1031, kRussianFile, russianUser ? 1049ul : 1033ul, 1033},
        {"English", 1033, kRussianFile, 1033, 1033},
        {"Russian", 1049, kRussianFile, 1049, 1049},
        {"Russian without its file", 1049, nullptr, 1033, 1033},
        {"Russian file malformed", 1049, "<?xml version=\"1.0\"?><language><item id=\"HELLO\">", 1033, 1033},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        LanguageFolder folder;
        folder.Write(1033, kEnglishFile);
        if (c.russianFile) folder.Write(1049, c.russianFile);

        CLanguageTable table(folder.Path());
        EXPECT_EQ(table.InitLanguage(c.asked, nullptr), c.inForce);
        EXPECT_EQ(table.Translate(L"HELLO"), c.inForce == 1049 ? kRussianHello : L"Hello");

        // InitLanguage may have moved the thread locale, so it is put back before
        // ChooseProgramLanguage. That call is expected to leave the thread locale at the language
        // it picks.
        SetThreadLocale(threadLocale_);
        CLanguageTable program(folder.Path());
        EXPECT_EQ(ChooseProgramLanguage(program, c.asked, nullptr), c.programChoice);
        EXPECT_EQ(GetThreadLocale(), c.programChoice);
        SetThreadLocale(threadLocale_);
    }
}

TEST_F(LanguageTableLocale, RussianTextsAreIntactAndTheRuntimeLocaleFollows) {
    LanguageFolder folder;
    folder.Write(1049, "\xEF\xBB\xBF" + std::string(kRussianFile));  // a byte-order mark is allowed
    CLanguageTable table(folder.Path());
    ASSERT_EQ(table.InitLanguage(1049, nullptr), 1049u);
    // A lookup by lower-case hello finds HELLO, and TranslateHtml returns the same text as UTF-8
    // bytes.
    EXPECT_EQ(table.Translate(L"hello"), kRussianHello);
    EXPECT_EQ(table.TranslateHtml(L"HELLO"), "\xD0\x9F\xD1\x80\xD0\xB8\xD0\xB2\xD0\xB5\xD1\x82");
    // Choosing Russian is expected to switch the C runtime locale too, whose decimal point is a
    // comma.
    EXPECT_STREQ(std::localeconv()->decimal_point, ",");
}

TEST_F(LanguageTableTest, LooksUpKeys) {
    LanguageFolder folder;
    folder.Write(1033, kEnglishFile);
    CLanguageTable table(folder.Path());
    ASSERT_EQ(table.InitLanguage(1033, nullptr), 1033u);
    std::wstring text;
    EXPECT_EQ(table.FindTranslation(L"LOWER", text), 1);
    EXPECT_EQ(text, L"found by upper case");
    EXPECT_EQ(table.Translate(L"dup"), L"second");
    EXPECT_EQ(table.Translate(L"EMPTY"), L"EMPTY") << "an empty text is not stored";
    EXPECT_EQ(table.Translate(L"MISSING"), L"MISSING");
    // A missing key gives the key itself from Translate but an empty string from TranslateHtml.
    EXPECT_EQ(table.TranslateHtml(L"MISSING"), "");
    EXPECT_EQ(table.FindTranslation(L"", text), 0);
}

TEST_F(LanguageTableTest, SetsWindowTextOnlyForKnownKeys) {
    LanguageFolder folder;
    folder.Write(1033, kEnglishFile);
    CLanguageTable table(folder.Path());
    table.InitLanguage(1033, nullptr);
    // A message-only window holds a caption without showing anything.
    HWND window = CreateWindowW(L"STATIC", L"own caption", 0, 0, 0, 10, 10, HWND_MESSAGE, nullptr, nullptr, nullptr);
    ASSERT_NE(window, nullptr);
    wchar_t text[64];
    EXPECT_EQ(table.SetWindowTextByKey(window, L"MISSING"), 0);
    GetWindowTextW(window, text, 64);
    EXPECT_STREQ(text, L"own caption");
    EXPECT_EQ(table.SetWindowTextByKey(window, L"HELLO"), 1);
    GetWindowTextW(window, text, 64);
    EXPECT_STREQ(text, L"Hello");
    DestroyWindow(window);
}

namespace {

// Reads a shipped language file, taking it as UTF-8 when it has no byte-order mark. Without a
// language element the map is empty, and an item with no text maps to an empty string.
std::map<std::wstring, std::wstring> ShippedTexts(const wchar_t* id) {
    std::map<std::wstring, std::wstring> texts;
    xml::ParseResult result = xml::ParseFile(std::wstring(VX_DATA_DIR) + L"lang\\" + id + L"\\Veltrix.xml", xml::Unmarked::Utf8);
    const xml::Node* language = xml::FindTopElement(result, L"language");
    if (!language) return texts;
    for (const xml::Node& item : language->Elements(L"item"))
        texts[std::wstring(*item.Attribute(L"id"))] = item.FirstText() ? std::wstring(*item.FirstText()) : L"";
    return texts;
}

}  // namespace

TEST_F(LanguageTableLocale, ShippedLanguageFilesHoldTheSameKeys) {
    auto english = ShippedTexts(L"1033");
    auto russian = ShippedTexts(L"1049");
    ASSERT_GT(english.size(), 50u);
    // Equal sizes, plus every English key found in the Russian map, mean both files hold exactly
    // the same keys. Equal counts of % keep each text's placeholders in step.
    ASSERT_EQ(english.size(), russian.size());
    for (const auto& [key, text] : english) {
        SCOPED_TRACE(::testing::PrintToString(key));
        ASSERT_EQ(russian.count(key), 1u);
        EXPECT_FALSE(text.empty());
        EXPECT_FALSE(russian[key].empty());
        EXPECT_EQ(std::count(text.begin(), text.end(), L'%'), std::count(russian[key].begin(), russian[key].end(), L'%'));
    }
    // "Применяется профиль" or similar: Cyrillic letters must survive the reading.
    EXPECT_NE(russian[L"APPLYING_PROFILE"].find_first_of(L"\u0430\u0435\u043e\u0438"), std::wstring::npos);
    // FormatLanguageText fills one %s, so the English text must carry it.
    EXPECT_NE(english[L"APPLYING_PROFILE"].find(L"%s"), std::wstring::npos);
}
