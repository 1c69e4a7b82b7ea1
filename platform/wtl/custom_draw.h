#pragma once
// Custom drawing of a common control by its own class: the control's parent
// reflects NM_CUSTOMDRAW (ReflectNotifications) and the control passes the
// reflected notification to ProcessCustomDraw, which calls the stage's hook.
#include <windows.h>
#include <commctrl.h>

#include "message.h"

namespace vx::win {

class CustomDraw {
public:
    // Handles a reflected NM_CUSTOMDRAW with the hook of its drawing stage.
    bool ProcessCustomDraw(Message& m);

protected:
    ~CustomDraw() = default;

    // The answers are CDRF_* flags; by default the control draws as usual.
    // The structure is the control's own (NMTVCUSTOMDRAW, NMLVCUSTOMDRAW, ...),
    // which begins with NMCUSTOMDRAW.
    virtual DWORD OnPrePaint(NMCUSTOMDRAW&) { return CDRF_DODEFAULT; }
    virtual DWORD OnItemPrePaint(NMCUSTOMDRAW&) { return CDRF_DODEFAULT; }
};

}  // namespace vx::win
