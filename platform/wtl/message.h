#pragma once
// One window message as its handler sees it, and the one interface of
// everything that handles messages: windows, dialogs and the members whose
// handlers they chain to (`if (member.ProcessWindowMessage(m)) return true;`).
#include <windows.h>

namespace vx::win {

// A parent sends a control's notification back to the control itself under
// the message number plus this offset (the system's convention).
constexpr UINT kReflectedBase = WM_USER + 0x1C00;
constexpr UINT Reflected(UINT message) { return kReflectedBase + message; }

struct Message {
    HWND window;
    UINT id;
    WPARAM wParam;
    LPARAM lParam;
    LRESULT result = 0;

    // Marks the message handled with the given answer; returns true so that a
    // handler can end with `return m.Handled(value);`.
    bool Handled(LRESULT value = 0) {
        result = value;
        return true;
    }

    // WM_COMMAND
    UINT CommandId() const { return LOWORD(wParam); }
    UINT CommandCode() const { return HIWORD(wParam); }
    bool IsCommand(UINT commandId) const { return id == WM_COMMAND && CommandId() == commandId; }

    // WM_NOTIFY, sent to the parent or reflected to the control.
    NMHDR& Notify() const { return *reinterpret_cast<NMHDR*>(lParam); }
    bool IsNotify(UINT code) const { return id == WM_NOTIFY && Notify().code == code; }
    bool IsReflectedNotify(UINT code) const { return id == Reflected(WM_NOTIFY) && Notify().code == code; }

    // The structure that lParam points to (DRAWITEMSTRUCT, MINMAXINFO, ...).
    template <class T>
    T& Param() const {
        return *reinterpret_cast<T*>(lParam);
    }
};

class MessageHandler {
public:
    // True when the message was handled; its answer is then in m.result.
    virtual bool ProcessWindowMessage(Message& m) = 0;

protected:
    ~MessageHandler() = default;
};

}  // namespace vx::win
