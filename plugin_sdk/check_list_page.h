#pragma once
// The check-box list page (dialog 206 of resources/check_list_page.rc): the
// list page without move buttons, with the shell's icon in each row and a
// check box above the list for the plug-in's one flag of the whole list (map
// drive: disconnect the other mappings; share folders: stop other shares).
// The flag is read from the check box only when the page is saved.
//
//   class CPluginConfigPage : public vx::CCheckListPage<DRIVE_MAPPINGS> {
//   public:
//       CPluginConfigPage(CSettingsArray<DRIVE_MAPPINGS>& drives, int& disconnect)
//           : CCheckListPage(drives, disconnect, L"MAPPED_DRIVES", L"DISCONNECT_ALL") {}
//   protected:   // as for CListPage; ShowRecord also sets the row's icon:
//       void ShowRecord(int row, const DRIVE_MAPPINGS& drive) override {
//           List().SetItemText(row, 0, drive.letter);
//           List().SetItemImage(row, Icons().DriveIconIndex());
//       }
//   };
//
// with its plug-in, a CListPlugin<DRIVE_MAPPINGS> holding `int disconnect`,
// carrying SDK_RESOURCES check_list_page. A page whose dialog uses other ids
// for Edit and Delete passes its own ListPageLayout.
#include "list_page.h"
#include "plugin_language.h"
#include "shell_file_info.h"

namespace vx {

inline constexpr ListPageLayout kCheckListPageLayout{IDD_CHECK_LIST_PAGE, IDC_LIST_EDIT, IDC_LIST_DELETE, false};

template <class Record>
class CCheckListPage : public CListPage<Record> {
public:
    CCheckListPage(CSettingsArray<Record>& records, int& flag, const wchar_t* groupKey, const wchar_t* checkKey,
                   ListPageLayout layout = kCheckListPageLayout)
        : CListPage<Record>(records, groupKey, layout), flag_(flag), checkKey_(checkKey) {}

    // 0: the check box from the flag, then the rows; 1: the rows into the
    // records and the check box into the flag.
    int ExchangeSettings(int save) override {
        HWND check = this->Item(IDC_LIST_CHECK);
        if (save == 0) ::SendMessageW(check, BM_SETCHECK, flag_ ? BST_CHECKED : BST_UNCHECKED, 0);
        int result = CListPage<Record>::ExchangeSettings(save);
        if (save != 0) flag_ = ::SendMessageW(check, BM_GETCHECK, 0, 0) == BST_CHECKED ? 1 : 0;
        return result;
    }

protected:
    CShellFileInfo& Icons() { return icons_; }

    // The shell's small icons become the list's, then the plug-in's columns.
    void InitList() override {
        if (icons_.SmallImages() == nullptr) icons_.Init();
        if (icons_.LargeImages() == nullptr) icons_.Init();
        this->List().SetImageList(icons_.SmallImages(), LVSIL_SMALL);
        CListPage<Record>::InitList();
    }

    void TranslateTexts() override {
        CListPage<Record>::TranslateTexts();
        SetControlTextsByKey(this->Handle(), {{IDC_LIST_CHECK, checkKey_}});
    }

private:
    int& flag_;
    const wchar_t* checkKey_;
    CShellFileInfo icons_;
};

}  // namespace vx
