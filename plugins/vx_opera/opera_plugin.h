#pragma once
// CPluginOpera: switches the proxy settings and the home page of the Opera
// browser by editing its preference file in a profile folder (opera_ini.h,
// opera_settings.h), detects them from there and summarises a configuration.
// It runs in the user's own process (run_as USER): the profile belongs to the
// user. Its page is the tabbed browser window with the general and connection
// tabs.
#include <memory>

#include "config_store_plugin.h"

namespace vx {

class CPluginOpera : public CConfigStorePlugin {
public:
    CPluginOpera();

    // Writes the target settings into the preference file when they differ
    // from what the file holds now; the backup is the whole state found
    // before, with the lines the apply changed or added as they were
    // (opera_restore.h). A backup applied puts those lines back. No text when
    // the settings name no folder, nothing differs or nothing in the file
    // changed; a file that cannot be read or written is named in the result's
    // errors, with no backup (nothing changed).
    const wchar_t* ApplyConfig(const wchar_t* xml) override;
    // The state of the settings' profile folder, or of the user's default
    // profile folder when the settings name none; the store takes it. No text
    // when there is no folder or no readable preference file.
    const wchar_t* DetectConfig() override;
    const wchar_t* GetConfigInfo(DWORD languageId, HMODULE module, const wchar_t* xml) override;
    // The store becomes the settings of the text alone (an empty text: none).

protected:
    std::unique_ptr<CConfigPage> NewPage() override;
};

}  // namespace vx
