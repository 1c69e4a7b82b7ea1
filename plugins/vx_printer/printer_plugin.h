#pragma once
// CPluginPrinter: makes one printer the user's default printer when a profile
// is applied, detects the default printer and summarises a configuration with
// the installed printers. It runs in the user's own process (run_as USER): the
// default printer is a setting of the user. Its page is a single form
// (printer_page.h).
#include <memory>

#include "plugin_sdk/config_store_plugin.h"

namespace vx {

class CPluginPrinter : public CConfigStorePlugin {
public:
    CPluginPrinter();

    const wchar_t* ApplyConfig(const wchar_t* xml) override;

protected:
    std::unique_ptr<CConfigPage> NewPage() override;
    bool DetectCurrentSettings(CConfigStore& settings) override;
    std::wstring Summary() override;
};

}  // namespace vx
