#pragma once
// The installed skins (Skins\<folder>\skin.xml), known by their titles.
#include <map>
#include <string>

namespace vx {

class CSettingsStore;

// The skin shipped with the program, used when the chosen one is missing.
constexpr wchar_t kDefaultSkin[] = L"Default";

struct SKIN_INFO {
    std::wstring folder;  // ends with a backslash
    std::wstring title;
    std::wstring author;
    std::wstring email;
};

class CSkinTable {
public:
    using Map = std::map<std::wstring, SKIN_INFO>;  // by lower-cased title

    // Rebuilds the table from the sub-folders of the skins folder; 1 when any skin was found.
    int Scan(const std::wstring& skinsFolder);
    void AddSkin(const SKIN_INFO& skin);
    int FindSkin(const std::wstring& title, SKIN_INFO& skin) const;
    // The skin of that title, else the default skin; 0 when neither is installed.
    int FindSkinOrDefault(const std::wstring& title, SKIN_INFO& skin) const;

    Map::const_iterator Begin() const { return skins_.begin(); }
    Map::const_iterator End() const { return skins_.end(); }

private:
    Map skins_;
};

// The title of the skin the user chose in the settings ("general/skin"), and its setting.
std::wstring ChosenSkinTitle(const CSettingsStore& settings);
void SetChosenSkinTitle(CSettingsStore& settings, const std::wstring& title);

}  // namespace vx
