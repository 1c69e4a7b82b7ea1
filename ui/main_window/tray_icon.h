#pragma once
// The notification-area icon of the main window: added once when the window
// starts, again after the shell restarts ("TaskbarCreated"), and it turns
// clicks on it into the main window's tray messages.
#include <windows.h>
#include <shellapi.h>

#include "wtl/gdi.h"
#include "wtl/message.h"

namespace vx {

// Sent by the icon to its window: right button (menu), left double click, left button down.
constexpr UINT kTrayMenuMessage = 1028;
constexpr UINT kTrayDoubleClickMessage = 1029;
constexpr UINT kTrayClickMessage = 1030;

class CTrayIcon : public win::MessageHandler {
public:
    CTrayIcon();
    CTrayIcon(const CTrayIcon&) = delete;
    CTrayIcon& operator=(const CTrayIcon&) = delete;
    virtual ~CTrayIcon();

    // The tip from string resource resourceId, the small icon from icon resource resourceId.
    int Install(HWND window, UINT id, UINT resourceId);
    // Adds the icon the first time only; later calls do nothing.
    void AddIcon();
    // Takes the icon off the notification area; the result of the shell call (1 without a window).
    BOOL Remove();
    void HideToTray(HWND window);
    void ShowFromTray(HWND window);

    bool ProcessWindowMessage(win::Message& m) override;

    UINT CallbackMessage() const { return callbackMessage_; }
    UINT TaskbarCreatedMessage() const { return taskbarCreatedMessage_; }

protected:
    // The shell's notification-area call.
    virtual BOOL Notify(DWORD message, NOTIFYICONDATAW& data);

private:
    NOTIFYICONDATAW data_{};
    UINT callbackMessage_;
    UINT taskbarCreatedMessage_;
    win::Icon icon_;
    bool installed_ = false;
    bool addPending_ = true;
};

// Where the notification area is on the screen, for the hide and show animations.
RECT GetTrayRect();

}  // namespace vx
