#pragma once
// The base of the plug-ins whose settings live in a CConfigStore: its reader
// and writer of the configuration XML are the store's. Each such plug-in adds
// its configuration page, apply, detect and summary.
#include "config_store.h"
#include "plugin_base.h"

namespace vx {

class CConfigStorePlugin : public CPlugin {
public:
    int LoadSettings(const wchar_t* xml) override { return store.Load(xml); }
    int BuildConfigXml(std::wstring& xml) override {
        xml = store.ToXml();
        return xml.empty() ? 0 : 1;
    }

protected:
    CConfigStorePlugin() = default;
    ~CConfigStorePlugin() = default;

    CConfigStore store;
};

}  // namespace vx
