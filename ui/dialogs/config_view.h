#pragma once
// The current-configuration view: every enabled plug-in's summary of the
// computer's current settings, in collapsible sections by category.
#include <string>

#include "dialogs/html_page_dlg.h"

namespace vx {

class CLanguageTable;
class CPluginManager;
class CProgressDlg;

// The sections of the page as UTF-8 HTML: each enabled plug-in is detected and
// its summary placed under its category (the five page categories, then
// "other"), by configuration order, equal orders in pid order. A plug-in whose
// detect fails is listed as such; one that detects or summarises nothing is left out.
std::string BuildConfigurationSections(CPluginManager& host, const CLanguageTable& language);

class CConfigViewDlg : public CHtmlPageDlg {
public:
    CConfigViewDlg(CPluginManager& host, const CLanguageTable& language, CProgressDlg& progress);

private:
    bool OnInitDialog() override;
    void BuildView();

    CPluginManager& host_;
    const CLanguageTable& language_;
    CProgressDlg& progress_;
};

}  // namespace vx
