#pragma once
// The main program's texts by key, from lang\<LCID>\<module name>.xml.
#include <windows.h>

#include <map>
#include <string>

namespace vx {

class CLanguageTable {
public:
    // The folder that holds one sub-folder per language id (the program's lang\ by default).
    explicit CLanguageTable(std::wstring languagesFolder);
    CLanguageTable();

    // Chooses the language (only 1033 and 1049 have files of their own), sets
    // the runtime and thread locales and loads the module's file; returns the
    // language id in force afterwards.
    unsigned long InitLanguage(unsigned long languageId, HMODULE module);
    int LoadLanguageFile(HMODULE module);
    // The texts of another library (a plug-in's, by its base file name) in
    // that language, English when that language has no file for it; nothing
    // else of the program (its locales) changes. 0 when neither file is there.
    int LoadLibraryTexts(const std::wstring& baseName, unsigned long languageId);

    int FindTranslation(const std::wstring& key, std::wstring& text) const;
    // The text of the key, or the key itself when it has none.
    std::wstring Translate(const std::wstring& key) const;
    // The text as UTF-8 for insertion into an HTML page; empty when the key has none.
    std::string TranslateHtml(const std::wstring& key) const;
    // 1 and the window's text set; 0 and the window left alone when the key has no text.
    int SetWindowTextByKey(HWND window, const std::wstring& key) const;
    unsigned long GetLanguage() const { return language_; }
    const std::wstring& LanguagesFolder() const { return languagesFolder_; }

private:
    int LoadFile(const std::wstring& baseName);

    std::map<std::wstring, std::wstring> texts_;
    unsigned long language_ = 1033;
    std::wstring languagesFolder_;
};

// A language text used as a format: its "%s" is replaced by the argument and
// "%%" by "%". Nothing else in the text is interpreted, so a language file
// cannot make the program read arguments it was not given.
std::wstring FormatLanguageText(const std::wstring& format, const std::wstring& argument);

// The program's choice at start: the setting's id, and English whenever the
// table settles on another id than the one asked for.
unsigned long ChooseProgramLanguage(CLanguageTable& table, unsigned long settingId, HMODULE module);

// Keys are compared in upper case.
std::wstring UpperCaseKey(std::wstring key);

}  // namespace vx
