#pragma once
// The about box: the program's name, version and where to reach its maker, as
// an HTML page from the program's resources.
#include "html/html_control.h"
#include "wtl/dialog_impl.h"

namespace vx {

class CLanguageTable;

class CAboutDlg : public win::DialogImpl {
public:
    explicit CAboutDlg(const CLanguageTable& language);

    CHTMLControl& Page() { return page_; }
    bool ProcessWindowMessage(win::Message& m) override;

private:
    bool OnInitDialog();
    void BuildPage();

    const CLanguageTable& language_;
    CHTMLControl page_;
};

}  // namespace vx
