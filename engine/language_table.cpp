/*
 * Keeps one module's translated texts, read from languagesFolder\<language id>\<base name>.xml,
 * and looks them up by key in any letter case. InitLanguage settles the language and the locales,
 * then loads the calling module's file and falls back to English. LoadLibraryTexts loads another
 * base name the same way without touching the locales. Every load replaces the whole table, so
 * lookups see only the last file loaded.
 */
#include "language_table.h"

#include <clocale>

#include "file/module_path.h"
#include "folders.h"
#include "os/os_version.h"
#include "text/text_encoding.h"
#include "xml/xml_reader.h"

namespace vx {
namespace {

constexpr unsigned long kEnglish = 1033;
constexpr unsigned long kRussian = 1049;

}  // namespace

std::wstring UpperCaseKey(std::wstring key) {
    if (!key.empty()) CharUpperBuffW(key.data(), static_cast<DWORD>(key.size()));
    return key;
}

CLanguageTable::CLanguageTable(std::wstring languagesFolder) : languagesFolder_(std::move(languagesFolder)) {}
CLanguageTable::CLanguageTable() : CLanguageTable(GetLanguagesFolder()) {}

unsigned long CLanguageTable::InitLanguage(unsigned long languageId, HMODULE module) {
    language_ = languageId == 0 ? kEnglish : languageId;
    if (language_ == kEnglish) {
        std::setlocale(LC_ALL, "english");
    } else if (language_ == kRussian) {
        std::setlocale(LC_ALL, "russian");
    } else {
        // Any other id follows the thread's locale: 1031 under a Russian thread locale becomes
        // 1049, and under any other locale 1033.
        language_ = PRIMARYLANGID(LANGIDFROMLCID(GetThreadLocale())) == LANG_RUSSIAN ? kRussian : kEnglish;
    }
    if (!IsWindows9x()) SetThreadLocale(language_);
    // When the chosen language has no file, English is loaded instead; that second result is not
    // checked, so English is returned even when its file is missing too.
    if (!LoadLanguageFile(module)) {
        std::setlocale(LC_ALL, "english");
        language_ = kEnglish;
        LoadLanguageFile(module);
    }
    return language_;
}

// Example: "Saved to %s (100%%)" with "a.xml" gives "Saved to a.xml (100%)"; a second %s and a
// lone trailing % are copied as they stand.
std::wstring FormatLanguageText(const std::wstring& format, const std::wstring& argument) {
    std::wstring text;
    bool substituted = false;
    for (size_t i = 0; i < format.size(); ++i) {
        if (format[i] == L'%' && i + 1 < format.size()) {
            if (format[i + 1] == L'%') {
                text.push_back(L'%');
                ++i;
                continue;
            }
            if (format[i + 1] == L's' && !substituted) {
                text += argument;
                substituted = true;
                ++i;
                continue;
            }
        }
        text.push_back(format[i]);
    }
    return text;
}

unsigned long ChooseProgramLanguage(CLanguageTable& table, unsigned long settingId, HMODULE module) {
    unsigned long chosen = table.InitLanguage(settingId, module);
    // Example: setting 1031 yields 1033 or 1049, which differs from the setting, so English is
    // loaded again; setting 0 yields 1033 and is also reloaded as English.
    return chosen == settingId ? chosen : table.InitLanguage(kEnglish, module);
}

int CLanguageTable::LoadLanguageFile(HMODULE module) { return LoadFile(BaseNameOf(ModuleFileName(module))); }

int CLanguageTable::LoadLibraryTexts(const std::wstring& baseName, unsigned long languageId) {
    language_ = languageId;
    if (LoadFile(baseName)) return 1;
    language_ = kEnglish;
    return LoadFile(baseName);
}

int CLanguageTable::LoadFile(const std::wstring& baseName) {
    // Cleared first, so a load that fails leaves an empty table and every lookup misses.
    texts_.clear();
    const std::wstring path = languagesFolder_ + std::to_wstring(language_) + L"\\" + baseName + L".xml";
    xml::ParseResult result = xml::ParseFile(path, xml::Unmarked::Utf8);
    const xml::Node* language = xml::FindTopElement(result, L"language");
    if (!language) return 0;
    for (const xml::Node& item : language->Elements(L"item")) {
        const std::wstring_view* id = item.Attribute(L"id");
        const std::wstring_view* text = item.FirstText();
        // Items lacking an id or with empty text are skipped; a repeated id keeps the later text.
        if (id && text && !text->empty()) texts_[UpperCaseKey(std::wstring(*id))] = std::wstring(*text);
    }
    return 1;
}

int CLanguageTable::FindTranslation(const std::wstring& key, std::wstring& text) const {
    if (key.empty()) return 0;
    auto it = texts_.find(UpperCaseKey(key));
    if (it == texts_.end()) return 0;
    text = it->second;
    return 1;
}

std::wstring CLanguageTable::Translate(const std::wstring& key) const {
    std::wstring text;
    return FindTranslation(key, text) ? text : key;
}

std::string CLanguageTable::TranslateHtml(const std::wstring& key) const {
    std::wstring text;
    return FindTranslation(key, text) ? WideToUtf8(text) : std::string();
}

int CLanguageTable::SetWindowTextByKey(HWND window, const std::wstring& key) const {
    std::wstring text;
    if (!FindTranslation(key, text)) return 0;
    SetWindowTextW(window, text.c_str());
    return 1;
}

}  // namespace vx
