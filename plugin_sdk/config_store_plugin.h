#pragma once
// The base of the plug-ins whose settings live in a CConfigStore: its reader
// and writer of the configuration XML are the store's, its page slots are
// CPagePlugin's, and it runs detect and the summary on the plug-in's hooks:
//
//   DetectCurrentSettings  fills a store with the system's current state;
//                          PluginDetectConfig puts it into `store` and returns
//                          its configuration XML (BuildConfigXml), or no text
//                          when the hook answers false. A plug-in that does
//                          not detect (can_detect 0) returns no text.
//   Summary                the summary HTML of `store`, once
//                          PluginGetConfigInfo has loaded the language and the
//                          configuration into it; a plug-in without one
//                          (PluginOptions::hasSummary false) gives none and
//                          loads nothing.
//
// Each such plug-in adds its page (NewPage, usually a CFormPage of
// form_page.h over `store`) and its apply.
#include <string>

#include "config_store.h"
#include "page_plugin.h"
#include "plugin_language.h"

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

    const wchar_t* DetectConfig() override {
        if (can_detect == 0) return CPagePlugin::DetectConfig();
        if (!DetectCurrentSettings(store)) return SetDetectResult(L"", L"", L"");
        std::wstring xml;
        BuildConfigXml(xml);
        return SetDetectResult(L"", L"", std::move(xml));
    }

    const wchar_t* GetConfigInfo(DWORD languageId, HMODULE module, const wchar_t* xml) override {
        if (!Options().hasSummary) return CPagePlugin::GetConfigInfo(languageId, module, xml);
        InitLanguage(module, languageId);
        if (!LoadSettings(xml)) return nullptr;
        return SetInfoHtml(Summary());
    }

protected:
    explicit CConfigStorePlugin(const PluginIdentity& identity, const PluginOptions& options = {})
        : CPagePlugin(identity, options) {}
    // The page goes before the store it shows.
    ~CConfigStorePlugin() { CPagePlugin::DestroyConfigWindow(); }

    // Fills the settings with the system's current state (their earlier
    // values gone); false when it cannot be read.
    virtual bool DetectCurrentSettings(CConfigStore&) { return false; }
    // The summary of `store`, its texts in the plug-in's language.
    virtual std::wstring Summary() { return {}; }

    CConfigStore store;
};

}  // namespace vx
