#pragma once
// CCheckComboCtrl: a drop-down list combo box that draws a check box in front
// of every item. In the open list a click on an item's check box, or the space
// bar, ticks or unticks the item without selecting it, and the list stays
// open; a click on the item's text selects it as usual. An item's check state
// is its item data (0 unchecked); every item also has a value of the user's
// own (the network page keeps the index of the connection's record there).
//
//   CCheckComboCtrl combo;
//   combo.SubclassWindow(GetDlgItem(page, IDC_CONNECTIONS));  // drop-down list,
//       // owner-drawn with fixed height, with strings (or combo.Create(...))
//   int item = combo.AddItem(L"LAN", true, 0);
//
// The combo box's parent reflects the owner-draw messages to it
// (ReflectNotifications). A click outside the open list is told to the parent
// as WM_NOTIFY with the code kCheckComboClickOutside.
#include <windows.h>
#include <commctrl.h>

#include <string>
#include <vector>

#include "wtl/combo_box.h"
#include "wtl/window_impl.h"

namespace vx {

constexpr UINT kCheckComboClickOutside = 9;

class CCheckComboCtrl : public vx::win::WindowImpl {
public:
    enum Flags : unsigned {
        kCloseAfterSpace = 1,      // the space bar closes the list after toggling an item
        kCheckHeightSelection = 2, // a window it creates gets a selection field as high as an item
    };
    // The styles of a window it creates; a dialog control it subclasses needs
    // the same combo styles.
    static constexpr DWORD kStyle = WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | WS_CLIPCHILDREN | CBS_DROPDOWNLIST |
                                    CBS_OWNERDRAWFIXED | CBS_HASSTRINGS;

    explicit CCheckComboCtrl(unsigned flags = 0) : flags_(flags), list_(*this) {}

    // Takes over the combo box and gives the list's items the height of a
    // check box and its margins.
    bool SubclassWindow(HWND combo) override;

    vx::win::ComboBox Combo() const { return vx::win::ComboBox(Handle()); }

    // Appends an item; its index, or CB_ERR.
    int AddItem(const std::wstring& text, bool checked, int value);
    // Empties the combo box and the items' values.
    void ResetContent();

    // Sets the item's check state and repaints the combo box; the result of CB_SETITEMDATA.
    LRESULT SetCheck(int index, bool checked);
    bool GetCheck(int index) const;
    // The user's value of an item; 0 for one that was given none.
    int ItemValue(int index) const;
    void SetItemValue(int index, int value);

    // The open list's window once the combo box has shown it; null before.
    HWND DropDownList() const { return list_.Handle(); }

    // The side of the check box and the height of an item, in pixels.
    static int CheckBoxSize();
    static int ItemHeight() { return CheckBoxSize() + 4; }

    bool ProcessWindowMessage(vx::win::Message& m) override;

protected:
    vx::win::WindowClass GetWindowClass() const override { return vx::win::WindowClass{L"VxCheckCombo", WC_COMBOBOXW}; }

private:
    // The open list, taken over the first time the combo box asks its parent
    // for the list's colours.
    class DropDown : public vx::win::WindowImpl {
    public:
        explicit DropDown(CCheckComboCtrl& combo) : combo_(combo) {}
        bool ProcessWindowMessage(vx::win::Message& m) override;

    private:
        // True when the click toggled an item (and is not to select it).
        bool OnButtonDown(int x, int y);
        void OnSpace();

        CCheckComboCtrl& combo_;
    };

    void DrawItem(const DRAWITEMSTRUCT& item) const;
    void NotifyParent(UINT code) const;

    unsigned flags_;
    DropDown list_;
    std::vector<int> values_;
};

}  // namespace vx
