#pragma once
// CFlatButton: the small flat picture button of the list pages (Up, Down). It
// shows a 16x16 picture on the background of the dialog behind it, a thin
// raised frame while hot, a sunken one while pressed, lifts the picture over
// its shadow while hot, and shows a grey picture while disabled. The dialog
// must reflect WM_DRAWITEM to it (ReflectNotifications).
//
//   CFlatButton up(vx::win::BitmapButton::kHover);
//   up.Attach(GetDlgItem(page, IDC_LIST_UP), IDB_FLAT_UP, Translate(L"CHANGE_ORDER"));
#include <windows.h>

#include <string>

#include "wtl/bitmap_button.h"

namespace vx {

class CFlatButton : public vx::win::BitmapButton {
public:
    using BitmapButton::BitmapButton;

    // Makes the image list from the bitmap (magenta transparent): image 0 the
    // picture, image 1 its grey version for the disabled state. False when the
    // bitmap or the image list could not be had.
    bool SetBitmap(UINT bitmapId);

    // Takes over a dialog's push button (SubclassWindow) and gives it the
    // picture (SetBitmap, from this library's resources) and the tool tip.
    // False when the button cannot be taken over or the picture had.
    bool Attach(HWND button, UINT bitmapId, const std::wstring& toolTip);

protected:
    void DoPaint(HDC dc) override;

private:
    int imageWidth_ = 0;
    int imageHeight_ = 0;
};

// A new icon of the same size and mask whose pixels that are not black take
// their grey level (0.299 R + 0.587 G + 0.114 B); null when the icon cannot be
// read. The caller destroys it.
HICON MakeGrayIcon(HICON icon);

// A pattern brush holding what the parent's client area shows under the
// button (the parent's background and painting); null on failure. The caller
// deletes it.
HBRUSH GetParentBackgroundBrush(HWND parent, HWND button);

}  // namespace vx
