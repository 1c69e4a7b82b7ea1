#pragma once
// A modal dialog that shows one HTML page (the about box, the current
// configuration) and ends with OK or Cancel.
#include "html_windows/html_control.h"
#include "wtl/dialog_impl.h"

namespace vx {

class CHTMLPageDlg : public win::DialogImpl {
public:
    using win::DialogImpl::DialogImpl;

    CHTMLControl& Page() { return page_; }
    bool ProcessWindowMessage(win::Message& m) override;

protected:
    virtual bool OnInitDialog() = 0;

    CHTMLControl page_;
};

}  // namespace vx
