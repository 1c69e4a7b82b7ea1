// A plug-in that runs as SYSTEM and does nothing: what the service costs
// around a plug-in, without the plug-in's own work.
#include "plugin_sdk/plugin_base.h"

namespace vx {
namespace {

class CNoopPlugin : public CPlugin {
public:
    CNoopPlugin()
        : CPlugin({.pid = L"{3C0F5B1E-7A42-4D8E-9B61-0E2F4A6C8D10}",
                   .name = L"No-op",
                   .runsAsSystem = true,
                   .order = 1,
                   .configName = L"No-op",
                   .type = kTypeSystem,
                   .canApply = true}) {}

    HWND CreateConfigWindow(HWND, DWORD, const wchar_t*, HMODULE) override { return nullptr; }
    const wchar_t* ApplyConfig(const wchar_t*) override { return nullptr; }
    int LoadSettings(const wchar_t*) override { return 1; }
    int BuildConfigXml(std::wstring& xml) override {
        xml = L"<plugin/>";
        return 1;
    }
};

CNoopPlugin plugin;

}  // namespace
}  // namespace vx
