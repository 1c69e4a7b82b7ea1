/*
 * Tracks what each row of the profile list shows, so that a change of the store becomes a few row
 * edits. Built records, per profile id, a fingerprint, the shown group and the number of the last
 * Follow that saw it, plus each group's greatest id. Follow compares the store with these records
 * and sorts the ids into removed, retitled and added. It then decides whether rebuilding is needed
 * or cheaper and brings the records up to date either way. Follow relies on Built having described
 * the list as shown.
 */
#include "main_window/list_rows.h"

#include <algorithm>
#include <string_view>

#include "engine/profile_layout.h"
#include "engine/profile_list.h"
#include "main_window/fnv_hash.h"

namespace vx {
namespace {

// Rows changed beyond this share of the list are shown by building it anew.
constexpr size_t kRebuildShare = 8;
// Both limits must be passed to rebuild for count alone: more than 64 touched rows and more than
// an eighth of the store.
constexpr size_t kFewRows = 64;

}  // namespace

// The hashed group is the one ShownGroupOf gives, so a changed fingerprint may mean a move. Follow
// tells a move from a retitle by comparing the stored group.
uint64_t ListRows::Fingerprint(const CProfileList& profiles, const PROFILE_PARAMS& profile) {
    FnvHash hash;
    const int32_t group = ShownGroupOf(profiles, profile);
    hash.Add(&group, sizeof group);
    hash.Add(profile.name);
    hash.Add(profile.description);
    hash.Add(profile.icon);
    hash.Add(&profile.hotkey_key, sizeof profile.hotkey_key);
    hash.Add(&profile.hotkey_mod, sizeof profile.hotkey_mod);
    return hash.Value();
}

std::vector<std::pair<int32_t, std::wstring>> ListRows::Groups(const CProfileList& profiles) {
    std::vector<std::pair<int32_t, std::wstring>> groups;
    // Id and name pairs in store order; Follow compares them whole, so a group added, removed,
    // renamed or reordered forces a rebuild.
    for (auto it = profiles.GroupsBegin(); it != profiles.GroupsEnd(); ++it) groups.emplace_back(it->first, it->second.name);
    return groups;
}

void ListRows::Built(const CProfileList& profiles) {
    rows_.clear();
    lastInGroup_.clear();
    rows_.reserve(profiles.GetProfileCount());
    for (auto it = profiles.ProfilesBegin(); it != profiles.ProfilesEnd(); ++it) {
        const int32_t group = ShownGroupOf(profiles, it->second);
        // The row is stamped with the current follows_, so rows rebuilt inside Follow count as
        // seen by that Follow.
        rows_[it->first] = {Fingerprint(profiles, it->second), group, follows_};
        lastInGroup_[group] = it->first;  // ascending ids: the last one stays
    }
    groups_ = Groups(profiles);
}

ListChanges ListRows::Follow(const CProfileList& profiles) {
    ListChanges changes;
    // Each Follow takes a new number; any row not stamped with it after the scan lost its profile.
    ++follows_;
    if (Groups(profiles) != groups_) {
        changes.rebuild = true;
    } else {
        size_t kept = 0;
        for (auto it = profiles.ProfilesBegin(); it != profiles.ProfilesEnd(); ++it) {
            const auto row = rows_.find(it->first);
            const uint64_t fingerprint = Fingerprint(profiles, it->second);
            if (row == rows_.end()) {
                changes.added.push_back(it->first);
                continue;
            }
            ++kept;
            row->second.seen = follows_;
            if (row->second.fingerprint == fingerprint) continue;
            if (row->second.group == ShownGroupOf(profiles, it->second)) changes.retitled.push_back(it->first);
            else changes.added.push_back(it->first);
        }
        // When every recorded row was found, kept equals rows_.size() and the scan for removed
        // rows is skipped.
        if (kept < rows_.size())
            for (const auto& [id, row] : rows_)
                if (row.seen != follows_) changes.removed.push_back(id);
        // A row added in the middle of its group: where the list would have
        // it is where building it anew puts it.
        for (int32_t id : changes.added) {
            PROFILE_PARAMS profile;
            profiles.GetProfile(id, profile);
            const auto last = lastInGroup_.find(ShownGroupOf(profiles, profile));
            // Added rows go at the end of their group, so a group already showing a greater id
            // would put the new row out of ascending order. For example, with 3 and 9 shown,
            // adding 5 forces a rebuild.
            if (last != lastInGroup_.end() && last->second > id) changes.rebuild = true;
        }
        const size_t touched = changes.removed.size() + changes.retitled.size() + changes.added.size();
        // Example: with 10,000 profiles, 100 touched rows exceed 64 but not 1,250, so no rebuild;
        // 2,000 touched rows rebuild.
        if (touched > kFewRows && touched > profiles.GetProfileCount() / kRebuildShare) changes.rebuild = true;
    }
    if (changes.rebuild) {
        Built(profiles);
        return changes;
    }
    for (int32_t id : changes.removed) rows_.erase(id);
    for (int32_t id : changes.retitled) {
        PROFILE_PARAMS profile;
        profiles.GetProfile(id, profile);
        rows_[id].fingerprint = Fingerprint(profiles, profile);
    }
    for (int32_t id : changes.added) {
        PROFILE_PARAMS profile;
        profiles.GetProfile(id, profile);
        const int32_t group = ShownGroupOf(profiles, profile);
        rows_[id] = {Fingerprint(profiles, profile), group, follows_};
        // try_emplace records the id for a group that had none; max keeps the greatest id shown in
        // it.
        int32_t& last = lastInGroup_.try_emplace(group, id).first->second;
        last = std::max(last, id);
    }
    return changes;
}

}  // namespace vx
