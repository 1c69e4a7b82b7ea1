#pragma once
// A list-view control in report view (the window is not owned).
#include <windows.h>
#include <commctrl.h>

#include <string>

#include "window.h"

namespace vx::win {

class ListView : public Window {
public:
    using Window::Window;

    DWORD SetExtendedStyle(DWORD mask, DWORD style) const {
        return static_cast<DWORD>(Send(LVM_SETEXTENDEDLISTVIEWSTYLE, mask, style));
    }
    // type: LVSIL_SMALL, LVSIL_NORMAL or LVSIL_STATE; answers the list set before.
    HIMAGELIST SetImageList(HIMAGELIST list, int type) const {
        return reinterpret_cast<HIMAGELIST>(Send(LVM_SETIMAGELIST, type, reinterpret_cast<LPARAM>(list)));
    }

    int InsertColumn(int index, const std::wstring& text, int width) const;
    Window Header() const { return Window(reinterpret_cast<HWND>(Send(LVM_GETHEADER))); }
    int ColumnCount() const { return static_cast<int>(Header().Send(HDM_GETITEMCOUNT)); }

    // Answers the new row's index or -1.
    int InsertItem(int row, const std::wstring& text, LPARAM data = 0) const;
    bool DeleteItem(int row) const { return Send(LVM_DELETEITEM, row) != 0; }
    bool DeleteAllItems() const { return Send(LVM_DELETEALLITEMS) != 0; }
    int ItemCount() const { return static_cast<int>(Send(LVM_GETITEMCOUNT)); }

    std::wstring ItemText(int row, int column) const;
    bool SetItemText(int row, int column, const std::wstring& text) const;
    // The row's image in the small-icon list; -1 shows none.
    int ItemImage(int row) const;
    bool SetItemImage(int row, int image) const;
    LPARAM ItemData(int row) const;
    bool SetItemData(int row, LPARAM data) const;
    // The raw item operations, for what the helpers above do not cover.
    bool GetItem(LVITEMW& item) const { return Send(LVM_GETITEMW, 0, reinterpret_cast<LPARAM>(&item)) != 0; }
    bool SetItem(const LVITEMW& item) const { return Send(LVM_SETITEMW, 0, reinterpret_cast<LPARAM>(&item)) != 0; }

    // The first selected row, -1 when none is.
    int SelectedIndex() const { return static_cast<int>(Send(LVM_GETNEXTITEM, static_cast<WPARAM>(-1), LVNI_SELECTED)); }
    // Selects and focuses the row and scrolls it into view.
    bool SelectItem(int row) const;

    // The check box of a list with LVS_EX_CHECKBOXES.
    bool CheckState(int row) const;
    bool SetCheckState(int row, bool checked) const;

private:
    bool SetState(int row, UINT state, UINT mask) const;
};

// Whether a list view's notification tells that a row was selected or let go,
// whichever way: the keys, the mouse, a row deleted, added or moved by code.
bool IsSelectionChange(const NMHDR& header);

}  // namespace vx::win
