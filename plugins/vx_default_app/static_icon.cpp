/*
 * Paints a subclassed static control itself: SetIcon takes ownership of an icon and requests a
 * repaint, and both WM_PAINT and WM_PRINTCLIENT fill the face colour, then draw the icon through
 * DoPaint.
 */
#include "static_icon.h"

namespace vx {

void CStaticIcon::SetIcon(HICON icon) {
    icon_.Reset(icon);
    if (IsWindow()) Invalidate(true);
}

bool CStaticIcon::ProcessWindowMessage(vx::win::Message& m) {
    switch (m.id) {
    case WM_CREATE: return m.Handled(0);
    case WM_DESTROY: icon_.Reset(); return false;
    // Erasing is skipped because DoPaint fills the whole client area itself.
    case WM_ERASEBKGND: return m.Handled(1);
    case WM_PRINTCLIENT: DoPaint(reinterpret_cast<HDC>(m.wParam)); return m.Handled(0);
    case WM_PAINT: {
        PAINTSTRUCT paint;
        HDC dc = ::BeginPaint(m.window, &paint);
        DoPaint(dc);
        ::EndPaint(m.window, &paint);
        return m.Handled(0);
    }
    }
    return false;
}

void CStaticIcon::DoPaint(HDC dc) const {
    RECT client{};
    ::GetClientRect(Handle(), &client);
    ::FillRect(dc, &client, ::GetSysColorBrush(COLOR_BTNFACE));
    if (icon_) ::DrawIcon(dc, 0, 0, icon_.Get());
}

}  // namespace vx
