#pragma once
// The profiles' global hot keys: each profile with a key and modifiers is
// registered on the main window under kHotKeyIdBase + its id, or, when that
// is past the ids an application may register (kLastHotKeyId), under an id
// left free, which the window looks up in its table.
#include <windows.h>

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace vx {

class CProfileList;

constexpr int kHotKeyIdBase = 27343;
constexpr int kLastHotKeyId = 0xBFFF;

// The hot-key control's modifier flags (HOTKEYF_SHIFT, _CONTROL, _ALT) as
// RegisterHotKey's (MOD_SHIFT, MOD_CONTROL, MOD_ALT). The control's other
// bits (HOTKEYF_EXT for extended keys) have no register flag and are left out.
UINT ToRegisterModifiers(uint16_t hotKeyFlags);

// The key as the user reads it, "Ctrl+Alt+H"; empty without key or modifiers.
std::wstring HotKeyText(uint16_t key, uint16_t hotKeyFlags);

// The hot keys of one window's profiles. It keeps the ids it registered, so
// that taking them off costs what was registered, not what the store holds,
// and holds even when the profiles were renumbered or deleted meanwhile.
class ProfileHotKeys {
public:
    // Registers every profile whose key and modifiers are both set. Answers
    // the ids of the profiles whose key could not be registered (RefusalOf
    // tells why). Keys still registered from before are taken off first.
    std::vector<int32_t> Register(HWND window, const CProfileList& profiles);
    void Unregister();
    // The profile whose key was registered under that hot-key id.
    std::optional<int32_t> ProfileOf(int hotKeyId) const;
    // The system's error for a profile whose key was refused by the last
    // Register: ERROR_HOTKEY_ALREADY_REGISTERED when another program holds it.
    unsigned long RefusalOf(int32_t profileId) const;

private:
    HWND window_ = nullptr;
    std::map<int, int32_t> registered_;          // hot-key id -> profile id
    std::map<int32_t, unsigned long> refusals_;  // profile id -> error
};

}  // namespace vx
