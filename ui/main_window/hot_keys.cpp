#include "main_window/hot_keys.h"

#include <commctrl.h>

#include "engine/profile_list.h"

namespace vx {

UINT ToRegisterModifiers(uint16_t hotKeyFlags) {
    UINT modifiers = 0;
    if (hotKeyFlags & HOTKEYF_SHIFT) modifiers |= MOD_SHIFT;
    if (hotKeyFlags & HOTKEYF_CONTROL) modifiers |= MOD_CONTROL;
    if (hotKeyFlags & HOTKEYF_ALT) modifiers |= MOD_ALT;
    return modifiers;
}

namespace {

// The keyboard's own name of the key ("Home", "F5", "Strg" on a German layout).
std::wstring KeyName(UINT key, bool extended) {
    LONG code = static_cast<LONG>(MapVirtualKeyW(key, MAPVK_VK_TO_VSC)) << 16;
    if (extended) code |= 1 << 24;
    wchar_t name[64] = L"";
    if (GetKeyNameTextW(code, name, 64) > 0) return name;
    if ((key >= '0' && key <= '9') || (key >= 'A' && key <= 'Z')) return std::wstring(1, static_cast<wchar_t>(key));
    return L"#" + std::to_wstring(key);
}

}  // namespace

std::wstring HotKeyText(uint16_t key, uint16_t hotKeyFlags) {
    if (key == 0 || ToRegisterModifiers(hotKeyFlags) == 0) return {};
    std::wstring text;
    if (hotKeyFlags & HOTKEYF_CONTROL) text += L"Ctrl+";
    if (hotKeyFlags & HOTKEYF_SHIFT) text += L"Shift+";
    if (hotKeyFlags & HOTKEYF_ALT) text += L"Alt+";
    return text + KeyName(key, (hotKeyFlags & HOTKEYF_EXT) != 0);
}

std::vector<int32_t> ProfileHotKeys::Register(HWND window, const CProfileList& profiles) {
    Unregister();
    window_ = window;
    std::vector<int32_t> refused;
    for (auto it = profiles.ProfilesBegin(); it != profiles.ProfilesEnd(); ++it) {
        const PROFILE_PARAMS& profile = it->second;
        const UINT modifiers = ToRegisterModifiers(profile.hotkey_mod);
        if (profile.hotkey_key == 0 || modifiers == 0) continue;
        const int id = kHotKeyIdBase + profile.id;
        if (RegisterHotKey(window, id, modifiers, profile.hotkey_key)) registered_.push_back(id);
        else refused.push_back(profile.id);
    }
    return refused;
}

void ProfileHotKeys::Unregister() {
    for (int id : registered_) UnregisterHotKey(window_, id);
    registered_.clear();
}

}  // namespace vx
