/*
 * Runs a single-form settings page and the helpers that move values between its controls and a
 * CConfigStore. At WM_INITDIALOG the page sets up resizing and lets the subclass fill and
 * translate its controls. Loading (save 0) runs ExchangeControls and then greys each group from
 * its check box, IDOK saves, and a click on a group's check box re-greys that group. Each Exchange
 * helper takes save 1 for control to store and 0 for store to control; on save, most of them leave
 * a value the control cannot show as it was.
 */
#include "form_page.h"

#include <utility>

#include "dialog_functions.h"
#include "wtl/combo_box.h"
#include "wtl/reflection.h"

namespace vx {
namespace {

// What EnableControlsInRectProc needs: the group box to skip, its rectangle in screen coordinates,
// and the BM_GETCHECK state, where nonzero means enable.
struct GroupRequest {
    HWND group;
    RECT rect;
    int enable;
};

BOOL CALLBACK EnableControlsInRectProc(HWND window, LPARAM parameter) {
    const auto& request = *reinterpret_cast<const GroupRequest*>(parameter);
    wchar_t className[1024] = {};
    ::GetClassNameW(window, className, 1024);
    // The frame and its title stay as they are: the title names the group
    // whose check box stays enabled.
    if (::lstrcmpiW(className, L"static") == 0 || window == request.group) return TRUE;
    RECT rect{};
    ::GetWindowRect(window, &rect);
    // Compares screen coordinates from GetWindowRect: with a group at (100,50)-(300,200), a
    // control whose corner is at (120,60) is switched and one at (300,60) is not, as the right and
    // bottom edges lie outside.
    if (rect.left >= request.rect.left && rect.left < request.rect.right && rect.top >= request.rect.top &&
        rect.top < request.rect.bottom)
        vx::win::Window(window).Enable(request.enable != 0);
    return TRUE;
}

}  // namespace

CFormPage::CFormPage(UINT dialogId, std::vector<vx::win::ResizeRule> resizeRules, std::vector<CheckedGroup> groups)
    : CConfigPage(dialogId), resizeRules_(std::move(resizeRules)), groups_(std::move(groups)) {}

int CFormPage::ExchangeSettings(int save) {
    int result = ExchangeControls(save);
    if (save == 0) {
        for (const CheckedGroup& group : groups_) EnableGroupByCheck(Handle(), group.groupBoxId, group.checkBoxId);
    }
    return result;
}

bool CFormPage::ProcessWindowMessage(vx::win::Message& m) {
    switch (m.id) {
    case WM_INITDIALOG:
        // Makes the page a control parent, so that dialog navigation with Tab enters its controls
        // from the dialog holding it.
        ModifyStyleEx(0, WS_EX_CONTROLPARENT);
        resize_.Init(Handle(), resizeRules_, false);
        InitControls();
        TranslateTexts();
        return m.Handled(FALSE);
    case WM_COMMAND:
        // OK saves the controls into the store.
        if (m.CommandId() == IDOK) return m.Handled(ExchangeSettings(1));
        for (const CheckedGroup& group : groups_) {
            if (static_cast<int>(m.CommandId()) == group.checkBoxId)
                return m.Handled(EnableGroupByCheck(Handle(), group.groupBoxId, group.checkBoxId));
        }
        // Commands no group claims go to the subclass; unhandled ones fall through to resizing and
        // then to reflection back to the sending controls.
        if (OnCommand(m)) return true;
        break;
    }
    if (resize_.ProcessWindowMessage(m)) return true;
    return vx::win::ReflectNotifications(m);
}

int EnableGroupByCheck(HWND page, int groupBoxId, int checkBoxId) {
    HWND check = ::GetDlgItem(page, checkBoxId);
    HWND group = ::GetDlgItem(page, groupBoxId);
    GroupRequest request{group, {}, static_cast<int>(::SendMessageW(check, BM_GETCHECK, 0, 0))};
    ::GetWindowRect(group, &request.rect);
    ::EnumChildWindows(page, EnableControlsInRectProc, reinterpret_cast<LPARAM>(&request));
    // EnumChildWindows also reaches the check box when it lies inside the group, so it is enabled
    // again afterwards.
    vx::win::Window(check).Enable(true);
    return 0;
}

std::wstring GetSelectedComboText(HWND page, int comboId) {
    vx::win::ComboBox combo(::GetDlgItem(page, comboId));
    int selected = combo.CurSel();
    return selected < 0 ? std::wstring() : combo.ItemText(selected);
}

void ExchangeEditText(HWND page, int id, CConfigStore& store, const wchar_t* path, int save) {
    if (save) {
        store.SetString(path, GetDlgItemString(page, id));
    } else {
        ::SetDlgItemTextW(page, id, store.GetString(path).c_str());
    }
}

namespace {

bool SameName(const std::wstring& a, const std::wstring& b, NameCase nameCase) {
    return nameCase == NameCase::kMatters ? a == b : ::lstrcmpiW(a.c_str(), b.c_str()) == 0;
}

// Writes the value the store holds back, so that the path is there (empty when it was not).
void KeepValue(CConfigStore& store, const wchar_t* path) { store.SetString(path, store.GetString(path)); }

}  // namespace

void ExchangeCheckBox(HWND page, int id, CConfigStore& store, const wchar_t* path, int save) {
    HWND box = ::GetDlgItem(page, id);
    // Read before either branch: loading ticks the box for any nonzero number, and saving needs to
    // know whether the stored number already ticks it.
    const bool valueTicks = store.GetInt(path) != 0;
    if (save == 0) {
        ::SendMessageW(box, BM_SETCHECK, valueTicks ? BST_CHECKED : BST_UNCHECKED, 0);
        return;
    }
    const int checked = static_cast<int>(::SendMessageW(box, BM_GETCHECK, 0, 0));
    // Ticked over a nonzero value keeps that value (5 stays 5); otherwise the check state is
    // stored, so ticking over 0 stores 1 and clearing over 5 stores 0.
    if (checked != BST_UNCHECKED && valueTicks) {
        KeepValue(store, path);
    } else {
        store.SetInt(path, checked);
    }
}

bool ExchangeComboText(HWND page, int comboId, CConfigStore& store, const wchar_t* path, int save, NameCase nameCase) {
    vx::win::ComboBox combo(::GetDlgItem(page, comboId));
    const std::wstring value = store.GetString(path);
    if (save) {
        const int selected = combo.CurSel();
        const std::wstring chosen = selected < 0 ? std::wstring() : combo.ItemText(selected);
        // No selection, or a selection naming the stored value, leaves the stored text as it was,
        // even when it differs only in letter case.
        if (selected < 0 || SameName(chosen, value, nameCase)) {
            KeepValue(store, path);
        } else {
            store.SetString(path, chosen);
        }
        return true;
    }
    int found = -1;
    // Stops at the first matching item; an empty stored value matches nothing, so SetCurSel(-1)
    // clears the selection.
    for (int item = 0; item < combo.Count() && found < 0 && !value.empty(); ++item)
        if (SameName(combo.ItemText(item), value, nameCase)) found = item;
    combo.SetCurSel(found);
    return found >= 0;
}

void ExchangeRadioGroup(HWND page, std::span<const RadioChoice> choices, CConfigStore& store, const wchar_t* path,
                        int absent, int save) {
    if (save) {
        for (const RadioChoice& choice : choices) {
            // The first checked button in the list decides the stored number.
            if (::SendDlgItemMessageW(page, choice.buttonId, BM_GETCHECK, 0, 0) == BST_CHECKED) {
                store.SetInt(path, choice.value);
                return;
            }
        }
        KeepValue(store, path);
        return;
    }
    // absent is used when the store has no number at the path.
    const int value = store.GetInt(path, absent);
    for (const RadioChoice& choice : choices)
        ::SendDlgItemMessageW(page, choice.buttonId, BM_SETCHECK, choice.value == value ? BST_CHECKED : BST_UNCHECKED, 0);
}

}  // namespace vx
