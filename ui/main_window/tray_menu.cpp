/*
 * Builds the tray popup and fills its Apply submenus lazily. The constructor copies the store's
 * ids and names and registers the Apply submenu as one range over all of them. FillSubmenu is
 * called for each submenu about to open: it either splits an oversized range into child submenus
 * once or lists the range's profiles. Ids in the own-command span map directly to commands; the
 * rest share a pool of position commands, and ProfileOf maps a chosen command back to its profile
 * id.
 */
#include "main_window/tray_menu.h"

#include <algorithm>

#include "engine/language_table.h"
#include "engine/profile_list.h"
#include "main_window/main_dlg.h"
#include "ui_resources.h"

namespace vx {
namespace {

constexpr size_t kPooledCommands = kLastTrayPositionCommand - kTrayPositionCommandBase + 1;

bool HasOwnCommand(int32_t id) { return id >= 0 && static_cast<uint32_t>(id) <= kLastTrayCommand - kTrayCommandBase; }

// How many profiles each submenu of a range holds: a power of
// kTrayItemsPerMenu, so that the range has at most that many submenus.
size_t PartSize(size_t count) {
    // For 2500 profiles at 1000 per menu the part stays 1000, giving three submenus; for 1,500,000
    // it grows to 1,000,000, giving two, and the larger one splits again.
    size_t part = kTrayItemsPerMenu;
    while (part * kTrayItemsPerMenu < count) part *= kTrayItemsPerMenu;
    return part;
}

// A profile's name as a menu shows it: a menu takes "&" for the mark of the
// item's access key, so each is doubled to show as itself.
std::wstring MenuLabel(const std::wstring& name) {
    std::wstring label;
    label.reserve(name.size());
    for (wchar_t c : name) {
        if (c == L'&') label += L'&';
        label += c;
    }
    return label;
}

}  // namespace

std::optional<int32_t> TrayCommandProfile(UINT command) {
    if (command < kTrayCommandBase || command > kLastTrayCommand) return std::nullopt;
    return static_cast<int32_t>(command - kTrayCommandBase);
}

TrayMenu::TrayMenu(const CProfileList& profiles, const CLanguageTable& language) {
    // Without the resource the menu stays empty and operator bool answers false.
    if (!menu_.Load(IDR_TRAY_MENU)) return;
    win::MenuRef popup = menu_.Submenu(0);
    popup.SetDefaultItem(0);
    popup.SetItemText(0, language.Translate(L"OPEN_WINDOW"));
    popup.SetItemText(2, language.Translate(L"APPLY"));
    popup.SetItemText(4, language.Translate(L"EXIT"));
    profiles_.reserve(profiles.GetProfileCount());
    for (auto it = profiles.ProfilesBegin(); it != profiles.ProfilesEnd(); ++it)
        profiles_.emplace_back(it->first, it->second.name);
    win::MenuRef apply = popup.Submenu(2);
    apply.RemoveItem(0);  // the resource's placeholder
    submenus_[apply.Get()] = Range{0, profiles_.size()};
    FillSubmenu(apply.Get());
}

bool TrayMenu::FillSubmenu(HMENU submenu) {
    const auto found = submenus_.find(submenu);
    if (found == submenus_.end()) return false;
    Range& range = found->second;
    if (range.last - range.first > kTrayItemsPerMenu) {
        if (range.round == 0) FillWithRanges(win::MenuRef(submenu), range);
        // Round 1 marks the split as done, so reopening never appends the child submenus a second
        // time.
        range.round = 1;  // its submenus stay as they are
    } else if (range.round != round_) {
        FillWithProfiles(win::MenuRef(submenu), range);
    }
    return true;
}

void TrayMenu::FillWithRanges(win::MenuRef menu, const Range& range) {
    const size_t part = PartSize(range.last - range.first);
    for (size_t first = range.first; first < range.last; first += part) {
        // The last part is cut at range.last: [0, 2500) in parts of 1000 gives [0, 1000), [1000,
        // 2000) and [2000, 2500).
        const size_t last = std::min(first + part, range.last);
        const win::MenuRef submenu =
            menu.AppendSubmenu(MenuLabel(profiles_[first].second) + L" \x2013 " + MenuLabel(profiles_[last - 1].second));
        if (submenu) submenus_[submenu.Get()] = Range{first, last};
    }
}

void TrayMenu::FillWithProfiles(win::MenuRef menu, Range& range) {
    // Items are removed from the end so the remaining positions stay valid.
    for (int position = menu.ItemCount() - 1; position >= 0; --position) menu.RemoveItem(position);  // an earlier round's
    size_t pooledNeeded = 0;
    for (size_t place = range.first; place < range.last; ++place)
        if (!HasOwnCommand(profiles_[place].first)) ++pooledNeeded;
    // When this list would overflow the pool, a new round starts. Every list filled earlier now
    // has pooled commands that are given out again, so each is rebuilt on its next opening.
    if (pooled_.size() + pooledNeeded > kPooledCommands) {
        ++round_;
        pooled_.clear();
    }
    range.round = round_;
    for (size_t place = range.first; place < range.last; ++place)
        menu.AppendItem(CommandFor(place), MenuLabel(profiles_[place].second));
}

UINT TrayMenu::CommandFor(size_t place) {
    const int32_t id = profiles_[place].first;
    if (HasOwnCommand(id)) return kTrayCommandBase + static_cast<UINT>(id);
    pooled_.push_back(id);
    // With three commands already pooled, this profile gets kTrayPositionCommandBase + 3.
    return kTrayPositionCommandBase + static_cast<UINT>(pooled_.size() - 1);
}

std::optional<int32_t> TrayMenu::ProfileOf(UINT command) const {
    if (const std::optional<int32_t> own = TrayCommandProfile(command)) return own;
    if (command < kTrayPositionCommandBase || command - kTrayPositionCommandBase >= pooled_.size()) return std::nullopt;
    return pooled_[command - kTrayPositionCommandBase];
}

}  // namespace vx
