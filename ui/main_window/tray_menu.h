#pragma once
// The notification-area menu: Open (the default), the profiles to apply in a
// submenu, Exit.
#include "wtl/menu.h"

namespace vx {

class CLanguageTable;
class CProfileList;

// The menu resource with its texts and one item per profile in ascending id,
// command kTrayCommandBase + id. The popup to show is its Submenu(0).
win::Menu LoadTrayMenu(const CProfileList& profiles, const CLanguageTable& language);

}  // namespace vx
