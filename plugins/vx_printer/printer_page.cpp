/*
 * Fills the printer page from the settings and writes it back. InitControls wraps the list before
 * the first exchange. Loading lists the printers before it picks one by its stored text, and
 * saving stores the check box and the chosen text.
 */
#include "printer_page.h"

#include <string>
#include <vector>

#include "plugin_sdk/plugin_language.h"
#include "printer_resources.h"
#include "printer_settings.h"
#include "printer_system.h"

namespace vx {

CPluginConfigPage::CPluginConfigPage(CConfigStore& store)
    : CFormPage(IDD_PRINTER_PAGE,
                {{IDC_DEFAULT_PRINTER_GROUP, vx::win::kSizeX}, {IDC_PRINTER_LIST, vx::win::kSizeX}},
                {{IDC_DEFAULT_PRINTER_GROUP, IDC_CHANGE_DEFAULT_PRINTER}}),
      store_(store) {}

void CPluginConfigPage::InitControls() {
    printers_ = vx::win::ComboBox(Item(IDC_PRINTER_LIST));
    ExchangeSettings(0);
}

void CPluginConfigPage::TranslateTexts() {
    SetControlTextsByKey(Handle(), {
        {IDC_DEFAULT_PRINTER_GROUP, L"DEFAULT_PRINTER"},
        {IDC_CHANGE_DEFAULT_PRINTER, L"CHANGE_DEFAULT_PRINTER"},
    });
}

int CPluginConfigPage::ExchangeControls(int save) {
    if (save) {
        ExchangeCheckBox(Handle(), IDC_CHANGE_DEFAULT_PRINTER, store_, kSetDefaultEnablePath, 1);
        ExchangeComboText(Handle(), IDC_PRINTER_LIST, store_, kSetDefaultPrinterPath, 1);
        return 1;
    }
    // The list is filled first, so the stored name can be matched against its items.
    const int defaultPrinter = FillPrinterList();
    ExchangeCheckBox(Handle(), IDC_CHANGE_DEFAULT_PRINTER, store_, kSetDefaultEnablePath, 0);
    // Settings without a printer are offered the current default; a printer
    // this computer lacks shows no choice and stays in the settings.
    if (!ExchangeComboText(Handle(), IDC_PRINTER_LIST, store_, kSetDefaultPrinterPath, 0) &&
        store_.GetString(kSetDefaultPrinterPath).empty())
        printers_.SetCurSel(defaultPrinter);
    return 1;
}

int CPluginConfigPage::FillPrinterList() {
    // The list is emptied first, so a reload does not add each printer twice. The index that
    // AddString reports is kept rather than the loop position, and a failed add (negative index)
    // never becomes the default. When several entries are marked default, the last one wins.
    printers_.ResetContent();
    std::vector<PRINTER_ENTRY> entries;
    ListPrinters(entries);
    int defaultPrinter = -1;
    for (const PRINTER_ENTRY& entry : entries) {
        int index = printers_.AddString(entry.name);
        if (entry.is_default && index >= 0) defaultPrinter = index;
    }
    return defaultPrinter;
}

}  // namespace vx
