#pragma once
// The profiles' global hot keys: each profile with a key and modifiers is
// registered under kHotKeyIdBase + its id on the main window.
#include <windows.h>

#include <cstdint>
#include <string>
#include <vector>

namespace vx {

class CProfileList;

constexpr int kHotKeyIdBase = 27343;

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
    // the ids of the profiles whose key could not be registered (another
    // program holds it). Keys still registered from before are taken off first.
    std::vector<int32_t> Register(HWND window, const CProfileList& profiles);
    void Unregister();

private:
    HWND window_ = nullptr;
    std::vector<int> registered_;  // hot-key ids
};

}  // namespace vx
