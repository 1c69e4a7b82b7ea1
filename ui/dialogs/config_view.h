#pragma once
// The current-configuration view: every enabled plug-in's summary of the
// computer's current settings, in collapsible sections by category.
#include <string>

#include "html/html_control.h"
#include "wtl/dialog_impl.h"

namespace vx {

class CLanguageTable;
class CPluginManager;
class CProgressDlg;

// The sections of the page as UTF-8 HTML: each enabled plug-in is detected and
// its summary placed under its category (the five page categories, then
// "other"), by configuration order, equal orders in pid order. A plug-in whose
// detect fails is listed as such; one that detects or summarises nothing is left out.
std::string BuildConfigurationSections(CPluginManager& host, const CLanguageTable& language);

class CConfigViewDlg : public win::DialogImpl {
public:
    CConfigViewDlg(CPluginManager& host, const CLanguageTable& language, CProgressDlg& progress);

    CHTMLControl& View() { return view_; }
    bool ProcessWindowMessage(win::Message& m) override;

private:
    bool OnInitDialog();
    void BuildView();

    CPluginManager& host_;
    const CLanguageTable& language_;
    CProgressDlg& progress_;
    CHTMLControl view_;
};

}  // namespace vx
