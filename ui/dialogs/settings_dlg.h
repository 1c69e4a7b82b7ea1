#pragma once
// The settings dialog: page names in a tree on the left, the page of the
// selected name (chosen with the mouse or the arrow keys) on the right. OK asks every page to store its controls; the stores change in
// memory only and the caller saves them.

#include "dialogs/settings_pages.h"
#include "wtl/dialog_impl.h"

namespace vx {

class CSettingsDlg : public win::DialogImpl {
public:
    explicit CSettingsDlg(SettingsStores stores);

    bool ProcessWindowMessage(win::Message& m) override;

private:
    bool OnInitDialog();
    void ShowPage(HWND page);
    void PlaceCurrentPage() const;
    bool StoreAllPages() const;

    SettingsStores stores_;
    CSettingsPageGeneral general_{stores_};
    CSettingsPageStartup startup_{stores_};
    CSettingsPageGroups groups_{stores_};
    CSettingsPagePlugins plugins_{stores_};
    HWND currentPage_ = nullptr;
};

}  // namespace vx
