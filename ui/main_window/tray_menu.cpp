#include "main_window/tray_menu.h"

#include <iterator>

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
    size_t position = 0;
    for (auto it = profiles.ProfilesBegin(); it != profiles.ProfilesEnd(); ++it, ++position)
        if (const std::optional<UINT> command = TrayCommandOf(it->first, position))
            list.AppendItem(*command, it->second.name);
    return menu;
}

std::optional<UINT> TrayCommandOf(int32_t id, size_t position) {
    if (id >= 0 && static_cast<uint32_t>(id) <= kLastTrayCommand - kTrayCommandBase)
        return kTrayCommandBase + static_cast<UINT>(id);
    if (position > kLastTrayPositionCommand - kTrayPositionCommandBase) return std::nullopt;
    return kTrayPositionCommandBase + static_cast<UINT>(position);
}

std::optional<int32_t> TrayProfileOf(UINT command, const CProfileList& profiles) {
    if (command >= kTrayCommandBase && command <= kLastTrayCommand) return static_cast<int32_t>(command - kTrayCommandBase);
    if (command < kTrayPositionCommandBase || command > kLastTrayPositionCommand) return std::nullopt;
    size_t position = command - kTrayPositionCommandBase;
    if (position >= profiles.GetProfileCount()) return std::nullopt;
    auto it = profiles.ProfilesBegin();
    std::advance(it, position);
    // Only an item whose id gives no command of its own carries its position.
    if (TrayCommandOf(it->first, position) != command) return std::nullopt;
    return it->first;
}

}  // namespace vx
