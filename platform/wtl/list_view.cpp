/*
 * Implements the list-view members that build an LVITEMW or LVCOLUMNW and send it to the control.
 * Each fills only the fields its mask or message reads and turns the control's nonzero answer into
 * true. Image and data reads answer -1 or 0 when the row cannot be read, and selection and check
 * state both go through SetState.
 */
#include "list_view.h"

#include <cwchar>
#include <vector>

namespace vx::win {

int ListView::InsertColumn(int index, const std::wstring& text, int width) const {
    LVCOLUMNW column{};
    column.mask = LVCF_TEXT | LVCF_WIDTH;
    // The const_cast only fits the string into the structure's field for a message that reads the
    // text.
    column.pszText = const_cast<wchar_t*>(text.c_str());
    column.cx = width;
    return static_cast<int>(Send(LVM_INSERTCOLUMNW, index, reinterpret_cast<LPARAM>(&column)));
}

int ListView::InsertItem(int row, const std::wstring& text, LPARAM data) const {
    LVITEMW item{};
    item.mask = LVIF_TEXT | LVIF_PARAM;
    item.iItem = row;
    item.pszText = const_cast<wchar_t*>(text.c_str());
    item.lParam = data;
    // The row is passed in the structure's iItem, not in wParam, and the control answers the index
    // of the new row.
    return static_cast<int>(Send(LVM_INSERTITEMW, 0, reinterpret_cast<LPARAM>(&item)));
}

std::wstring ListView::ItemText(int row, int column) const {
    // The control answers how many characters it copied: a buffer that it
    // filled to the last place may have cut the text, so read again larger.
    for (size_t size = 256;; size *= 2) {
        std::vector<wchar_t> buffer(size, L'\0');
        LVITEMW item{};
        item.iSubItem = column;
        item.pszText = buffer.data();
        item.cchTextMax = static_cast<int>(size);
        auto copied = static_cast<size_t>(Send(LVM_GETITEMTEXTW, row, reinterpret_cast<LPARAM>(&item)));
        // Copying size-1 characters means the text may have been cut, so 255 copied into 256
        // places leads to a retry with 512. The loop stops at 65536 and answers what fits, and
        // wcsnlen keeps the read inside the buffer.
        if (copied + 1 < size || size >= 65536) return std::wstring(buffer.data(), wcsnlen(buffer.data(), size));
    }
}

bool ListView::SetItemText(int row, int column, const std::wstring& text) const {
    LVITEMW item{};
    item.iSubItem = column;
    item.pszText = const_cast<wchar_t*>(text.c_str());
    return Send(LVM_SETITEMTEXTW, row, reinterpret_cast<LPARAM>(&item)) != 0;
}

int ListView::ItemImage(int row) const {
    LVITEMW item{};
    item.mask = LVIF_IMAGE;
    item.iItem = row;
    return GetItem(item) ? item.iImage : -1;
}

bool ListView::SetItemImage(int row, int image) const {
    LVITEMW item{};
    item.mask = LVIF_IMAGE;
    item.iItem = row;
    item.iImage = image;
    return SetItem(item);
}

LPARAM ListView::ItemData(int row) const {
    LVITEMW item{};
    item.mask = LVIF_PARAM;
    item.iItem = row;
    return GetItem(item) ? item.lParam : 0;
}

bool ListView::SetItemData(int row, LPARAM data) const {
    LVITEMW item{};
    item.mask = LVIF_PARAM;
    item.iItem = row;
    item.lParam = data;
    return SetItem(item);
}

bool ListView::SelectItem(int row) const {
    if (!SetState(row, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED)) return false;
    return Send(LVM_ENSUREVISIBLE, row, FALSE) != 0;
}

bool ListView::CheckState(int row) const {
    auto state = static_cast<UINT>(Send(LVM_GETITEMSTATE, row, LVIS_STATEIMAGEMASK));
    // The state-image index sits in bits 12 to 15. Image 1 is unchecked and 2 is checked, the same
    // values SetCheckState writes.
    return ((state & LVIS_STATEIMAGEMASK) >> 12) == 2;
}

bool ListView::SetCheckState(int row, bool checked) const {
    return SetState(row, INDEXTOSTATEIMAGEMASK(checked ? 2 : 1), LVIS_STATEIMAGEMASK);
}

bool ListView::SetState(int row, UINT state, UINT mask) const {
    LVITEMW item{};
    item.state = state;
    item.stateMask = mask;
    return Send(LVM_SETITEMSTATE, row, reinterpret_cast<LPARAM>(&item)) != 0;
}

bool IsSelectionChange(const NMHDR& header) {
    if (header.code != LVN_ITEMCHANGED) return false;
    const auto& change = reinterpret_cast<const NMLISTVIEW&>(header);
    // Only a flip of the selected bit counts, so a change of focus alone, also sent as
    // LVN_ITEMCHANGED, answers false.
    return (change.uChanged & LVIF_STATE) != 0 && ((change.uOldState ^ change.uNewState) & LVIS_SELECTED) != 0;
}

}  // namespace vx::win
