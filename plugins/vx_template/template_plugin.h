#pragma once
// CPluginTemplate: sets the text of the user's registry (template_system.h)
// when a profile is applied, detects it and summarises a configuration. It
// runs in the user's own process (run_as USER). Its page is a single form
// (template_page.h).
#include <memory>

#include "plugin_sdk/config_store_plugin.h"

namespace vx {

class CPluginTemplate : public CConfigStorePlugin {
public:
    CPluginTemplate();

    // Writes the text when the settings change it and it differs from the one
    // there; the backup is the text found before (an empty one when there was
    // none). No text when nothing was written.
    const wchar_t* ApplyConfig(const wchar_t* xml) override;

protected:
    std::unique_ptr<CConfigPage> NewPage() override;
    // The text there, with the change on; false when there is none.
    bool DetectCurrentSettings(CConfigStore& settings) override;
    std::wstring Summary() override;
};

}  // namespace vx
