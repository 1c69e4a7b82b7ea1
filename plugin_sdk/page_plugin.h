#pragma once
// CPagePlugin: the page slots of a plug-in with one configuration page. The
// plug-in supplies NewPage(); this class creates the page as a child of the
// host's window, fills it, reads it back and closes it:
//
//   PluginCreateConfigWindow  closes an open page, loads the language, creates
//                             NewPage()'s dialog as a child of the host's window,
//                             then SetConfig of the text; the page's window
//                             (null when it could not be created)
//   PluginSetConfig           LoadSettings; 0 gives 0; while the page is open
//                             ExchangeSettings(0) shows the settings
//   PluginSaveConfig          ExchangeSettings(1) while the page is open, else 0
//   DestroyConfigWindow       destroys the page's window when it still exists
//                             and deletes the page; always 1
//
// The host may destroy its own window, and the page's with it, before it
// closes the page: a page whose window is gone counts as no page. At unload
// the derived class's destructor closes the page before its settings go (see
// CConfigStorePlugin, CListPlugin). The page belongs to the thread that
// created it: the host closes it (or unloads the library) on that thread; a
// page that another thread closes is left to its own thread, since only that
// thread can destroy it.
#include <memory>

#include "config_page.h"
#include "plugin_base.h"

namespace vx {

// What SetConfig answers while the page is open: the page's exchange result,
// or 1 whatever the exchange answers.
enum class SetConfigAnswer { kExchangeResult, kAlwaysOne };

// The switches a plug-in may set on the kit's behaviour, given beside its
// PluginIdentity to the base's constructor (most plug-ins give none and take
// these defaults). Each says which base reads it.
struct PluginOptions {
    // Every page plug-in: what SetConfig answers while the page is open (the
    // list pages' exchange answers 1 whatever it shows).
    SetConfigAnswer setConfigAnswer = SetConfigAnswer::kExchangeResult;
    // CListPlugin: the open page's rows (their check boxes) reach the records
    // before BuildConfigXml writes them, for a page whose rows are edited in
    // place rather than through the record dialog.
    bool savePageBeforeWrite = false;
    // CConfigStorePlugin: GetConfigInfo gives the Summary() of the
    // configuration; false gives no summary and loads nothing.
    bool hasSummary = true;
};

class CPagePlugin : public CPlugin {
public:
    HWND CreateConfigWindow(HWND parent, DWORD languageId, const wchar_t* xml, HMODULE module) override;
    int SetConfig(const wchar_t* xml) override;
    int SaveConfig() override;
    int DestroyConfigWindow() override;

protected:
    CPagePlugin(const PluginIdentity& identity, const PluginOptions& options)
        : CPlugin(identity), options_(options) {}
    ~CPagePlugin();

    // A new page object over this plug-in's settings; its window is not yet
    // made. Null for a plug-in without a page (then no window is created).
    virtual std::unique_ptr<CConfigPage> NewPage() { return nullptr; }

    // The open page, when its window exists; else null.
    CConfigPage* OpenPage() const;

    const PluginOptions& Options() const { return options_; }

private:
    const PluginOptions options_;
    std::unique_ptr<CConfigPage> page;
};

}  // namespace vx
