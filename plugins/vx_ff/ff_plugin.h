#pragma once
// CPluginFireFox: switches the proxy settings and the home page of the Firefox
// browser by editing prefs.js in a Firefox profile folder (ff_prefs.h), detects
// them from there and summarises a configuration. It runs in the user's own
// process (run_as USER): the profile belongs to the user. Its page is the
// tabbed browser window with the general and connection tabs.
#include <memory>

#include "config_store_plugin.h"

namespace vx {

class CPluginFireFox : public CConfigStorePlugin {
public:
    CPluginFireFox();

    // Writes the target settings into prefs.js when they differ from what the
    // file holds now; the backup is the whole state found before, with the
    // lines the apply changed as they were (ff_restore.h). A backup applied
    // puts those lines back. No text when the settings name no folder or
    // nothing differs; a file that cannot be read or written is named in the
    // result's errors, with no backup (nothing changed).
    const wchar_t* ApplyConfig(const wchar_t* xml) override;
    // The state of the settings' profile folder, or of the user's first Firefox
    // profile when the settings name none; the store takes it. No text when
    // there is no folder or no readable prefs.js.
    const wchar_t* DetectConfig() override;
    const wchar_t* GetConfigInfo(DWORD languageId, HMODULE module, const wchar_t* xml) override;

protected:
    std::unique_ptr<CConfigPage> NewPage() override;
};

}  // namespace vx
