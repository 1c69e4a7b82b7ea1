/*
 * Fills the general page's lists from disk and from the skin table, then moves values between its
 * controls and the settings store. Languages come from the subfolders of the languages folder,
 * each tagged with the number of its folder name; skins are listed by title.
 * ExchangeSettings(false) needs both lists filled first, because it selects among their items, and
 * LanguageChanged compares the chosen item with the language in use.
 */
#include <windows.h>

#include "dialogs/dialog_text.h"
#include "dialogs/settings_pages.h"
#include "engine/folders.h"
#include "engine/language_table.h"
#include "resources/ui_resources.h"
#include "engine/settings_store.h"
#include "engine/skin_table.h"
#include "wtl/combo_box.h"
#include "xml/xml_reader.h"

namespace vx {

CSettingsPageGeneral::CSettingsPageGeneral(SettingsStores& stores) : CSettingsPage(IDD_SETTINGS_GENERAL, stores) {}

bool CSettingsPageGeneral::OnInitDialog() {
    // The group boxes and lists stretch in width only.
    resize_.Init(Handle(),
                 {{IDC_SETTINGS_LANGUAGE_GROUP, win::kSizeX},
                  {IDC_SETTINGS_LANGUAGE, win::kSizeX},
                  {IDC_SETTINGS_SKIN_GROUP, win::kSizeX},
                  {IDC_SETTINGS_SKIN, win::kSizeX},
                  {IDC_SETTINGS_WINDOW_GROUP, win::kSizeX}},
                 false);
    FillLanguages();
    FillSkins();
    ExchangeSettings(false);
    SetCaptions(stores_.language, Handle(),
                {{IDC_SETTINGS_LANGUAGE_GROUP, L"APP_LANGUAGE"},
                 {IDC_SETTINGS_SKIN_GROUP, L"APP_SKIN"},
                 {IDC_SETTINGS_WINDOW_GROUP, L"APP_WINDOW"},
                 {IDC_SETTINGS_HIDE_ON_MINIMIZE, L"HIDE_ON_MINIMIZE"},
                 {IDC_SETTINGS_HIDE_ON_CLOSE, L"HIDE_ON_CLOSE"}});
    return true;
}

// Every lang\<LCID>\ folder whose lang.xml names its language.
void CSettingsPageGeneral::FillLanguages() {
    win::ComboBox list(GetDlgItem(Handle(), IDC_SETTINGS_LANGUAGE));
    list.ResetContent();
    const std::wstring folder = GetLanguagesFolder();
    WIN32_FIND_DATAW found;
    HANDLE search = FindFirstFileW((folder + L"*").c_str(), &found);
    // A missing languages folder, or one with no entries, leaves the list empty.
    if (search == INVALID_HANDLE_VALUE) return;
    do {
        const std::wstring name = found.cFileName;
        if (!(found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) || name == L"." || name == L"..") continue;
        // A folder whose lang.xml yields no <language> element, or one with no text, is skipped.
        const xml::ParseResult parsed = xml::ParseFile(folder + name + L"\\lang.xml", xml::Unmarked::Utf8);
        const xml::Node* language = xml::FindTopElement(parsed, L"language");
        const std::wstring_view* title = language ? language->FirstText() : nullptr;
        if (title == nullptr || title->empty()) continue;
        const int item = list.AddString(std::wstring(*title));
        // The folder name read as a decimal number becomes the item's data; a name that isn't a
        // number gives 0.
        list.SetItemData(item, static_cast<LPARAM>(wcstoul(name.c_str(), nullptr, 10)));
    } while (FindNextFileW(search, &found));
    FindClose(search);
}

void CSettingsPageGeneral::FillSkins() {
    win::ComboBox list(GetDlgItem(Handle(), IDC_SETTINGS_SKIN));
    list.ResetContent();
    for (auto it = stores_.skins.Begin(); it != stores_.skins.End(); ++it) list.AddString(it->second.title);
    // The first skin starts selected, so a saved title that isn't listed leaves it chosen, since a
    // failed SelectString keeps the current selection.
    if (list.Count() > 0) list.SetCurSel(0);
}

bool CSettingsPageGeneral::LanguageChanged() const {
    win::ComboBox languages(GetDlgItem(Handle(), IDC_SETTINGS_LANGUAGE));
    // No chosen language counts as unchanged.
    return languages.CurSel() >= 0 &&
           static_cast<unsigned long>(languages.ItemData(languages.CurSel())) != stores_.language.GetLanguage();
}

bool CSettingsPageGeneral::ExchangeSettings(bool save) {
    win::ComboBox languages(GetDlgItem(Handle(), IDC_SETTINGS_LANGUAGE));
    win::ComboBox skins(GetDlgItem(Handle(), IDC_SETTINGS_SKIN));
    CSettingsStore& settings = stores_.settings;
    if (!save) {
        for (int i = 0; i < languages.Count(); ++i)
            if (static_cast<unsigned long>(languages.ItemData(i)) == stores_.language.GetLanguage()) languages.SetCurSel(i);
        skins.SelectString(-1, ChosenSkinTitle(settings));
        // The defaults when the store has no value are hide on minimise on and hide on close off.
        CheckDlgButton(Handle(), IDC_SETTINGS_HIDE_ON_MINIMIZE, settings.GetInt(L"general/window/minimize/hide", 1));
        CheckDlgButton(Handle(), IDC_SETTINGS_HIDE_ON_CLOSE, settings.GetInt(L"general/window/close/hide", 0));
        return true;
    }
    if (languages.CurSel() >= 0)
        settings.SetULong(L"general/language", static_cast<unsigned long>(languages.ItemData(languages.CurSel())));
    // No selected skin stores an empty title.
    SetChosenSkinTitle(settings, skins.CurSel() >= 0 ? skins.ItemText(skins.CurSel()) : std::wstring());
    settings.SetInt(L"general/window/minimize/hide", IsDlgButtonChecked(Handle(), IDC_SETTINGS_HIDE_ON_MINIMIZE));
    settings.SetInt(L"general/window/close/hide", IsDlgButtonChecked(Handle(), IDC_SETTINGS_HIDE_ON_CLOSE));
    return true;
}

}  // namespace vx
