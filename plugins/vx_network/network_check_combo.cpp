/*
 * Implements the check-box combo box. The combo's item data holds each item's check state, and a
 * vector beside it holds the user's values. The parent reflects owner-draw messages so the combo
 * draws each item with a check box. The drop-down list, subclassed when first coloured, turns
 * clicks on a check box and the space bar into toggles.
 */
#include "network_check_combo.h"

#include "wtl/reflection.h"

namespace vx {

using vx::win::Message;
using vx::win::Reflected;

int CCheckComboCtrl::CheckBoxSize() { return ::GetSystemMetrics(SM_CYMENUCHECK); }

bool CCheckComboCtrl::SubclassWindow(HWND combo) {
    if (!WindowImpl::SubclassWindow(combo)) return false;
    // The dialog measured the items before the control was taken over.
    Combo().SetItemHeight(0, ItemHeight());
    return true;
}

int CCheckComboCtrl::AddItem(const std::wstring& text, bool checked, int value) {
    int index = Combo().AddString(text);
    // A failed add (CB_ERR or CB_ERRSPACE, both negative) sets neither check nor value.
    if (index < 0) return index;
    SetCheck(index, checked);
    SetItemValue(index, value);
    return index;
}

void CCheckComboCtrl::ResetContent() {
    Combo().ResetContent();
    values_.clear();
}

LRESULT CCheckComboCtrl::SetCheck(int index, bool checked) {
    // Any nonzero data reads as checked; Invalidate repaints the closed combo so its selection
    // field shows the new box.
    LRESULT result = Send(CB_SETITEMDATA, static_cast<WPARAM>(index), checked ? 1 : 0);
    Invalidate(true);
    return result;
}

bool CCheckComboCtrl::GetCheck(int index) const {
    LRESULT data = Send(CB_GETITEMDATA, static_cast<WPARAM>(index));
    return data != CB_ERR && data != 0;
}

int CCheckComboCtrl::ItemValue(int index) const {
    // Values are kept by index beside the combo's items, so an out-of-range or never-set index
    // gives 0.
    if (index < 0 || static_cast<size_t>(index) >= values_.size()) return 0;
    return values_[static_cast<size_t>(index)];
}

void CCheckComboCtrl::SetItemValue(int index, int value) {
    if (index < 0) return;
    if (static_cast<size_t>(index) >= values_.size()) values_.resize(static_cast<size_t>(index) + 1, 0);
    values_[static_cast<size_t>(index)] = value;
}

void CCheckComboCtrl::NotifyParent(UINT code) const {
    NMHDR header{Handle(), static_cast<UINT_PTR>(ControlId()), code};
    ::SendMessageW(::GetParent(Handle()), WM_NOTIFY, header.idFrom, reinterpret_cast<LPARAM>(&header));
}

bool CCheckComboCtrl::ProcessWindowMessage(Message& m) {
    switch (m.id) {
    case WM_CREATE:
        m.result = DefaultProcedure(m);
        // CB_SETITEMHEIGHT with -1 sizes the selection field rather than the list items.
        if (flags_ & kCheckHeightSelection) Combo().SetItemHeight(-1, ItemHeight());
        Invalidate(true);
        return true;
    case WM_CTLCOLORLISTBOX:
        // The list box's handle arrives in lParam; it is subclassed once, and returning false lets
        // the parent still choose the colours.
        if (!list_.IsWindow()) list_.SubclassWindow(reinterpret_cast<HWND>(m.lParam));
        return false;
    case WM_CHAR:
        // Space on the closed combo box opens the list; in the open list the
        // combo box hands the character on to the list, which toggles.
        if (m.wParam != VK_SPACE || Combo().IsDroppedDown()) return false;
        Combo().ShowDropDown(true);
        return m.Handled(0);
    case Reflected(WM_MEASUREITEM):
        m.Param<MEASUREITEMSTRUCT>().itemHeight = static_cast<UINT>(ItemHeight());
        return m.Handled(TRUE);
    case Reflected(WM_DELETEITEM):
        return m.Handled(TRUE);
    case Reflected(WM_COMPAREITEM):
        return m.Handled(0);
    case Reflected(WM_DRAWITEM):
        DrawItem(m.Param<DRAWITEMSTRUCT>());
        return m.Handled(TRUE);
    default:
        return false;
    }
}

void CCheckComboCtrl::DrawItem(const DRAWITEMSTRUCT& item) const {
    HDC dc = item.hDC;
    ::SetBkMode(dc, TRANSPARENT);
    ::SetTextColor(dc, ::GetSysColor(COLOR_WINDOWTEXT));
    // An itemID of -1 means an empty list or no selection: only the text mode and colour are set,
    // and nothing is drawn.
    if (item.itemID == static_cast<UINT>(-1)) return;
    auto index = static_cast<int>(item.itemID);
    bool selected = (item.itemState & ODS_SELECTED) != 0;
    ::FillRect(dc, &item.rcItem, ::GetSysColorBrush(selected ? COLOR_HIGHLIGHT : COLOR_WINDOW));
    ::SetTextColor(dc, selected ? RGB(255, 255, 255) : ::GetSysColor(COLOR_WINDOWTEXT));

    int size = CheckBoxSize();
    int height = item.rcItem.bottom - item.rcItem.top;
    RECT box{item.rcItem.left + 4, item.rcItem.top, item.rcItem.left + 4 + size, 0};
    // Centres the box in a taller item; for example, an item 20 high with a box of 13 starts 3
    // pixels down.
    if (height >= size) box.top += (height - size) / 2;
    box.bottom = box.top + size;
    ::DrawFrameControl(dc, &box, DFC_BUTTON, DFCS_BUTTONCHECK | DFCS_FLAT | (GetCheck(index) ? DFCS_CHECKED : 0));

    RECT textRect{box.right + 4, item.rcItem.top, item.rcItem.right, item.rcItem.bottom};
    std::wstring text = Combo().ItemText(index);
    ::DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &textRect, DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
}

bool CCheckComboCtrl::DropDown::ProcessWindowMessage(Message& m) {
    switch (m.id) {
    case WM_LBUTTONDOWN:
        // Signed: a click outside the list has negative coordinates.
        return OnButtonDown(static_cast<short>(LOWORD(m.lParam)), static_cast<short>(HIWORD(m.lParam))) && m.Handled(0);
    case WM_CHAR:
        if (m.wParam != VK_SPACE) return false;
        OnSpace();
        return m.Handled(0);
    default:
        return false;
    }
}

bool CCheckComboCtrl::DropDown::OnButtonDown(int x, int y) {
    RECT client = ClientRect();
    if (x < client.left || x >= client.right || y < client.top || y >= client.bottom) {
        // Outside the list: the list box closes it.
        combo_.NotifyParent(kCheckComboClickOutside);
        return false;
    }
    vx::win::ComboBox box = combo_.Combo();
    int height = box.ItemHeight(0);
    // Only a click within the check box and its 4-pixel margin toggles; a click further right
    // falls through and selects the item.
    if (height <= 0 || x > CheckBoxSize() + 4) return false;
    // Items have a fixed height, so the row is the top visible index plus y divided by that
    // height: TopIndex 3, y 40 and height 17 give item 5.
    int index = box.TopIndex() + y / height;
    if (index >= box.Count()) return false;
    combo_.SetCheck(index, !combo_.GetCheck(index));
    Invalidate(true);
    return true;
}

void CCheckComboCtrl::DropDown::OnSpace() {
    // The caret item is the one with the keyboard focus in the list, which may differ from the
    // selected one.
    auto index = static_cast<int>(Send(LB_GETCARETINDEX));
    if (index < 0) return;
    combo_.SetCheck(index, !combo_.GetCheck(index));
    Invalidate(true);
    if (combo_.flags_ & kCloseAfterSpace) combo_.Combo().ShowDropDown(false);
}

}  // namespace vx
