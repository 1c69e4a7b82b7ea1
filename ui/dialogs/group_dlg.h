#pragma once
// The modal dialog that asks for a group's name. An empty name is refused
// with a message and the dialog stays open.
#include <string>

#include "wtl/dialog_impl.h"

namespace vx {

class CLanguageTable;

class CGroupDlg : public win::DialogImpl {
public:
    explicit CGroupDlg(const CLanguageTable& language);

    // Set before the dialog runs, read after OK.
    std::wstring name;

    bool ProcessWindowMessage(win::Message& m) override;

private:
    bool OnInitDialog();
    void OnSave();

    const CLanguageTable& language_;
};

}  // namespace vx
