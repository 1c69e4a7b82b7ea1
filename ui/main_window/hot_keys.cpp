#include "main_window/hot_keys.h"

#include <commctrl.h>

#include "profile_list.h"

namespace vx {

UINT ToRegisterModifiers(uint16_t hotKeyFlags) {
    UINT modifiers = 0;
    if (hotKeyFlags & HOTKEYF_SHIFT) modifiers |= MOD_SHIFT;
    if (hotKeyFlags & HOTKEYF_CONTROL) modifiers |= MOD_CONTROL;
    if (hotKeyFlags & HOTKEYF_ALT) modifiers |= MOD_ALT;
    return modifiers;
}

std::vector<int32_t> RegisterProfileHotKeys(HWND window, const CProfileList& profiles) {
    std::vector<int32_t> refused;
    for (auto it = profiles.ProfilesBegin(); it != profiles.ProfilesEnd(); ++it) {
        const PROFILE_PARAMS& profile = it->second;
        const UINT modifiers = ToRegisterModifiers(profile.hotkey_mod);
        if (profile.hotkey_key == 0 || modifiers == 0) continue;
        if (!RegisterHotKey(window, kHotKeyIdBase + profile.id, modifiers, profile.hotkey_key))
            refused.push_back(profile.id);
    }
    return refused;
}

void UnregisterProfileHotKeys(HWND window, const CProfileList& profiles) {
    for (auto it = profiles.ProfilesBegin(); it != profiles.ProfilesEnd(); ++it)
        UnregisterHotKey(window, kHotKeyIdBase + it->second.id);
}

}  // namespace vx
