/*
 * A tree control whose items carry three-state check boxes held as state images. SubclassWindow or
 * WM_CREATE sets up the images and fonts. A click on a box, or Space on the selected item, goes
 * through Toggle to SetCheckState, which tells the parent and carries the change up to the item's
 * ancestors. Custom draw picks each item's font and colour from its check state, and selection
 * changes are forwarded to the parent.
 */
#include "dialogs/config_tree.h"

#include "resources/ui_resources.h"

namespace vx {

bool CConfigTreeCtrl::SubclassWindow(HWND window) {
    if (!win::WindowImpl::SubclassWindow(window)) return false;
    win::Bitmap pictures;
    // The state images are 15 by 15 pixels, with magenta as the transparent colour; if the bitmap
    // or the list fails, the tree is still subclassed but shows no boxes.
    if (pictures.Load(IDB_CONFIG_TREE_STATES, GetModuleHandleW(nullptr)) && states_.Create(15, 15, ILC_COLOR16 | ILC_MASK, 1, 1)) {
        states_.AddMasked(pictures.Get(), RGB(255, 0, 255));
        Tree().SetImageList(states_.Get(), TVSIL_STATE);
    }
    Tree().DeleteAllItems();
    MakeFonts();
    return true;
}

void CConfigTreeCtrl::MakeFonts() {
    treeFont_ = reinterpret_cast<HFONT>(Send(WM_GETFONT));
    LOGFONTW font{};
    // With no font set on the control, the bold font is derived from the default GUI font.
    GetObjectW(treeFont_ ? treeFont_ : static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT)), sizeof font, &font);
    font.lfWeight = FW_BOLD;
    boldFont_.Reset(CreateFontIndirectW(&font));
}

int CConfigTreeCtrl::GetCheckState(HTREEITEM item) const { return Tree().StateImage(item); }

int CConfigTreeCtrl::SetCheckState(HTREEITEM item, int state, bool propagate) {
    const int current = GetCheckState(item);
    // Returning here for an item without a box also ends propagation at a box-less parent such as
    // a bold heading; returning on an unchanged state ends the recursion.
    if (current == kNoCheckBox || current == state) return 0;
    const int result = Tree().SetStateImage(item, state) ? 1 : 0;
    SendMessageW(GetParent(Handle()), kTreeCheckChangedMessage, reinterpret_cast<WPARAM>(item), state);
    HTREEITEM parent = propagate ? Tree().ParentItem(item) : nullptr;
    if (parent != nullptr) {
        int parentState = state;
        for (HTREEITEM child = Tree().Child(parent); child != nullptr; child = Tree().NextSibling(child)) {
            const int childState = GetCheckState(child);
            // The parent takes the new state only if every child agrees. For example, turning one
            // of three children on while another is off gives the parent mixed, and a mixed state
            // passes up unchanged.
            if ((state == kCheckOn && (childState == kCheckOff || childState == kCheckMixed)) ||
                (state == kCheckOff && (childState == kCheckOn || childState == kCheckMixed)))
                parentState = kCheckMixed;
        }
        SetCheckState(parent, parentState, propagate);
    }
    return result;
}

void CConfigTreeCtrl::Toggle(HTREEITEM item) {
    const int state = GetCheckState(item);
    SetCheckState(item, state == kCheckOn || state == kCheckMixed ? kCheckOff : kCheckOn, true);
}

bool CConfigTreeCtrl::OnClick() {
    POINT point{};
    GetCursorPos(&point);
    ScreenToClient(Handle(), &point);
    UINT flags = 0;
    HTREEITEM item = Tree().HitTest(point, &flags);
    if (item == nullptr) return false;
    Tree().Select(item);
    // Any click on an item selects it, but only a click on its box toggles it; returning true
    // makes NM_CLICK answer nonzero so the tree skips its default handling.
    if (!(flags & TVHT_ONITEMSTATEICON)) return false;
    Toggle(item);
    return true;
}

DWORD CConfigTreeCtrl::OnItemPrePaint(NMCUSTOMDRAW& draw) {
    auto& item = reinterpret_cast<NMTVCUSTOMDRAW&>(draw);
    switch (GetCheckState(reinterpret_cast<HTREEITEM>(draw.dwItemSpec))) {
    // Items without a box are drawn bold and items whose box is off are greyed; mixed items fall
    // through to the default drawing.
    case kNoCheckBox: SelectObject(draw.hdc, boldFont_.Get()); return CDRF_NEWFONT;
    case kCheckOff:
        SelectObject(draw.hdc, treeFont_);
        item.clrText = GetSysColor(COLOR_3DDKSHADOW);
        return CDRF_NEWFONT;
    case kCheckOn: SelectObject(draw.hdc, treeFont_); return CDRF_NEWFONT;
    }
    return CDRF_DODEFAULT;
}

bool CConfigTreeCtrl::ProcessWindowMessage(win::Message& m) {
    switch (m.id) {
    case WM_CREATE:
        // The default creation runs first so that the control exists and can answer WM_GETFONT.
        m.result = DefaultProcedure(m);
        MakeFonts();
        return true;
    case WM_KEYDOWN:
    case WM_KEYUP:
        if (m.wParam != VK_SPACE) break;
        if (HTREEITEM selected = Tree().Selection()) {
            // The tree's own Space handling would toggle the box a second time.
            if (m.id == WM_KEYUP) Toggle(selected);
            return m.Handled();
        }
        break;
    case win::Reflected(WM_NOTIFY):
        switch (m.Notify().code) {
        case NM_CLICK:
            if (OnClick()) return m.Handled(1);
            break;
        case TVN_SELCHANGEDW:
            SendMessageW(GetParent(Handle()), kTreeSelectionChangedMessage,
                         reinterpret_cast<WPARAM>(m.Param<NMTREEVIEWW>().itemNew.hItem), 0);
            return m.Handled();
        case NM_CUSTOMDRAW: return ProcessCustomDraw(m);
        }
        break;
    }
    return false;
}

}  // namespace vx
