/*
 * Builds a case-insensitive table of skins from the sub-folders of a skins folder, each described
 * by its skin.xml, and keeps the chosen skin's title in the settings under general/skin. Scan
 * clears the table and refills it through ReadSkin and AddSkin; FindSkin and FindSkinOrDefault
 * look titles up by their lower-cased form.
 */
#include "skin_table.h"

#include <windows.h>

#include "settings_store.h"
#include "xml/xml_reader.h"
#include "xml_text.h"

namespace vx {
namespace {

std::wstring LowerCase(std::wstring text) {
    if (!text.empty()) CharLowerBuffW(text.data(), static_cast<DWORD>(text.size()));
    return text;
}

bool ReadSkin(const std::wstring& folder, SKIN_INFO& skin) {
    xml::ParseResult result = xml::ParseFile(folder + L"skin.xml", xml::Unmarked::Utf8);
    const xml::Node* root = xml::FindTopElement(result, L"skin");
    // A folder counts as a skin only when its skin.xml has a skin root element with a title child.
    if (!root || !root->Child(L"title")) return false;
    skin.folder = folder;
    GetNodeText(root->Child(L"title"), skin.title);
    GetNodeText(root->Child(L"author"), skin.author);
    GetNodeText(root->Child(L"email"), skin.email);
    return true;
}

}  // namespace

int CSkinTable::Scan(const std::wstring& skinsFolder) {
    skins_.clear();
    WIN32_FIND_DATAW data;
    // skinsFolder must end with a backslash, since the pattern and each skin's folder are appended
    // to it directly.
    HANDLE find = FindFirstFileW((skinsFolder + L"*").c_str(), &data);
    if (find != INVALID_HANDLE_VALUE) {
        do {
            std::wstring name = data.cFileName;
            if (name == L"." || name == L".." || !(data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)) continue;
            SKIN_INFO skin;
            if (ReadSkin(skinsFolder + name + L"\\", skin)) AddSkin(skin);
        } while (FindNextFileW(find, &data));
        FindClose(find);
    }
    return skins_.empty() ? 0 : 1;
}

// A later skin whose title differs only in letter case replaces the earlier one.
void CSkinTable::AddSkin(const SKIN_INFO& skin) { skins_[LowerCase(skin.title)] = skin; }

int CSkinTable::FindSkin(const std::wstring& title, SKIN_INFO& skin) const {
    auto it = skins_.find(LowerCase(title));
    if (it == skins_.end()) return 0;
    skin = it->second;
    return 1;
}

int CSkinTable::FindSkinOrDefault(const std::wstring& title, SKIN_INFO& skin) const {
    // When neither title is found, skin keeps whatever it held before.
    return FindSkin(title, skin) || FindSkin(kDefaultSkin, skin);
}

namespace {
constexpr wchar_t kSkinSetting[] = L"general/skin";
}  // namespace

std::wstring ChosenSkinTitle(const CSettingsStore& settings) { return settings.GetString(kSkinSetting, kDefaultSkin); }

void SetChosenSkinTitle(CSettingsStore& settings, const std::wstring& title) { settings.SetString(kSkinSetting, title); }

}  // namespace vx
