#pragma once
// The single-form page of a plug-in whose settings live in a CConfigStore
// (sound, power, computer name, default applications, display, printer): one
// dialog of the plug-in's own resources (206 by custom) whose controls
// exchange values with the store. Groups of controls that a check box
// switches on are greyed while it is cleared.
//
//   class CPluginConfigPage : public vx::CFormPage {
//   public:
//       explicit CPluginConfigPage(CConfigStore& store)
//           : CFormPage(206, {{1003, vx::win::kSizeX}}, {{1003, 1005}}), store_(store) {}
//   protected:
//       void InitControls() override;              // fill lists, keep handles
//       void TranslateTexts() override;            // SetControlTextsByKey(...)
//       int ExchangeControls(int save) override {  // the controls and the store
//           ExchangeCheckBox(Handle(), 1005, store_, L"printer/enabled", save);
//           ExchangeEditText(Handle(), 1004, store_, L"printer/name", save);
//           return 1;
//       }
//   private:
//       CConfigStore& store_;
//   };
//
// and its plug-in class, a CConfigStorePlugin, answers
//   std::unique_ptr<CConfigPage> NewPage() override { return std::make_unique<CPluginConfigPage>(store); }
#include <windows.h>

#include <span>
#include <string>
#include <vector>

#include "config_page.h"
#include "config_store.h"
#include "wtl/dialog_resize.h"

namespace vx {

// A group box whose controls a check box switches on.
struct CheckedGroup {
    int groupBoxId;
    int checkBoxId;
};

class CFormPage : public CConfigPage {
public:
    CFormPage(UINT dialogId, std::vector<vx::win::ResizeRule> resizeRules, std::vector<CheckedGroup> groups = {});

    // ExchangeControls; after filling the controls (save 0) every group is
    // greyed or enabled as its check box says.
    int ExchangeSettings(int save) final;

    bool ProcessWindowMessage(vx::win::Message& m) override;

protected:
    // WM_INITDIALOG, in this order: InitControls, TranslateTexts.
    virtual void InitControls() {}
    virtual void TranslateTexts() {}
    // save 1: controls into the settings; 0: settings into the controls.
    virtual int ExchangeControls(int save) = 0;
    // The page's own commands (buttons, list changes); true when handled.
    virtual bool OnCommand(vx::win::Message&) { return false; }

private:
    std::vector<vx::win::ResizeRule> resizeRules_;
    std::vector<CheckedGroup> groups_;
    vx::win::DialogResize resize_;
};

// Enables every control of the page whose window's top-left corner lies in
// the group box (left and top edges inside, right and bottom outside), the
// group box itself included and static texts excepted, when the check box is
// checked (or indeterminate), and disables them when it is clear; the check
// box itself stays enabled. Always 0.
int EnableGroupByCheck(HWND page, int groupBoxId, int checkBoxId);

// The text of the combo box's selected item; empty when nothing is selected.
std::wstring GetSelectedComboText(HWND page, int comboId);

// Exchanges between a control and the store's value at the path (save 1:
// control into store; 0: store into control). A check box is ticked by any
// number but 0, as the plug-ins read it, and gives back its BM_GETCHECK;
// saved ticked over such a number (5, say), it keeps that number exactly, so
// that a value the box shows only as ticked is kept until the user clears it.
// An edit control or any other takes and gives its whole text.
void ExchangeCheckBox(HWND page, int id, CConfigStore& store, const wchar_t* path, int save);
void ExchangeEditText(HWND page, int id, CConfigStore& store, const wchar_t* path, int save);

// Whether the letter case of a name counts when a list looks for it.
enum class NameCase { kIgnored, kMatters };

// Exchanges a drop-down list of names (printers, devices, schemes, ...) with
// the store's value at the path. save 0 selects the item of that name, or none
// when the list has no such item (a printer or device this computer lacks),
// and answers whether it found it. save 1 stores the selected item's name;
// while nothing is selected, or the item selected is the value's own (its
// letter case aside where it does not count), the value stays exactly as it
// was: a value the list cannot show is kept until the user chooses another.
// A value the store lacks is stored empty then. Always true for save 1.
bool ExchangeComboText(HWND page, int comboId, CConfigStore& store, const wchar_t* path, int save,
                       NameCase nameCase = NameCase::kIgnored);

// A radio button and the number it stands for.
struct RadioChoice {
    int value;
    int buttonId;
};

// Exchanges a group of radio buttons with the store's number at the path.
// save 0 checks the button of the number (of `absent` when the store has
// none) and clears the others; a number no button stands for leaves them all
// clear. save 1 stores the checked button's number; with none checked the
// value stays exactly as it was (stored empty when there was none).
void ExchangeRadioGroup(HWND page, std::span<const RadioChoice> choices, CConfigStore& store, const wchar_t* path,
                        int absent, int save);

}  // namespace vx
