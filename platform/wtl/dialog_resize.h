#pragma once
// Dialog resizing: when the dialog's size changes, each named control keeps
// its distances to the edges that its anchors say, by moving or growing with
// the dialog's right or bottom edge; the dialog cannot be made smaller than
// the size it had when the resizing was set up. The dialog chains its
// messages here: `if (resize_.ProcessWindowMessage(m)) return true;`.
#include <windows.h>

#include <vector>

#include "message.h"

namespace vx::win {

enum ResizeAnchor : unsigned {
    kMoveX = 1,  // moves right with the right edge
    kMoveY = 2,  // moves down with the bottom edge
    kSizeX = 4,  // grows in width with the right edge
    kSizeY = 8,  // grows in height with the bottom edge
};

struct ResizeRule {
    int controlId;
    unsigned anchors;
};

class DialogResize : public MessageHandler {
public:
    // Records the dialog's client size and each control's place now. With
    // keepMinimum, the dialog's window size now is its smallest tracking size.
    // False when a named control does not exist (the others are still placed).
    bool Init(HWND dialog, const std::vector<ResizeRule>& rules, bool keepMinimum = true);

    bool HasMinimumSize() const { return minimum_.cx > 0 || minimum_.cy > 0; }
    SIZE MinimumSize() const { return minimum_; }

    // WM_SIZE places the controls and goes on unhandled; WM_GETMINMAXINFO
    // sets the smallest tracking size and is handled.
    bool ProcessWindowMessage(Message& m) override;

private:
    struct Placement {
        HWND control;
        unsigned anchors;
        RECT initial;
    };

    void Arrange(int width, int height) const;

    HWND dialog_ = nullptr;
    SIZE initialClient_{};
    SIZE minimum_{};
    std::vector<Placement> placements_;
};

}  // namespace vx::win
