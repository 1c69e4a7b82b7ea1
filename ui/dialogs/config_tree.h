#pragma once
// The profile dialog's tree: items with a three-state check box drawn from
// the tree's state images, bold items without a box, greyed items whose box
// is off. It tells its parent about selection and box changes.
#include <windows.h>
#include <commctrl.h>

#include "wtl/custom_draw.h"
#include "wtl/gdi.h"
#include "wtl/image_list.h"
#include "wtl/tree_view.h"
#include "wtl/window_impl.h"

namespace vx {

// Check states: the item's state image index.
enum TreeCheckState : int { kNoCheckBox = 0, kCheckOff = 1, kCheckOn = 2, kCheckMixed = 3 };

// To the parent: wParam the newly selected item.
constexpr UINT kTreeSelectionChangedMessage = 3366;
// To the parent: wParam the item, lParam its new check state.
constexpr UINT kTreeCheckChangedMessage = 3367;

class CConfigTreeCtrl : public win::WindowImpl, private win::CustomDraw {
public:
    // Attaches to the dialog's tree control, gives it the state images and empties it.
    bool SubclassWindow(HWND window) override;

    win::TreeView Tree() const { return win::TreeView(Handle()); }
    int GetCheckState(HTREEITEM item) const;
    // Sets a box's state (not on an item without a box) and, with propagate,
    // its parent's: mixed when the children differ. 0 when nothing changed.
    int SetCheckState(HTREEITEM item, int state, bool propagate);

    bool ProcessWindowMessage(win::Message& m) override;

private:
    void MakeFonts();
    bool OnClick();
    void Toggle(HTREEITEM item);
    DWORD OnPrePaint(NMCUSTOMDRAW&) override { return CDRF_NOTIFYITEMDRAW; }
    DWORD OnItemPrePaint(NMCUSTOMDRAW& draw) override;

    win::ImageList states_;
    win::Font boldFont_;
    HFONT treeFont_ = nullptr;
};

}  // namespace vx
