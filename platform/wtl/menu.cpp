/*
 * Implements the menu members that need more than one system call: reading an item's text in two
 * passes, appending a new submenu, and loading and destroying an owned menu.
 */
#include "menu.h"

namespace vx::win {

std::wstring MenuRef::ItemText(int position) const {
    // With a null buffer, GetMenuStringW answers the text's length without the terminator, so the
    // second call gets length plus one places.
    int length = ::GetMenuStringW(handle_, position, nullptr, 0, MF_BYPOSITION);
    if (length <= 0) return {};
    std::wstring text(static_cast<size_t>(length) + 1, L'\0');
    int copied = ::GetMenuStringW(handle_, position, text.data(), length + 1, MF_BYPOSITION);
    text.resize(copied > 0 ? static_cast<size_t>(copied) : 0);
    return text;
}

bool MenuRef::SetItemText(int position, const std::wstring& text) const {
    MENUITEMINFOW item{};
    item.cbSize = sizeof(item);
    item.fMask = MIIM_STRING;
    item.dwTypeData = const_cast<wchar_t*>(text.c_str());
    return ::SetMenuItemInfoW(handle_, position, TRUE, &item) != FALSE;
}

MenuRef MenuRef::AppendSubmenu(const std::wstring& text) const {
    HMENU submenu = ::CreatePopupMenu();
    // If appending fails, the new pop-up belongs to no menu, so it is destroyed here and a null
    // MenuRef is answered.
    if (submenu && !::AppendMenuW(handle_, MF_POPUP | MF_STRING, reinterpret_cast<UINT_PTR>(submenu), text.c_str())) {
        ::DestroyMenu(submenu);
        submenu = nullptr;
    }
    return MenuRef(submenu);
}

bool Menu::Load(UINT resourceId, HINSTANCE module) {
    Reset(::LoadMenuW(module, MAKEINTRESOURCEW(resourceId)));
    return handle_ != nullptr;
}

void Menu::Reset(HMENU handle) {
    if (handle_ != nullptr) ::DestroyMenu(handle_);
    handle_ = handle;
}

}  // namespace vx::win
