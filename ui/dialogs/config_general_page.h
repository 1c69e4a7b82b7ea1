#pragma once
// The profile dialog's first page: the profile's name, description, global
// hot key and icon file. It edits the dialog's profile in place.
#include "engine/profile_params.h"
#include "wtl/dialog_impl.h"
#include "wtl/dialog_resize.h"

namespace vx {

class CLanguageTable;

class CConfigGeneralPage : public win::DialogImpl {
public:
    explicit CConfigGeneralPage(const CLanguageTable& language);

    // The profile the page edits (not owned); set before the page is created.
    void SetProfile(PROFILE_PARAMS* profile) { profile_ = profile; }
    // save: the controls into the profile; otherwise the profile into the controls. False without a profile.
    bool DoDataExchange(bool save);

    bool ProcessWindowMessage(win::Message& m) override;

private:
    bool OnInitDialog();
    void OnBrowse();

    const CLanguageTable& language_;
    PROFILE_PARAMS* profile_ = nullptr;
    win::DialogResize resize_;
};

}  // namespace vx
