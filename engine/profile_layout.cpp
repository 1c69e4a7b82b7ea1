/*
 * Writes the grouping and display order that the list window shows back into a CProfileList.
 * ApplyListLayout sets each listed profile's group, then rebuilds the profiles with ids 0..n-1 in
 * display order. MovedProfiles narrows a membership map to the profiles whose displayed group
 * differs, using ShownGroupOf's rule for ungrouped profiles. SaveListLayout captures the moved and
 * shown rows as full records, lets SaveChanges merge the file, finds each row again in the merged
 * store through ChosenProfileIndex, and applies the layout under the merged ids.
 * FindLastAppliedProfile picks the profile with the latest applied time.
 */
#include "profile_layout.h"

#include <windows.h>
#include <oleauto.h>

#include <set>
#include <utility>
#include <vector>

#include "chosen_profile.h"
#include "profile_list.h"

namespace vx {

void ApplyListLayout(CProfileList& profiles, const std::map<int32_t, int32_t>& membership,
                     const std::map<int32_t, int32_t>& order) {
    // Membership ids missing from the store are skipped; groups are set before the reorder, so the
    // copies gathered below already carry their new group.
    for (const auto& [profileId, groupId] : membership) {
        PROFILE_PARAMS profile;
        if (!profiles.GetProfile(profileId, profile)) continue;
        profile.group_id = groupId;
        profiles.SetProfile(profileId, profile);
    }
    std::vector<PROFILE_PARAMS> arranged;
    std::set<int32_t> shown;
    for (const auto& [position, profileId] : order) {
        PROFILE_PARAMS profile;
        // A profile listed at two positions is placed only at the lower one, since the order map
        // runs by ascending position; ids missing from the store are skipped.
        if (!profiles.GetProfile(profileId, profile) || !shown.insert(profileId).second) continue;
        arranged.push_back(profile);
    }
    // Profiles not shown follow in ascending old id order.
    for (auto it = profiles.ProfilesBegin(); it != profiles.ProfilesEnd(); ++it)
        if (!shown.count(it->first)) arranged.push_back(it->second);
    // Only profiles are cleared; groups stay. With store ids 2, 5, 7 and order {0:5, 1:2}, profile
    // 5 becomes 0, 2 becomes 1 and 7 becomes 2.
    profiles.ClearProfiles();
    int32_t id = 0;
    for (PROFILE_PARAMS& profile : arranged) {
        profile.id = id++;
        profiles.AddProfile(profile);
    }
}

int32_t ShownGroupOf(const CProfileList& profiles, const PROFILE_PARAMS& profile) {
    // The first group is the lowest group id, as the map begins there; with no groups at all, -1
    // is returned unchanged.
    if (profile.group_id == -1 && profiles.GroupsBegin() != profiles.GroupsEnd()) return profiles.GroupsBegin()->first;
    return profile.group_id;
}

std::map<int32_t, int32_t> MovedProfiles(const CProfileList& profiles, const std::map<int32_t, int32_t>& membership) {
    std::map<int32_t, int32_t> moved;
    for (const auto& [profileId, groupId] : membership) {
        PROFILE_PARAMS profile;
        // Comparing the shown group means an ungrouped profile listed under the first group is not
        // counted as moved, so its group_id stays -1.
        if (profiles.GetProfile(profileId, profile) && ShownGroupOf(profiles, profile) != groupId)
            moved.emplace(profileId, groupId);
    }
    return moved;
}

int SaveListLayout(CProfileList& profiles, const std::map<int32_t, int32_t>& membership,
                   const std::map<int32_t, int32_t>& order) {
    // The rows as the store holds them now, under the ids the list shows:
    // found again once the store holds the file, whose ids another program
    // may have changed meanwhile.
    std::vector<std::pair<PROFILE_PARAMS, int32_t>> moved;
    // Whole records are kept rather than ids, because the merge inside SaveChanges may renumber
    // profiles.
    for (const auto& [profileId, groupId] : MovedProfiles(profiles, membership)) {
        PROFILE_PARAMS profile;
        if (profiles.GetProfile(profileId, profile)) moved.emplace_back(profile, groupId);
    }
    std::vector<std::pair<int32_t, PROFILE_PARAMS>> shown;
    for (const auto& [position, profileId] : order) {
        PROFILE_PARAMS profile;
        if (profiles.GetProfile(profileId, profile)) shown.emplace_back(position, profile);
    }
    return profiles.SaveChanges([&](CProfileList& merged) {
        std::map<int32_t, int32_t> movedNow, orderNow;
        {
            // The index lives only in this block, which ends before ApplyListLayout clears and
            // refills merged; rows it cannot find are dropped here and then follow the shown ones
            // as unshown profiles.
            const ChosenProfileIndex index(merged);
            for (const auto& [profile, groupId] : moved)
                if (const PROFILE_PARAMS* now = index.Find(profile)) movedNow[now->id] = groupId;
            for (const auto& [position, profile] : shown)
                if (const PROFILE_PARAMS* now = index.Find(profile)) orderNow[position] = now->id;
        }
        // SaveChanges returns Save's result after this callback runs, so 1 means written.
        ApplyListLayout(merged, movedNow, orderNow);
    });
}

int32_t FindLastAppliedProfile(const CProfileList& profiles) {
    int32_t found = -1;
    // A converted date must exceed 0 to count; with the strict comparison, a tie keeps the lower
    // id, which the map visits first.
    double latest = 0;
    for (auto it = profiles.ProfilesBegin(); it != profiles.ProfilesEnd(); ++it) {
        SYSTEMTIME applied = it->second.applied;
        double date = 0;
        // Never applied: year 0, which the conversion would take for 2000.
        if (applied.wYear == 0 || !SystemTimeToVariantTime(&applied, &date)) continue;
        if (date > latest) {
            latest = date;
            found = it->first;
        }
    }
    return found;
}

}  // namespace vx
