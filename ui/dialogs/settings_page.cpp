/*
 * Routes a page's messages: IDOK becomes a save through ExchangeSettings answered with 1 or 0,
 * other commands and notifications go to the page's hooks, and the rest go to resizing, then
 * reflection.
 */
#include "dialogs/settings_page.h"

#include "wtl/reflection.h"

namespace vx {

bool CSettingsPage::ProcessWindowMessage(win::Message& m) {
    switch (m.id) {
    case WM_INITDIALOG: return m.Handled(OnInitDialog());
    case WM_COMMAND:
        if (m.CommandId() == IDOK) return m.Handled(ExchangeSettings(true) ? 1 : 0);
        if (OnCommand(m)) return true;
        break;
    case WM_NOTIFY:
        if (OnNotify(m)) return true;
        break;
    }
    if (resize_.ProcessWindowMessage(m)) return true;
    return win::ReflectNotifications(m);
}

}  // namespace vx
