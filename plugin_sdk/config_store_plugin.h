#pragma once
// The base of the plug-ins whose settings live in a CConfigStore: its reader
// and writer of the configuration XML are the store's, and its page slots are
// CPagePlugin's. Each such plug-in adds its page (NewPage, usually a CFormPage
// of form_page.h over `store`), apply, detect and summary.
#include "config_store.h"
#include "page_plugin.h"

namespace vx {

class CConfigStorePlugin : public CPagePlugin {
public:
    // A store's load adds to the values it holds: the store starts empty, so a
    // setting the text lacks cannot keep the value of an earlier apply, summary or page.
    int LoadSettings(const wchar_t* xml) override {
        store.Reset();
        return store.Load(xml);
    }
    int BuildConfigXml(std::wstring& xml) override {
        xml = store.ToXml();
        return xml.empty() ? 0 : 1;
    }

protected:
    CConfigStorePlugin() = default;
    // The page goes before the store it shows.
    ~CConfigStorePlugin() { CPagePlugin::DestroyConfigWindow(); }

    CConfigStore store;
};

}  // namespace vx
