#pragma once
// The notification-area menu: Open (the default), the profiles to apply in a
// submenu, Exit.
#include <windows.h>

#include <cstdint>
#include <optional>

#include "wtl/menu.h"

namespace vx {

class CLanguageTable;
class CProfileList;

// The menu resource with its texts and one item per profile in ascending id,
// command TrayCommandOf(id, position). The popup to show is its Submenu(0).
win::Menu LoadTrayMenu(const CProfileList& profiles, const CLanguageTable& language);

// The command of a profile's tray item: kTrayCommandBase + its id, or, for an
// id that gives no command there, kTrayPositionCommandBase + the item's
// position in the menu; nullopt past the last position command.
std::optional<UINT> TrayCommandOf(int32_t id, size_t position);
// The id of the profile whose tray item carries this command, as the menu
// was built from the store; nullopt for any other command.
std::optional<int32_t> TrayProfileOf(UINT command, const CProfileList& profiles);

}  // namespace vx
