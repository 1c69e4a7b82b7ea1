#pragma once
// The notification-area menu: Open (the default), the profiles to apply in a
// submenu, Exit.
//
// A store of up to kTrayItemsPerMenu profiles is listed whole in the Apply
// submenu, one item per profile in ascending id. A larger one is split into
// submenus of consecutive profiles, named by their first and last profile,
// again and again until no submenu holds more than kTrayItemsPerMenu entries;
// each is filled the first time it opens, so the menu opens in a time that
// grows with what it shows, and every profile has its item.
#include <windows.h>

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "wtl/menu.h"

namespace vx {

class CLanguageTable;
class CProfileList;

constexpr size_t kTrayItemsPerMenu = 1000;

// The profile whose item carries kTrayCommandBase + its id (the ids 0 to
// kLastTrayCommand - kTrayCommandBase); nullopt for any other command.
std::optional<int32_t> TrayCommandProfile(UINT command);

class TrayMenu {
public:
    // The menu resource with its texts and the profiles as the store holds them now.
    TrayMenu(const CProfileList& profiles, const CLanguageTable& language);
    TrayMenu(const TrayMenu&) = delete;
    TrayMenu& operator=(const TrayMenu&) = delete;

    explicit operator bool() const { return static_cast<bool>(menu_); }
    // The popup to show.
    win::MenuRef Popup() const { return menu_.Submenu(0); }
    // A submenu of this menu about to open (WM_INITMENUPOPUP) gets its items;
    // false for a menu that is not part of this one.
    bool FillSubmenu(HMENU submenu);
    // The id of the profile whose item carries the command; nullopt for any other command.
    std::optional<int32_t> ProfileOf(UINT command) const;

private:
    // Consecutive profiles, by their place in ascending id: [first, last).
    struct Range {
        size_t first = 0;
        size_t last = 0;
        // The round of the commands its profiles' items carry; for a submenu
        // of submenus, 1 once it holds them. 0 while it is empty.
        unsigned round = 0;
    };

    void FillWithRanges(win::MenuRef menu, const Range& range);
    void FillWithProfiles(win::MenuRef menu, Range& range);
    UINT CommandFor(size_t place);

    win::Menu menu_;
    std::vector<std::pair<int32_t, std::wstring>> profiles_;  // id and name, in ascending id
    std::map<HMENU, Range> submenus_;
    // Profiles whose id gives no command of its own take a command from
    // kTrayPositionCommandBase on, in the order their items are made. When
    // they run out, a new round starts from the first again; a submenu
    // filled in an earlier round is filled again before it shows.
    std::vector<int32_t> pooled_;  // the profile of each command given in this round
    unsigned round_ = 1;
};

}  // namespace vx
