#pragma once
// Menus: MenuRef works on a menu it does not own (a submenu, the window's
// menu); Menu owns the menu it loads and destroys it with its submenus.
#include <windows.h>

#include <string>
#include <utility>

#include "module.h"

namespace vx::win {

class MenuRef {
public:
    MenuRef() = default;
    explicit MenuRef(HMENU handle) : handle_(handle) {}

    HMENU Get() const { return handle_; }
    explicit operator bool() const { return handle_ != nullptr; }

    int ItemCount() const { return ::GetMenuItemCount(handle_); }
    // Items are named by their position from 0.
    MenuRef Submenu(int position) const { return MenuRef(::GetSubMenu(handle_, position)); }
    UINT ItemId(int position) const { return ::GetMenuItemID(handle_, position); }
    std::wstring ItemText(int position) const;
    bool SetItemText(int position, const std::wstring& text) const;
    bool SetDefaultItem(int position) const { return ::SetMenuDefaultItem(handle_, position, TRUE) != FALSE; }
    // Takes the item out of the menu without destroying a submenu it holds.
    bool RemoveItem(int position) const { return ::RemoveMenu(handle_, position, MF_BYPOSITION) != FALSE; }
    bool AppendItem(UINT commandId, const std::wstring& text) const {
        return ::AppendMenuW(handle_, MF_STRING, commandId, text.c_str()) != FALSE;
    }
    // A new, empty submenu at the end under the text, destroyed with this
    // menu; null when it could not be made.
    MenuRef AppendSubmenu(const std::wstring& text) const;
    // Shows the menu as a pop-up at the screen point; with TPM_RETURNCMD the
    // answer is the chosen command (0 for none), otherwise the command goes to
    // the owner as WM_COMMAND.
    UINT TrackPopup(HWND owner, POINT at, UINT flags) const {
        return static_cast<UINT>(::TrackPopupMenu(handle_, flags, at.x, at.y, 0, owner, nullptr));
    }

protected:
    HMENU handle_ = nullptr;
};

class Menu : public MenuRef {
public:
    Menu() = default;
    ~Menu() { Reset(); }
    Menu(Menu&& other) noexcept : MenuRef(std::exchange(other.handle_, nullptr)) {}
    Menu& operator=(Menu&& other) noexcept {
        if (this != &other) Reset(std::exchange(other.handle_, nullptr));
        return *this;
    }
    Menu(const Menu&) = delete;
    Menu& operator=(const Menu&) = delete;

    bool Load(UINT resourceId, HINSTANCE module = ThisModule());
    void Reset(HMENU handle = nullptr);
};

}  // namespace vx::win
