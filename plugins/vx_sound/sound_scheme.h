#pragma once
// The sound schemes of the current user (HKEY_CURRENT_USER\AppEvents\Schemes):
// their list with display names, the current one, and switching to another.
//
//   AppEvents\Schemes                       default value: key of the current scheme
//   AppEvents\Schemes\Names\<key>           default value: display text, plain or a
//                                           reference "@module,-id" to a string resource
//   AppEvents\Schemes\Apps\...\<event>\<key>      the event's sound in that scheme
//   AppEvents\Schemes\Apps\...\<event>\.Current   the event's sound now
#include <windows.h>

#include <string>
#include <vector>

namespace vx {

// One scheme: the name of its key under Names, and the text shown for it.
struct SOUND_SCHEME {
    std::wstring key;
    std::wstring display_name;
};
using SoundSchemeList = std::vector<SOUND_SCHEME>;

// The scheme key that means no sounds at all (letter case aside).
bool IsNoSoundsScheme(const std::wstring& key);

// The schemes in registry order, the no-sounds scheme first; each display
// name resolved (LookUpMuiCache, then LoadMuiString) or else the raw text.
// 0 when the Names key cannot be opened.
int ListSoundSchemes(SoundSchemeList& schemes, unsigned osVersionCode);

// The text that the system's resolved-text cache holds for a reference: on
// Windows Vista (OS code 8) in its Vista place, on other versions in the
// subkeys two levels below the other place.
bool LookUpMuiCache(const std::wstring& raw, std::wstring& text, unsigned osVersionCode);
// The string resource a reference "@module,-id" names. The module path is
// expanded and the module loaded as a resource file only: none of its code runs.
bool LoadMuiString(const std::wstring& raw, std::wstring& text);

// The key of the current scheme; false when none is set.
bool GetCurrentSchemeKey(std::wstring& key);

// Whether the user has the scheme: its key under Names.
bool IsSoundSchemeInstalled(const std::wstring& key);

// Makes the scheme the current one and copies its sounds into every event's
// .Current; 1 when the current scheme was written.
int ApplySoundScheme(const std::wstring& key);
// The events below the path take the scheme's sounds (the no-sounds scheme:
// empty sounds; an event without a sound in the scheme keeps its own).
// 1 once the path opened.
int ApplySoundSchemeEvents(HKEY parent, const std::wstring& path, const std::wstring& key);

}  // namespace vx
