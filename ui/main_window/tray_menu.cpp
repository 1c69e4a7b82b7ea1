#include "main_window/tray_menu.h"

#include "engine/language_table.h"
#include "main_window/main_dlg.h"
#include "engine/profile_list.h"
#include "ui_resources.h"

namespace vx {

win::Menu LoadTrayMenu(const CProfileList& profiles, const CLanguageTable& language) {
    win::Menu menu;
    if (!menu.Load(IDR_TRAY_MENU)) return menu;
    win::MenuRef popup = menu.Submenu(0);
    popup.SetDefaultItem(0);
    popup.SetItemText(0, language.Translate(L"OPEN_WINDOW"));
    popup.SetItemText(2, language.Translate(L"APPLY"));
    popup.SetItemText(4, language.Translate(L"EXIT"));
    win::MenuRef list = popup.Submenu(2);
    list.RemoveItem(0);  // the resource's placeholder
    for (auto it = profiles.ProfilesBegin(); it != profiles.ProfilesEnd(); ++it)
        list.AppendItem(kTrayCommandBase + static_cast<UINT>(it->first), it->second.name);
    return menu;
}

}  // namespace vx
