#pragma once
// The base of image buttons: a dialog's push button that it makes owner-drawn
// and paints through DoPaint, with an image list, an image for each state
// (normal, pushed, hot, disabled), a tool tip and the state of the mouse.
// The button's parent must reflect WM_DRAWITEM (ReflectNotifications).
#include <windows.h>
#include <commctrl.h>

#include <string>

#include "window_impl.h"

namespace vx::win {

class BitmapButton : public WindowImpl {
public:
    enum ExtendedStyle : DWORD {
        kHover = 1,           // hot while the mouse is over it (otherwise while it has the focus)
        kShareImageList = 2,  // the image list is not destroyed with the button
    };

    explicit BitmapButton(DWORD extendedStyle = 0) : extendedStyle_(extendedStyle) {}
    ~BitmapButton() override;

    // Ties the object to a push button, which becomes owner-drawn.
    bool SubclassWindow(HWND window) override;

    DWORD GetExtendedStyle() const { return extendedStyle_; }
    // Takes the image list; the one held before is destroyed unless shared.
    void SetImageList(HIMAGELIST list);
    HIMAGELIST GetImageList() const { return images_; }
    // Image indexes; -1 leaves a state to the normal image.
    void SetImages(int normal, int pushed = -1, int hot = -1, int disabled = -1);
    void SetToolTipText(const std::wstring& text);
    const std::wstring& GetToolTipText() const { return toolTipText_; }

    bool ProcessWindowMessage(Message& m) override;

protected:
    // Draws the whole button into the device context of WM_DRAWITEM.
    virtual void DoPaint(HDC dc) = 0;

    bool IsPressed() const { return pressed_; }
    bool HasFocus() const { return focus_; }
    bool IsMouseOver() const { return mouseOver_; }
    bool IsHot() const { return (extendedStyle_ & kHover) ? mouseOver_ : focus_; }
    // The image of the state now: pressed, else hot, else enabled, else
    // disabled, each falling back to the normal image when it has none.
    int CurrentImage() const;

private:
    TTTOOLINFOW ToolInfo();
    void CreateToolTip();
    void DestroyToolTip();
    void OnMouseMove();
    void OnMouseLeave();

    DWORD extendedStyle_;
    HIMAGELIST images_ = nullptr;
    int normalImage_ = -1;
    int pushedImage_ = -1;
    int hotImage_ = -1;
    int disabledImage_ = -1;
    std::wstring toolTipText_;
    HWND toolTip_ = nullptr;
    bool mouseOver_ = false;
    bool focus_ = false;
    bool pressed_ = false;
};

}  // namespace vx::win
