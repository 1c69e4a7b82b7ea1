#pragma once
// The modal dialog a page opens to edit one record (a route, a share, a
// registry entry...): it opens centred over its owner with Tab reaching into
// its child controls, and closes with IDOK once OnOk has taken the controls
// into the record, or with IDCANCEL.
//
//   class CRouteDlg : public vx::CRecordDialog {
//   public:
//       explicit CRouteDlg(ROUTE& route) : CRecordDialog(IDD_ROUTE), route_(route) {}
//   protected:
//       bool OnInitDialog() override;  // fills the controls
//       bool OnOk() override;          // false keeps the dialog open
//   };
#include <windows.h>

#include "wtl/dialog_impl.h"

namespace vx {

class CRecordDialog : public vx::win::DialogImpl {
public:
    using DialogImpl::DialogImpl;

    bool ProcessWindowMessage(vx::win::Message& m) override;

protected:
    // Fills the controls from the record. False when it has put the focus
    // somewhere itself; true lets the dialog manager focus the first control.
    virtual bool OnInitDialog() = 0;
    // Takes the controls into the record; false, and the dialog stays open,
    // when they cannot be taken.
    virtual bool OnOk() = 0;
    // The dialog's other messages (its own buttons, its lists' notifications);
    // true when handled.
    virtual bool OnMessage(vx::win::Message&) { return false; }
};

}  // namespace vx
