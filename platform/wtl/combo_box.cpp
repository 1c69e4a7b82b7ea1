/*
 * Reads an item's text by asking its length, then copying into a buffer one longer for the
 * terminator.
 */
#include "combo_box.h"

namespace vx::win {

std::wstring ComboBox::ItemText(int index) const {
    auto length = Send(CB_GETLBTEXTLEN, index);
    if (length == CB_ERR || length <= 0) return {};
    std::wstring text(static_cast<size_t>(length) + 1, L'\0');
    auto copied = Send(CB_GETLBTEXT, index, reinterpret_cast<LPARAM>(text.data()));
    // Cutting to the copied count drops the terminator; on failure the text is empty.
    text.resize(copied == CB_ERR ? 0 : static_cast<size_t>(copied));
    return text;
}

}  // namespace vx::win
