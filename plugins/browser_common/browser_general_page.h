#pragma once
// CFFConfigGeneralPage: the GENERAL tab of the Firefox and Opera plug-ins
// (dialog 207 of browser_general_page.rc): the browser's profile folder, with
// "..." to browse for it, and the home page, written only while "Set home
// page" is ticked ("Use blank" puts about:blank in). It edits the plug-in's
// store:
//
//   general/profiles_path   the folder (default empty)
//   general/set_home_page   1: write the home page (default 0)
//   general/home_page       the address (default about:blank)
//
// A folder chosen with "..." goes into the store at once, and the page then
// shows the store again (an unsaved home page edit gives way to the stored one).
#include "plugin_sdk/config_store.h"
#include "plugin_sdk/form_page.h"

namespace vx {

class CFFConfigGeneralPage : public CFormPage {
public:
    explicit CFFConfigGeneralPage(CConfigStore& store);

protected:
    void InitControls() override;
    void TranslateTexts() override;
    int ExchangeControls(int save) override;
    bool OnCommand(vx::win::Message& m) override;

private:
    // The home page and "Use blank" are enabled exactly while "Set home page" is ticked.
    void UpdateHomeControls() const;
    void OnBrowse();

    CConfigStore& store_;
};

}  // namespace vx
