#pragma once
// The profile dialog: the general page and one page per enabled plug-in,
// picked in a tree of categories, under an HTML header that names the page.
// A plug-in's page is made when its item is first chosen (or when Detect
// Current on the general page needs them all). OK builds the profile's
// configuration blob: made pages give their settings, the others pass the
// stored configuration through; Apply Now applies the page shown at once;
// Detect Current fills it from the computer.
#include <cstdint>
#include <map>
#include <string>

#include "dialogs/config_general_page.h"
#include "engine/apply_turn.h"
#include "dialogs/config_tree.h"
#include "html_windows/html_control.h"
#include "engine/profile_params.h"
#include "wtl/dialog_impl.h"
#include "wtl/dialog_resize.h"

namespace vx {

class CLanguageTable;
class CPluginManager;
class CProgressDlg;
struct PLUGIN_DESCRIPTOR;

struct ConfigDialogServices {
    CPluginManager& host;
    const CLanguageTable& language;
    CProgressDlg& progress;
};

class CConfigDlg : public win::DialogImpl {
public:
    explicit CConfigDlg(ConfigDialogServices services);
    ~CConfigDlg() override;

    void SetProfile(const PROFILE_PARAMS& profile) { profile_ = profile; }
    const PROFILE_PARAMS& GetProfile() const { return profile_; }
    // Each page that can detect is detected the first time it shows (a new
    // profile based on the computer's current settings).
    void SetDetectOnShow(bool detect) { detectOnShow_ = detect; }

    // The tree item of a plug-in's page (by pid) or of a category (by its GUID); null when none.
    HTREEITEM FindItem(const std::wstring& key) const;
    CConfigTreeCtrl& Tree() { return tree_; }

    bool ProcessWindowMessage(win::Message& m) override;

private:
    struct PLUGIN_PAGE_INFO {
        PLUGIN_DESCRIPTOR* plugin = nullptr;
        std::wstring name;
        std::wstring description;
        int can_apply = 0;
        int can_detect = 0;
        int detect_started = 0;
        HWND page = nullptr;  // made when first needed
    };
    enum class Work { ApplyNow, DetectCurrent };

    bool OnInitDialog();
    void PlaceHeader();
    void BuildTree();
    void AddPluginPage(PLUGIN_DESCRIPTOR& plugin);
    void SelectItem(HTREEITEM item);
    // The plug-in page of the item, made now when it is not yet; null when
    // the plug-in gives none (its item is then taken out of the tree).
    PLUGIN_PAGE_INFO* MakePage(HTREEITEM item);
    void RemovePageItem(HTREEITEM item);
    void ShowPage(HWND page, PLUGIN_PAGE_INFO* info);
    void PlacePage() const;
    void PlaceCommandButtons() const;
    void UpdateHeader(HTREEITEM item);
    void OnOK();
    void OnCancel();
    void ClosePages();
    bool StartWork(Work work, const PLUGIN_PAGE_INFO* page, bool quiet);
    win::Handle StartApplyNow(ApplyTurn turn, const PLUGIN_PAGE_INFO& page);
    win::Handle StartDetectCurrent(ApplyTurn turn, const PLUGIN_PAGE_INFO& page);
    // The work's one finish, posted by its thread.
    void OnApplyNowFinished(LPARAM finish);
    void OnDetectFinished(LPARAM finish);
    void WaitForWork();

    ConfigDialogServices services_;
    win::DialogResize resize_;
    PROFILE_PARAMS profile_;
    CConfigGeneralPage general_;
    std::map<std::wstring, HTREEITEM> items_;
    std::map<HTREEITEM, PLUGIN_PAGE_INFO> pages_;  // by the plug-in's tree item
    std::map<HTREEITEM, uint32_t> orders_;
    CConfigTreeCtrl tree_;
    CHTMLControl header_;
    HTREEITEM generalItem_ = nullptr;
    HWND generalPage_ = nullptr;
    HWND currentPage_ = nullptr;
    int applyNowLeft_ = 0;  // where Apply Now stands beside Detect Current
    PLUGIN_PAGE_INFO* currentInfo_ = nullptr;  // null on the general page
    bool detectOnShow_ = false;
    // The thread of the apply or detect that runs, and its page; the thread
    // is kept until its finish has been taken in.
    win::Handle work_;
    const PLUGIN_PAGE_INFO* workPage_ = nullptr;
    bool workQuiet_ = false;  // started by the page's first showing, not by the user
};

}  // namespace vx
