#pragma once
// The plug-in library's own texts. They come from lang\<LCID>\<library name>.xml
// in the folder of the program that loaded the library (the main program or the
// service): UTF-8 files whose root element `language` holds `item` elements,
// each with its key in the attribute `id` and its translation as text.
#include <windows.h>

#include <initializer_list>
#include <map>
#include <string>
#include <string_view>

namespace vx {

// Translations by key; keys are matched without regard to letter case.
class TranslationTable {
public:
    // Empties the table, then reads a language file (a UTF-8 byte-order mark is
    // allowed). False when the file cannot be read or parsed or has no
    // `language` element; items without an id or without text are skipped and a
    // later item replaces an earlier one of the same key.
    bool LoadFile(const std::wstring& path);
    bool Find(std::wstring_view key, std::wstring& text) const;
    void Clear() { texts_.clear(); }
    size_t Count() const { return texts_.size(); }

private:
    std::map<std::wstring, std::wstring> texts_;
};

constexpr DWORD kLanguageEnglish = 1033;
constexpr DWORD kLanguageRussian = 1049;

// The language a request settles on before its file is looked for: 0 asks for
// English, English and Russian stand, and any other id follows the primary
// language of the thread locale (Russian for Russian, English for the rest).
DWORD ChooseLanguage(DWORD requested, LCID threadLocale);

// The language in use; English until the first InitLanguage.
extern DWORD g_languageId;
extern TranslationTable g_translations;

// Chooses the language, makes it the calling thread's locale and loads the
// library's file for it, falling back to English when that file is missing or
// unreadable. Returns the language in use. The C runtime's locale is left
// alone: the runtime is shared with the host, whose number formatting must not
// follow a plug-in's language.
DWORD InitLanguage(HMODULE module, DWORD languageId);
// Loads lang\<g_languageId>\<base name of module>.xml; false when there is none.
bool LoadLanguageFile(HMODULE module);

// False for a null or empty key and for a key the table lacks.
bool FindTranslation(const wchar_t* key, std::wstring& text);
// The key's text, or the key itself when it has none (empty for a null key).
std::wstring Translate(const wchar_t* key);
// The key's text with its "%s" replaced by the insert (the insert after the
// text when it has no "%s"), as the errors and warnings of an apply name things.
std::wstring TranslateWith(const wchar_t* key, std::wstring_view insert);
// Sets the window's text to the key's text; false, and the window keeps its own
// text, when the key has none.
bool SetWindowTextByKey(HWND window, const wchar_t* key);

// A control of a dialog and the key of its text.
struct ControlTextKey {
    int id;
    const wchar_t* key;
};
// The one way a dialog's captions are translated: SetWindowTextByKey of each
// control of the dialog and, with a title key, of the dialog itself.
void SetControlTextsByKey(HWND dialog, std::initializer_list<ControlTextKey> texts, const wchar_t* titleKey = nullptr);

// The folder of the program that loaded the library, ending with a backslash.
std::wstring GetHostFolder();
// GetHostFolder() followed by "lang\".
std::wstring GetLangFolder();

}  // namespace vx
