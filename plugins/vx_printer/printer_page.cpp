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
        store_.SetString(kSetDefaultPrinterPath, GetSelectedComboText(Handle(), IDC_PRINTER_LIST));
        return 1;
    }
    FillPrinterList();
    ExchangeCheckBox(Handle(), IDC_CHANGE_DEFAULT_PRINTER, store_, kSetDefaultEnablePath, 0);
    // A printer that is no longer installed leaves the default printer selected.
    int stored = printers_.FindStringExact(-1, store_.GetString(kSetDefaultPrinterPath));
    if (stored != CB_ERR) printers_.SetCurSel(stored);
    return 1;
}

void CPluginConfigPage::FillPrinterList() {
    printers_.ResetContent();
    std::vector<PRINTER_ENTRY> entries;
    ListPrinters(entries);
    for (const PRINTER_ENTRY& entry : entries) {
        int index = printers_.AddString(entry.name);
        if (entry.is_default && index >= 0) printers_.SetCurSel(index);
    }
}

}  // namespace vx
