#include "autorun_page.h"

#include <commctrl.h>

#include "autorun_resources.h"
#include "plugin_sdk/plugin_language.h"
#include "wtl/data_exchange.h"
#include "wtl/file_dialog.h"

namespace vx {
namespace {

using vx::win::ListView;

// Room the one column leaves at the list's right.
constexpr int kColumnMargin = 32;

// Programs first, then every file, in the plug-in's language.
vx::win::FileDialogOptions ProgramFileDialogOptions() {
    vx::win::FileDialogOptions options;
    options.filter = Translate(L"APPLICATIONS") + L" (*.exe)|*.exe|" + Translate(L"ALL_FILES") + L" (*.*)|*.*|";
    options.defaultExtension = L"exe";
    options.flags = OFN_PATHMUSTEXIST | OFN_HIDEREADONLY;
    return options;
}

}  // namespace

CApplicationParametersDlg::CApplicationParametersDlg(APPLICATION_PARAMS& entry)
    : CRecordDialog(IDD_APPLICATION_PARAMETERS), entry_(entry) {}

bool CApplicationParametersDlg::OnMessage(vx::win::Message& m) {
    if (!m.IsCommand(IDC_APPLICATION_BROWSE)) return false;
    OnBrowse();
    return m.Handled();
}

bool CApplicationParametersDlg::OnInitDialog() {
    // A flag that is no check box state is taken as clear.
    if (entry_.single_instance < 0 || entry_.single_instance > 2) entry_.single_instance = 0;
    Item(IDC_APPLICATION_SINGLE_INSTANCE)
        .Send(BM_SETCHECK, entry_.single_instance != 0 ? BST_CHECKED : BST_UNCHECKED);
    SetControlTextsByKey(Handle(), {
        {IDC_APPLICATION_PATH_LABEL, L"APPLICATION"},
        {IDC_APPLICATION_PARAMETERS_LABEL, L"COMMAND_LINE"},
        {IDC_APPLICATION_SINGLE_INSTANCE, L"SINGLE_INSTANCE"},
        {IDOK, L"OK"},
        {IDCANCEL, L"CANCEL"},
    }, L"RUN_APPLICATION");
    return ShowText(IDC_APPLICATION_PATH, entry_.path) && ShowText(IDC_APPLICATION_PARAMETERS, entry_.cmd_line);
}

bool CApplicationParametersDlg::ShowText(int id, std::wstring& text) {
    if (vx::win::ExchangeText(Handle(), id, text, false)) return true;
    ::MessageBeep(MB_OK);
    Item(id).SetFocus();
    return false;
}

// Only the path takes the chosen file: the parameters and the check box keep
// what the user has put there since the dialog opened.
void CApplicationParametersDlg::OnBrowse() {
    std::wstring path;
    if (!vx::win::ChooseFileToOpen(Handle(), ProgramFileDialogOptions(), path)) return;
    Item(IDC_APPLICATION_PATH).SetText(path);
}

bool CApplicationParametersDlg::OnOk() {
    bool path = vx::win::ExchangeText(Handle(), IDC_APPLICATION_PATH, entry_.path, true);
    bool parameters = vx::win::ExchangeText(Handle(), IDC_APPLICATION_PARAMETERS, entry_.cmd_line, true);
    if (path && parameters)
        entry_.single_instance = Item(IDC_APPLICATION_SINGLE_INSTANCE).Send(BM_GETCHECK) == BST_CHECKED ? 1 : 0;
    return true;
}

CPluginConfigPage::CPluginConfigPage(CSettingsArray<APPLICATION_PARAMS>& entries)
    : CListPage(entries, L"START_APPLICATIONS", ListPageLayout{IDD_AUTORUN_PAGE, IDC_LIST_EDIT, IDC_LIST_DELETE, true}) {}

void CPluginConfigPage::InitList() {
    if (icons_.SmallImages() == nullptr || icons_.LargeImages() == nullptr) icons_.Init();
    List().SetImageList(icons_.SmallImages(), LVSIL_SMALL);
    CListPage::InitList();
}

void CPluginConfigPage::AddColumns(ListView list) {
    list.SetExtendedStyle(LVS_EX_CHECKBOXES | LVS_EX_GRIDLINES, LVS_EX_CHECKBOXES | LVS_EX_GRIDLINES);
    RECT client = list.ClientRect();
    // The header is hidden: its text is never shown.
    list.InsertColumn(0, L"text", client.right - client.left - kColumnMargin);
}

void CPluginConfigPage::ShowRecord(int row, const APPLICATION_PARAMS& entry) {
    List().SetItemText(row, 0, entry.path);
    List().SetItemImage(row, icons_.GetIconIndex(entry.path));
    List().SetCheckState(row, entry.enable != 0);
}

bool CPluginConfigPage::EditRecord(HWND owner, APPLICATION_PARAMS& entry) {
    return EditInDialog<CApplicationParametersDlg>(owner, entry);
}

void CPluginConfigPage::ReadRow(int row, APPLICATION_PARAMS& entry) { entry.enable = List().CheckState(row) ? 1 : 0; }

}  // namespace vx
