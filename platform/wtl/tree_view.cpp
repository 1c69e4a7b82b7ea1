/*
 * Wraps tree-view control messages. Each method fills a TVITEMW, TVINSERTSTRUCTW or TVHITTESTINFO
 * and sends it to the control through Window::Send. The answer is read back from the same
 * structure or from the reply. Nothing is cached, so every call reflects the control's current
 * items.
 */
#include "tree_view.h"

#include <cwchar>
#include <vector>

namespace vx::win {

HTREEITEM TreeView::InsertItem(const std::wstring& text, HTREEITEM parent, HTREEITEM after, LPARAM data) const {
    TVINSERTSTRUCTW insert{};
    insert.hParent = parent;
    insert.hInsertAfter = after;
    insert.item.mask = TVIF_TEXT | TVIF_PARAM;
    insert.item.pszText = const_cast<wchar_t*>(text.c_str());
    insert.item.lParam = data;
    return reinterpret_cast<HTREEITEM>(Send(TVM_INSERTITEMW, 0, reinterpret_cast<LPARAM>(&insert)));
}

std::wstring TreeView::ItemText(HTREEITEM item) const {
    // The control has no length query: read into a buffer that grows until
    // the text fits with room to spare.
    for (size_t size = 256;; size *= 2) {
        std::vector<wchar_t> buffer(size, L'\0');
        TVITEMW query{};
        query.mask = TVIF_TEXT;
        query.hItem = item;
        query.pszText = buffer.data();
        query.cchTextMax = static_cast<int>(size);
        if (!Send(TVM_GETITEMW, 0, reinterpret_cast<LPARAM>(&query))) return {};
        // The control may answer with its own copy of the text instead.
        if (query.pszText != buffer.data()) return query.pszText != nullptr ? query.pszText : L"";
        std::wstring text(buffer.data(), wcsnlen(buffer.data(), size));
        // Returns once at least one slot beyond the terminator stays unused, so the text cannot
        // have been cut. With 256 slots, 254 characters return at once, while 255 could be
        // truncated and the loop retries at 512. At 65536 slots it returns whatever it has.
        if (text.size() + 1 < size || size >= 65536) return text;
    }
}

LPARAM TreeView::ItemData(HTREEITEM item) const {
    TVITEMW query{};
    query.mask = TVIF_PARAM;
    query.hItem = item;
    // A failed query answers 0, the same as an item whose data is 0.
    return Send(TVM_GETITEMW, 0, reinterpret_cast<LPARAM>(&query)) ? query.lParam : 0;
}

bool TreeView::SetItemData(HTREEITEM item, LPARAM data) const {
    TVITEMW change{};
    change.mask = TVIF_PARAM;
    change.hItem = item;
    change.lParam = data;
    return Send(TVM_SETITEMW, 0, reinterpret_cast<LPARAM>(&change)) != 0;
}

int TreeView::StateImage(HTREEITEM item) const {
    auto state = static_cast<UINT>(Send(TVM_GETITEMSTATE, reinterpret_cast<WPARAM>(item), TVIS_STATEIMAGEMASK));
    // Bits 12 to 15 of the state hold the state-image index, so a state of 0x2000 gives 2.
    return static_cast<int>((state & TVIS_STATEIMAGEMASK) >> 12);
}

bool TreeView::SetStateImage(HTREEITEM item, int index) const {
    TVITEMW change{};
    change.mask = TVIF_STATE;
    change.hItem = item;
    change.stateMask = TVIS_STATEIMAGEMASK;
    change.state = INDEXTOSTATEIMAGEMASK(index);
    return Send(TVM_SETITEMW, 0, reinterpret_cast<LPARAM>(&change)) != 0;
}

HTREEITEM TreeView::HitTest(POINT point, UINT* flags) const {
    TVHITTESTINFO test{};
    test.pt = point;
    auto item = reinterpret_cast<HTREEITEM>(Send(TVM_HITTEST, 0, reinterpret_cast<LPARAM>(&test)));
    // flags is written even when no item is hit.
    if (flags != nullptr) *flags = test.flags;
    return item;
}

}  // namespace vx::win
