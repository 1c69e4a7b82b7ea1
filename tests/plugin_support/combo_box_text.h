#pragma once
// A page's drop-down lists as the page tests read them.
#include <string>
#include <vector>

#include "wtl/combo_box.h"

namespace vx::testing {

// The texts of the list's items, in order.
inline std::vector<std::wstring> ComboItems(const vx::win::ComboBox& list) {
    std::vector<std::wstring> items;
    for (int i = 0; i < list.Count(); ++i) items.push_back(list.ItemText(i));
    return items;
}

// The text of the selected item; "(none)" when no item is selected.
inline std::wstring SelectedComboText(const vx::win::ComboBox& list) {
    return list.CurSel() < 0 ? L"(none)" : list.ItemText(list.CurSel());
}

}  // namespace vx::testing
