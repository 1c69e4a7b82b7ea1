#pragma once
// CPluginOpera: switches the proxy settings and the home page of the Opera
// browser by editing its preference file in a profile folder (opera_ini.h,
// opera_settings.h), detects them from there and summarises a configuration.
// It runs in the user's own process (run_as USER): the profile belongs to the
// user. Its page is the tabbed browser window with the general and connection
// tabs.
#include <memory>

#include "browser_file_plugin.h"

namespace vx {

class CPluginOpera : public CBrowserFilePlugin {
public:
    CPluginOpera();


protected:
    std::unique_ptr<CConfigPage> NewPage() override;
    std::wstring Summary() override;
    // operaprefs.ini (or opera6.ini) of the folder; the lines an apply changes
    // or adds are kept as opera_restore.h says.
    std::unique_ptr<PreferenceFile> OpenPreferenceFile(const std::wstring& profileFolder,
                                                       std::wstring& unreadPath) const override;
    std::wstring DefaultProfileFolder() const override;
};

}  // namespace vx
