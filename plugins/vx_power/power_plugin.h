#pragma once
// CPluginPower: activates a power scheme, chosen by its friendly name, when a
// profile is applied; detects the active scheme's name; summarises the scheme
// a configuration names. It runs as SYSTEM (through the service when it
// answers). Its page is a single form (power_page.h).
#include <memory>

#include "plugin_sdk/config_store_plugin.h"

namespace vx {

class CPluginPower : public CConfigStorePlugin {
public:
    CPluginPower();

    const wchar_t* ApplyConfig(const wchar_t* xml) override;

protected:
    std::unique_ptr<CConfigPage> NewPage() override;
    bool DetectCurrentSettings(CConfigStore& settings) override;
    std::wstring Summary() override;
};

}  // namespace vx
