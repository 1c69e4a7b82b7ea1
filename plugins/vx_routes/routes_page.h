#pragma once
// The routes plug-in's configuration page: the framework's list page
// (list_page.h) with one row per route (destination, mask, gateway, metric),
// the row's check box telling whether the route is added; and CRouteDlg, the
// dialog that edits one route.
#include <windows.h>

#include "plugin_sdk/list_page.h"
#include "plugin_sdk/record_dialog.h"
#include "routes_settings.h"

namespace vx {

// Edits one route's addresses, metric and persistence; its enabled flag is
// left as it is. OK reads the controls in order and, at the first one that
// does not hold a whole address or an unsigned number, beeps, puts the focus
// there and stays open.
class CRouteDlg : public CRecordDialog {
public:
    explicit CRouteDlg(ROUTE& route);

protected:
    bool OnInitDialog() override;
    // False, with the focus on the control that cannot be read.
    bool OnOk() override;

private:
    void TranslateTexts();

    ROUTE& route_;
};

class CPluginConfigPage : public CListPage<ROUTE> {
public:
    explicit CPluginConfigPage(CSettingsArray<ROUTE>& routes) : CListPage(routes, L"ROUTES") {}

protected:
    void AddColumns(vx::win::ListView list) override;
    void ShowRecord(int row, const ROUTE& route) override;
    bool EditRecord(HWND owner, ROUTE& route) override;
    void ReadRow(int row, ROUTE& route) override;
};

}  // namespace vx
