#pragma once
// A hot-key control (the window is not owned). The control keeps the virtual
// key and the HOTKEYF_* modifier flags (Shift 1, Control 2, Alt 4, extended 8).
#include <windows.h>
#include <commctrl.h>

#include "window.h"

namespace vx::win {

struct HotKey {
    WORD virtualKey = 0;
    WORD modifiers = 0;
};

class HotKeyCtrl : public Window {
public:
    using Window::Window;

    HotKey GetHotKey() const {
        auto value = static_cast<WORD>(Send(HKM_GETHOTKEY));
        return {LOBYTE(value), HIBYTE(value)};
    }
    void SetHotKey(HotKey key) const { Send(HKM_SETHOTKEY, MAKEWORD(key.virtualKey, key.modifiers)); }
};

}  // namespace vx::win
