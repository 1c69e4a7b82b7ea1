#pragma once
// The launch plug-in's configuration page: the programs in start order, one
// row each showing the program's path with its shell icon and a check box
// ticked for an entry that is started; the parameters are not shown. Entries
// are edited one at a time in CApplicationParametersDlg; the flat Up and Down
// buttons change the start order.
#include <windows.h>

#include <string>

#include "autorun_settings.h"
#include "plugin_sdk/list_page.h"
#include "plugin_sdk/record_dialog.h"
#include "plugin_sdk/shell_file_info.h"

namespace vx {

// Edits one entry's path, parameters and single-instance flag; show and enable
// pass through unchanged. The "..." button picks the program file and fills
// only the path, so the parameters the user typed stay.
class CApplicationParametersDlg : public CRecordDialog {
public:
    explicit CApplicationParametersDlg(APPLICATION_PARAMS& entry);

protected:
    // False when a control refused its text and was given the focus.
    bool OnInitDialog() override;
    bool OnOk() override;
    bool OnMessage(vx::win::Message& m) override;

private:
    // Shows the text in the control; a control that refuses it beeps and
    // takes the focus (false).
    bool ShowText(int id, std::wstring& text);
    void OnBrowse();

    APPLICATION_PARAMS& entry_;
};

class CPluginConfigPage : public CListPage<APPLICATION_PARAMS> {
public:
    explicit CPluginConfigPage(CSettingsArray<APPLICATION_PARAMS>& entries);

protected:
    // The shell's small icons become the list's; one column, its header hidden.
    void InitList() override;
    void AddColumns(vx::win::ListView list) override;
    void ShowRecord(int row, const APPLICATION_PARAMS& entry) override;
    bool EditRecord(HWND owner, APPLICATION_PARAMS& entry) override;
    void ReadRow(int row, APPLICATION_PARAMS& entry) override;

private:
    CShellFileInfo icons_;
};

}  // namespace vx
