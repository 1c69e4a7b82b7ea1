/*
 * Loads the library's translations from an XML file for the chosen language under the host
 * program's lang folder, and hands them out by key to dialogs and messages. InitLanguage settles
 * the language and calls LoadLanguageFile, which builds the path from g_languageId. Stored and
 * queried keys both pass through UpperKey, so matching ignores case. Until a file loads, the table
 * is empty and Translate returns each key itself.
 */
#include "plugin_language.h"

#include "file/file_io.h"
#include "file/module_path.h"
#include "text/text_encoding.h"
#include "xml/xml_reader.h"

namespace vx {
namespace {

std::wstring UpperKey(std::wstring_view key) {
    std::wstring upper(key);
    // An empty key skips the call and stays empty.
    if (!upper.empty()) CharUpperBuffW(upper.data(), static_cast<DWORD>(upper.size()));
    return upper;
}

// Language files are UTF-8; the text ends at the first NUL byte.
std::wstring DecodeLanguageFile(std::string_view bytes) {
    // Without a NUL, find gives npos and substr keeps the whole text.
    bytes = bytes.substr(0, bytes.find('\0'));
    // The byte-order mark is dropped so that it never reaches the parser as a character.
    if (bytes.substr(0, 3) == "\xEF\xBB\xBF") bytes.remove_prefix(3);
    return Utf8ToWide(bytes);
}

}  // namespace

DWORD g_languageId = kLanguageEnglish;
TranslationTable g_translations;

bool TranslationTable::LoadFile(const std::wstring& path) {
    texts_.clear();
    std::string bytes;
    if (!ReadFileBytes(path, bytes)) return false;
    xml::ParseResult document = xml::ParseText(DecodeLanguageFile(bytes));
    const xml::Node* language = xml::FindTopElement(document, L"language");
    if (!language) return false;
    for (const xml::Node& item : language->Elements(L"item")) {
        const std::wstring_view* id = item.Attribute(L"id");
        const std::wstring_view* text = item.FirstText();
        if (!id || id->empty() || !text || text->empty()) continue;
        texts_[UpperKey(*id)] = std::wstring(*text);
    }
    return true;
}

bool TranslationTable::Find(std::wstring_view key, std::wstring& text) const {
    if (key.empty()) return false;
    auto found = texts_.find(UpperKey(key));
    if (found == texts_.end()) return false;
    text = found->second;
    return true;
}

DWORD ChooseLanguage(DWORD requested, LCID threadLocale) {
    if (requested == 0 || requested == kLanguageEnglish) return kLanguageEnglish;
    if (requested == kLanguageRussian) return kLanguageRussian;
    // For example, a request of 2 on thread locale 1049 gives Russian, and on locale 1033 it gives
    // English.
    return PRIMARYLANGID(LANGIDFROMLCID(threadLocale)) == LANG_RUSSIAN ? kLanguageRussian : kLanguageEnglish;
}

DWORD InitLanguage(HMODULE module, DWORD languageId) {
    g_languageId = ChooseLanguage(languageId, GetThreadLocale());
    SetThreadLocale(g_languageId);
    if (LoadLanguageFile(module)) return g_languageId;
    // The English file's result goes unchecked. If it is missing too, the table stays empty and
    // keys show as themselves.
    g_languageId = kLanguageEnglish;
    LoadLanguageFile(module);
    return g_languageId;
}

bool LoadLanguageFile(HMODULE module) {
    g_translations.Clear();
    std::wstring path = GetLangFolder() + std::to_wstring(g_languageId) + L"\\" +
                        BaseNameOf(ModuleFileName(module)) + L".xml";
    return g_translations.LoadFile(path);
}

bool FindTranslation(const wchar_t* key, std::wstring& text) {
    return key && g_translations.Find(key, text);
}

std::wstring Translate(const wchar_t* key) {
    std::wstring text;
    if (FindTranslation(key, text)) return text;
    return key ? std::wstring(key) : std::wstring();
}

std::wstring TranslateWith(const wchar_t* key, std::wstring_view insert) {
    std::wstring text = Translate(key);
    // Only the first "%s" is replaced. For example, "Cannot add %s" with insert "eth0" gives
    // "Cannot add eth0", and a text without "%s" gives "<text> eth0".
    size_t place = text.find(L"%s");
    if (place == std::wstring::npos) return text + L" " + std::wstring(insert);
    return text.replace(place, 2, insert);
}

bool SetWindowTextByKey(HWND window, const wchar_t* key) {
    std::wstring text;
    if (!FindTranslation(key, text)) return false;
    SetWindowTextW(window, text.c_str());
    return true;
}

void SetControlTextsByKey(HWND dialog, std::initializer_list<ControlTextKey> texts, const wchar_t* titleKey) {
    // A key with no translation leaves that control's own caption.
    for (const ControlTextKey& text : texts) SetWindowTextByKey(::GetDlgItem(dialog, text.id), text.key);
    if (titleKey != nullptr) SetWindowTextByKey(dialog, titleKey);
}

std::wstring GetHostFolder() {
    // The folder is worked out on the first call and reused after that.
    static std::wstring folder;
    if (folder.empty()) folder = FolderWithSlash(ModuleFileName(nullptr));
    return folder;
}

std::wstring GetLangFolder() { return GetHostFolder() + L"lang\\"; }

}  // namespace vx
