#pragma once
// The map drive plug-in's configuration page: the framework's check-box list
// page (check_list_page.h) with one row per mapping (letter, network folder,
// the drive icon, the check box telling whether it is applied) and the check
// box "disconnect existing mappings"; and CMapDriveDlg, the dialog that edits
// one mapping.
#include <windows.h>

#include <string>
#include <vector>

#include "plugin_sdk/check_list_page.h"
#include "map_drive_settings.h"
#include "map_drive_system.h"
#include "plugin_sdk/record_dialog.h"

namespace vx {

// Edits one mapping: a fixed letter among the ones offered (the letters not
// in `taken`, and the mapping's own) or an automatic one, the network folder
// and the account. Nothing is checked: an empty path or letter is taken.
class CMapDriveDlg : public CRecordDialog {
public:
    CMapDriveDlg(DRIVE_MAPPINGS& mapping, std::vector<std::wstring> taken);

protected:
    bool OnInitDialog() override;
    bool OnOk() override;
    bool OnMessage(vx::win::Message& m) override;

private:
    void FillCombos();
    void LoadControls();
    void SaveControls();
    void UpdateLetterControls();
    void UpdateLoginControls();
    void OnBrowse();
    void TranslateTexts();

    std::vector<std::wstring> taken_;
    DRIVE_MAPPINGS& mapping_;
};

// What the letter column shows for a mapping: its letter, or the range an
// automatic letter is chosen from, in the words of the dialog's own list.
std::wstring LetterColumnText(const DRIVE_MAPPINGS& mapping);

class CPluginConfigPage : public CCheckListPage<DRIVE_MAPPINGS> {
public:
    CPluginConfigPage(CSettingsArray<DRIVE_MAPPINGS>& mappings, int& unmapCurrentDrives, const NetworkDrives& drives)
        : CCheckListPage(mappings, unmapCurrentDrives, L"MAPPED_DRIVES", L"DISCONNECT_EXISTING"), drives_(drives) {}

protected:
    void AddColumns(vx::win::ListView list) override;
    void ShowRecord(int row, const DRIVE_MAPPINGS& mapping) override;
    bool EditRecord(HWND owner, DRIVE_MAPPINGS& mapping) override;
    void ReadRow(int row, DRIVE_MAPPINGS& mapping) override;

private:
    const NetworkDrives& drives_;
};

}  // namespace vx
