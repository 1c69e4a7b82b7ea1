#pragma once
// CPluginDefaultApp: makes a profile's browser and mail client the user's
// defaults when it is applied (on Windows Vista and later through the
// application-association interface, on older systems through the client's
// own reinstall command), detects the machine's default clients, and returns
// the clients it replaced as backup. It runs in the user's own process
// (run_as USER). Its page is a single form (default_app_page.h).
#include <memory>
#include <string>

#include "plugin_sdk/config_store_plugin.h"
#include "default_app_system.h"

namespace vx {

class CPluginDefaultApp : public CConfigStorePlugin {
public:
    CPluginDefaultApp();

    const wchar_t* ApplyConfig(const wchar_t* xml) override;

protected:
    std::unique_ptr<CConfigPage> NewPage() override;
    bool DetectCurrentSettings(CConfigStore& settings) override;
    std::wstring Summary() override;

private:
    // Makes the client the settings name at the paths the default when they
    // ask for it. A change that is made puts the client it replaced into the
    // backup; one that fails is named in the errors.
    void ApplyClient(ClientKind kind, const wchar_t* changePath, const wchar_t* appPath, CConfigStore& backup,
                     std::wstring& errors) const;
};

}  // namespace vx
