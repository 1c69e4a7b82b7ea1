#pragma once
// CPluginDisplay: switches the primary display to a profile's mode
// (resolution, colour depth, refresh rate) when the driver lists it, detects
// the current mode, and returns the mode it replaced as backup. It runs in
// the user's own process (run_as USER). Its page is a single form
// (display_page.h).
#include <memory>

#include "plugin_sdk/config_store_plugin.h"

namespace vx {

class CPluginDisplay : public CConfigStorePlugin {
public:
    CPluginDisplay();

    const wchar_t* ApplyConfig(const wchar_t* xml) override;

protected:
    std::unique_ptr<CConfigPage> NewPage() override;
    bool DetectCurrentSettings(CConfigStore& settings) override;
    std::wstring Summary() override;
};

}  // namespace vx
