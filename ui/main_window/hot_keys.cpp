/*
 * Registers the profiles' global hot keys and turns a key into readable text. ToRegisterModifiers
 * is shared by HotKeyText and Register, so both skip the same keys: those without a modifier.
 * Register first reserves the ids that profiles own, then gives the rest the lowest free ids. It
 * records registered_ for ProfileOf and Unregister, and refusals_ for RefusalOf.
 */
#include "main_window/hot_keys.h"

#include <commctrl.h>

#include <set>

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
    // GetKeyNameTextW expects the scan code in bits 16 to 23 and the extended-key flag in bit 24.
    LONG code = static_cast<LONG>(MapVirtualKeyW(key, MAPVK_VK_TO_VSC)) << 16;
    if (extended) code |= 1 << 24;
    wchar_t name[64] = L"";
    if (GetKeyNameTextW(code, name, 64) > 0) return name;
    // Letters and digits have their own character as their key code; any other unnamed key reads
    // as "#" and its number, such as "#255".
    if ((key >= '0' && key <= '9') || (key >= 'A' && key <= 'Z')) return std::wstring(1, static_cast<wchar_t>(key));
    return L"#" + std::to_wstring(key);
}

}  // namespace

std::wstring HotKeyText(uint16_t key, uint16_t hotKeyFlags) {
    // A key with only HOTKEYF_EXT set, or with no modifier, gives empty text, just as Register
    // skips it.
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
    refusals_.clear();
    // The sum is taken in 64 bits so that no profile id can overflow int. Profile id 5 gives
    // 27348; id 30000 gives 57343, which is past 0xBFFF and so has no id of its own.
    const auto ownId = [](int32_t profileId) -> std::optional<int> {
        const int64_t id = int64_t{kHotKeyIdBase} + profileId;
        if (id < 0 || id > kLastHotKeyId) return std::nullopt;
        return static_cast<int>(id);
    };
    std::vector<const PROFILE_PARAMS*> keyed;
    std::set<int> taken;
    for (auto it = profiles.ProfilesBegin(); it != profiles.ProfilesEnd(); ++it) {
        const PROFILE_PARAMS& profile = it->second;
        if (profile.hotkey_key == 0 || ToRegisterModifiers(profile.hotkey_mod) == 0) continue;
        keyed.push_back(&profile);
        // All owned ids are reserved before any free id is handed out, so a free id never collides
        // with a later profile's own id.
        if (auto id = ownId(profile.id)) taken.insert(*id);
    }
    // The profiles without an id of their own take the lowest ids left free.
    int nextFree = 0;
    std::vector<int32_t> refused;
    for (const PROFILE_PARAMS* profile : keyed) {
        std::optional<int> id = ownId(profile->id);
        if (!id) {
            while (nextFree <= kLastHotKeyId && taken.count(nextFree)) ++nextFree;
            if (nextFree <= kLastHotKeyId) id = nextFree++;
        }
        if (id && RegisterHotKey(window, *id, ToRegisterModifiers(profile->hotkey_mod), profile->hotkey_key)) {
            registered_.emplace(*id, profile->id);
            continue;
        }
        // The error is 0 when no id was left, else the system's error; refusals_ was cleared
        // above, so only this Register's refusals remain.
        refusals_[profile->id] = id ? GetLastError() : 0;
        refused.push_back(profile->id);
    }
    return refused;
}

void ProfileHotKeys::Unregister() {
    // window_ is the window the keys were registered on, so the keys come off that window.
    for (const auto& [id, profile] : registered_) UnregisterHotKey(window_, id);
    registered_.clear();
}

std::optional<int32_t> ProfileHotKeys::ProfileOf(int hotKeyId) const {
    auto it = registered_.find(hotKeyId);
    if (it == registered_.end()) return std::nullopt;
    return it->second;
}

unsigned long ProfileHotKeys::RefusalOf(int32_t profileId) const {
    auto it = refusals_.find(profileId);
    return it == refusals_.end() ? 0 : it->second;
}

}  // namespace vx
