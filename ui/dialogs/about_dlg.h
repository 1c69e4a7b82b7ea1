#pragma once
// The about box: the program's name, version and where to reach its maker, as
// an HTML page from the program's resources.
#include "dialogs/html_page_dlg.h"

namespace vx {

class CLanguageTable;

class CAboutDlg : public CHTMLPageDlg {
public:
    explicit CAboutDlg(const CLanguageTable& language);

private:
    bool OnInitDialog() override;
    void BuildPage();

    const CLanguageTable& language_;
};

}  // namespace vx
