/*
 * Sends a reflected NM_CUSTOMDRAW to the hook of its drawing stage; other stages answer
 * CDRF_DODEFAULT, and other messages stay unhandled.
 */
#include "custom_draw.h"

namespace vx::win {

bool CustomDraw::ProcessCustomDraw(Message& m) {
    if (!m.IsReflectedNotify(NM_CUSTOMDRAW)) return false;
    auto& draw = m.Param<NMCUSTOMDRAW>();
    switch (draw.dwDrawStage) {
    case CDDS_PREPAINT:
        return m.Handled(OnPrePaint(draw));
    case CDDS_ITEMPREPAINT:
        return m.Handled(OnItemPrePaint(draw));
    default:
        return m.Handled(CDRF_DODEFAULT);
    }
}

}  // namespace vx::win
