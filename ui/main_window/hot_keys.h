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

// Registers every profile whose key and modifiers are both set. Answers the
// ids of the profiles whose key could not be registered (another program holds it).
// The key as the user reads it, "Ctrl+Alt+H"; empty without key or modifiers.
std::wstring HotKeyText(uint16_t key, uint16_t hotKeyFlags);

std::vector<int32_t> RegisterProfileHotKeys(HWND window, const CProfileList& profiles);
void UnregisterProfileHotKeys(HWND window, const CProfileList& profiles);

}  // namespace vx
