#pragma once
// CProfileSelectDlg: the profile selection at start (SelectProfile.html of
// the skin). Run modally; the result is the command that ended it:
//   2      close (the program ends),
//   32776  open the main window,
//   12321  apply the chosen profile (GetSelectedProfile gives it; Enter
//          where no button has the focus, IDOK, means the same).
// The page holds a select element #profiles with a popup, and a
// #profile_template whose first child is the option of one profile
// ($PROFILE_ID its id, $PROFILE_NAME its name: profiles may share a name);
// its buttons are #cmd_close, #cmd_vx and #cmd_apply.
#include <optional>
#include <string>

#include "engine/profile_params.h"
#include "html_windows/html_dialog.h"

namespace vx {

class CProfileList;
class CLanguageTable;

constexpr UINT kSelectCommandOpen = 32776;
constexpr UINT kSelectCommandApply = 12321;

class CProfileSelectDlg : public CHTMLDialog<CProfileSelectDlg> {
public:
    CProfileSelectDlg(const CProfileList& profiles, const CLanguageTable& language);

    void SetSkinFolder(const std::wstring& folder) { skinFolder_ = folder; }
    // The record chosen, as the store held it; none without a profile.
    const std::optional<PROFILE_PARAMS>& GetSelectedProfile() const { return selected_; }

    // SelectProfile.html of the skin folder with $APPLY, $EXIT and $LAUNCH_VX filled.
    bool LoadSkin(const std::wstring& skinFolder);
    // One option per profile in ascending id; the profile applied last (else
    // the first) is preselected.
    void FillProfiles();

    bool ProcessWindowMessage(win::Message& m) override;

private:
    std::optional<PROFILE_PARAMS> ChosenProfile() const;

    const CProfileList& profiles_;
    const CLanguageTable& language_;
    std::wstring skinFolder_;
    std::optional<PROFILE_PARAMS> selected_;
};

}  // namespace vx
