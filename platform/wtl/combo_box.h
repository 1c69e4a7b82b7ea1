#pragma once
// A combo-box control (the window is not owned).
#include <windows.h>

#include <string>

#include "window.h"

namespace vx::win {

class ComboBox : public Window {
public:
    using Window::Window;

    void ResetContent() const { Send(CB_RESETCONTENT); }
    // Answers the new item's index, or CB_ERR / CB_ERRSPACE.
    int AddString(const std::wstring& text) const {
        return static_cast<int>(Send(CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text.c_str())));
    }
    int Count() const { return static_cast<int>(Send(CB_GETCOUNT)); }

    // The selected item, CB_ERR (-1) when none is.
    int CurSel() const { return static_cast<int>(Send(CB_GETCURSEL)); }
    int SetCurSel(int index) const { return static_cast<int>(Send(CB_SETCURSEL, index)); }
    // Selects the first item from after `start` whose text begins with the
    // text (letter case ignored); answers its index or CB_ERR.
    int SelectString(int start, const std::wstring& text) const {
        return static_cast<int>(Send(CB_SELECTSTRING, start, reinterpret_cast<LPARAM>(text.c_str())));
    }
    // The first item from after `start` whose whole text is the text (letter
    // case ignored); its index or CB_ERR. The selection stays as it was.
    int FindStringExact(int start, const std::wstring& text) const {
        return static_cast<int>(Send(CB_FINDSTRINGEXACT, start, reinterpret_cast<LPARAM>(text.c_str())));
    }

    // An item's text; empty for an index without item.
    std::wstring ItemText(int index) const;
    LPARAM ItemData(int index) const { return Send(CB_GETITEMDATA, index); }
    bool SetItemData(int index, LPARAM data) const { return Send(CB_SETITEMDATA, index, data) != CB_ERR; }

    // index -1 is the selection field.
    int ItemHeight(int index) const { return static_cast<int>(Send(CB_GETITEMHEIGHT, index)); }
    bool SetItemHeight(int index, int height) const { return Send(CB_SETITEMHEIGHT, index, height) != CB_ERR; }
    int TopIndex() const { return static_cast<int>(Send(CB_GETTOPINDEX)); }
    void ShowDropDown(bool show) const { Send(CB_SHOWDROPDOWN, show); }
    bool IsDroppedDown() const { return Send(CB_GETDROPPEDSTATE) != 0; }
};

}  // namespace vx::win
