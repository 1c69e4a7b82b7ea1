#pragma once
// A tree-view control (the window is not owned).
#include <windows.h>
#include <commctrl.h>

#include <string>

#include "window.h"

namespace vx::win {

class TreeView : public Window {
public:
    using Window::Window;

    HTREEITEM InsertItem(const std::wstring& text, HTREEITEM parent = TVI_ROOT, HTREEITEM after = TVI_LAST,
                         LPARAM data = 0) const;
    bool DeleteItem(HTREEITEM item) const { return Send(TVM_DELETEITEM, 0, reinterpret_cast<LPARAM>(item)) != 0; }
    bool DeleteAllItems() const { return DeleteItem(TVI_ROOT); }
    int Count() const { return static_cast<int>(Send(TVM_GETCOUNT)); }

    std::wstring ItemText(HTREEITEM item) const;
    LPARAM ItemData(HTREEITEM item) const;
    bool SetItemData(HTREEITEM item, LPARAM data) const;
    // The index of the item's state image (0 = none).
    int StateImage(HTREEITEM item) const;
    bool SetStateImage(HTREEITEM item, int index) const;

    HTREEITEM Root() const { return Next(nullptr, TVGN_ROOT); }
    HTREEITEM Child(HTREEITEM item) const { return Next(item, TVGN_CHILD); }
    HTREEITEM NextSibling(HTREEITEM item) const { return Next(item, TVGN_NEXT); }
    HTREEITEM ParentItem(HTREEITEM item) const { return Next(item, TVGN_PARENT); }
    HTREEITEM Selection() const { return Next(nullptr, TVGN_CARET); }
    bool Select(HTREEITEM item) const { return Send(TVM_SELECTITEM, TVGN_CARET, reinterpret_cast<LPARAM>(item)) != 0; }
    bool Expand(HTREEITEM item, UINT action = TVE_EXPAND) const {
        return Send(TVM_EXPAND, action, reinterpret_cast<LPARAM>(item)) != 0;
    }

    // The item at a point of the client area; flags (TVHT_*) say which part.
    HTREEITEM HitTest(POINT point, UINT* flags = nullptr) const;
    // type: TVSIL_NORMAL or TVSIL_STATE; answers the list set before.
    HIMAGELIST SetImageList(HIMAGELIST list, int type) const {
        return reinterpret_cast<HIMAGELIST>(Send(TVM_SETIMAGELIST, type, reinterpret_cast<LPARAM>(list)));
    }

private:
    HTREEITEM Next(HTREEITEM item, UINT relation) const {
        return reinterpret_cast<HTREEITEM>(Send(TVM_GETNEXTITEM, relation, reinterpret_cast<LPARAM>(item)));
    }
};

}  // namespace vx::win
