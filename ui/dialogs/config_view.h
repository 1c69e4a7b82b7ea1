#pragma once
// The current-configuration view: every enabled plug-in's summary of the
// computer's current settings, in collapsible sections by category.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "dialogs/html_page_dlg.h"
#include "engine/apply_turn.h"

namespace vx {

class CLanguageTable;
class CPluginManager;
struct PLUGIN_DESCRIPTOR;

// The sections of the page as UTF-8 HTML: each enabled plug-in is detected and
// its summary placed under its category (the five page categories, then
// "other"), by configuration order, equal orders in pid order. A plug-in whose
// detect fails is listed as such; one that detects or summarises nothing is left out.
std::string BuildConfigurationSections(CPluginManager& host, const CLanguageTable& language);

// The same sections, built one plug-in at a time, so that a window can show
// and answer between two plug-ins.
class ConfigurationSections {
public:
    ConfigurationSections(CPluginManager& host, const CLanguageTable& language);
    // Detects the next plug-in; false once every one has been.
    bool DetectNext();
    std::string Html() const;

private:
    struct Pending {
        PLUGIN_DESCRIPTOR* plugin;
        size_t category;
    };
    // One plug-in's block, keyed by its configuration order (one more for each equal order before it).
    using Blocks = std::map<uint64_t, std::string>;

    CPluginManager& host_;
    const CLanguageTable& language_;
    std::vector<Pending> pending_;  // category by category, each in pid order
    size_t next_ = 0;
    std::vector<Blocks> blocks_;  // one per category
};

// Shows at once, with a line saying that the settings are being detected,
// and fills its page when every plug-in has been detected. Meanwhile no
// apply starts (the dialog holds the apply turn), and the dialog may be closed.
class CConfigViewDlg : public CHTMLPageDlg {
public:
    CConfigViewDlg(CPluginManager& host, const CLanguageTable& language);

    // Whether the page shows the detected settings.
    bool Filled() const { return !sections_; }
    bool ProcessWindowMessage(win::Message& m) override;

private:
    bool OnInitDialog() override;
    void DetectNext();

    CPluginManager& host_;
    const CLanguageTable& language_;
    std::unique_ptr<ConfigurationSections> sections_;  // while plug-ins are being detected
    ApplyTurn turn_;
};

}  // namespace vx
