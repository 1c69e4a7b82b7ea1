#pragma once
// CPluginFireFox: switches the proxy settings and the home page of the Firefox
// browser by editing prefs.js in a Firefox profile folder (ff_prefs.h), detects
// them from there and summarises a configuration. It runs in the user's own
// process (run_as USER): the profile belongs to the user. Its page is the
// tabbed browser window with the general and connection tabs.
#include <memory>

#include "browser_file_plugin.h"

namespace vx {

class CPluginFireFox : public CBrowserFilePlugin {
public:
    CPluginFireFox();


protected:
    std::unique_ptr<CConfigPage> NewPage() override;
    std::wstring Summary() override;
    // prefs.js of the folder; the lines an apply changes are kept as ff_restore.h says.
    std::unique_ptr<PreferenceFile> OpenPreferenceFile(const std::wstring& profileFolder,
                                                       std::wstring& unreadPath) const override;
    // The user's first Firefox profile.
    std::wstring DefaultProfileFolder() const override;
};

}  // namespace vx
