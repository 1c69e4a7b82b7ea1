/*
 * Merges profile and group records three ways: base is the records as the file last held them,
 * mine is this store, theirs is the file now. MergeRecord starts from theirs and takes each field
 * mine changed against base. FollowRenumbering, run first, rewrites base and mine onto the file's
 * ids when another program renumbered profiles, matching by name through ChosenAmong, and gives
 * ids nobody uses to profiles whose id another took. SameRecord compares every field, the id
 * included.
 */
#include "profile_merge.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <initializer_list>
#include <set>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "chosen_profile.h"

namespace vx {
namespace {

// Compares the raw bytes of all eight WORD fields, so any difference, milliseconds included,
// counts as a change.
bool SameTime(const SYSTEMTIME& a, const SYSTEMTIME& b) { return std::memcmp(&a, &b, sizeof a) == 0; }

// Takes the field from mine where this store changed it.
template <class Record, class Field>
void TakeChanged(const Record& base, const Record& mine, Record& merged, Field Record::*field) {
    // Needs only operator== on the field; when both sides changed a field, mine wins.
    if (!(mine.*field == base.*field)) merged.*field = mine.*field;
}

}  // namespace

PROFILE_PARAMS MergeRecord(const PROFILE_PARAMS& base, const PROFILE_PARAMS& mine, const PROFILE_PARAMS& theirs) {
    PROFILE_PARAMS merged = theirs;
    // The id comes from mine, because the merged map is keyed by mine's ids.
    merged.id = mine.id;
    TakeChanged(base, mine, merged, &PROFILE_PARAMS::group_id);
    TakeChanged(base, mine, merged, &PROFILE_PARAMS::name);
    TakeChanged(base, mine, merged, &PROFILE_PARAMS::description);
    TakeChanged(base, mine, merged, &PROFILE_PARAMS::icon);
    // Key and modifiers are one hot key.
    if (mine.hotkey_key != base.hotkey_key || mine.hotkey_mod != base.hotkey_mod) {
        merged.hotkey_key = mine.hotkey_key;
        merged.hotkey_mod = mine.hotkey_mod;
    }
    TakeChanged(base, mine, merged, &PROFILE_PARAMS::plugins);
    if (!SameTime(mine.applied, base.applied)) merged.applied = mine.applied;
    TakeChanged(base, mine, merged, &PROFILE_PARAMS::hits);
    TakeChanged(base, mine, merged, &PROFILE_PARAMS::kept_xml);
    return merged;
}

GROUP_PARAMS MergeRecord(const GROUP_PARAMS& base, const GROUP_PARAMS& mine, const GROUP_PARAMS& theirs) {
    GROUP_PARAMS merged = theirs;
    merged.id = mine.id;
    TakeChanged(base, mine, merged, &GROUP_PARAMS::name);
    TakeChanged(base, mine, merged, &GROUP_PARAMS::kept_xml);
    return merged;
}

void FollowRenumbering(std::map<int32_t, PROFILE_PARAMS>& base, std::map<int32_t, PROFILE_PARAMS>& mine,
                       const std::map<int32_t, PROFILE_PARAMS>& theirs) {
    // base id -> the file's id of that profile; first those the file keeps
    // under their own id (nearly always all of them), then the others.
    std::map<int32_t, int32_t> moves;
    std::set<int32_t> taken;
    std::vector<const PROFILE_PARAMS*> others;
    for (const auto& [id, record] : base) {
        const auto now = theirs.find(id);
        // First pass: base profiles that the file still holds as the same profile under the same
        // id claim that id.
        if (now != theirs.end() && SameChosenProfile(now->second, record)) taken.insert(id);
        else others.push_back(&record);
    }
    // Every profile kept its id, so both maps stay untouched.
    if (others.empty()) return;
    std::unordered_map<std::wstring_view, std::vector<const PROFILE_PARAMS*>> byName;
    for (const auto& [id, record] : theirs)
        if (!taken.count(id)) byName[record.name].push_back(&record);
    bool renumbered = false;
    for (const PROFILE_PARAMS* record : others) {
        const auto named = byName.find(record->name);
        const PROFILE_PARAMS* now = named == byName.end() ? nullptr : ChosenAmong(named->second, *record);
        // Skipped when no candidate matches or the match's id is already claimed; such records are
        // handled by the next loop.
        if (!now || !taken.insert(now->id).second) continue;
        moves[record->id] = now->id;
        // Only a match under a different id counts as renumbering.
        renumbered = renumbered || now->id != record->id;
    }
    // Not found: renamed or edited under its id (its name or its settings
    // kept), or gone; another profile the file holds under its id is not it.
    std::vector<const PROFILE_PARAMS*> lost;
    for (const PROFILE_PARAMS* record : others) {
        if (moves.count(record->id)) continue;
        const auto now = theirs.find(record->id);
        // Lost when the id is gone from the file or another record has claimed it.
        if (now == theirs.end() || taken.count(record->id)) {
            lost.push_back(record);
        } else if (now->second.name == record->name || SameSettings(now->second, *record)) {
            taken.insert(record->id);
        } else {
            lost.push_back(record);
            // A different profile now holds this id, so this one needs a new id.
            renumbered = true;
        }
    }
    // Without renumbering, nothing is rewritten, even if some matches were found.
    if (!renumbered) return;
    // Ids none of the maps uses, for the profiles whose id another took.
    int64_t fresh = 0;
    using ProfileMap = std::map<int32_t, PROFILE_PARAMS>;
    for (const ProfileMap* map : std::initializer_list<const ProfileMap*>{&base, &mine, &theirs})
        if (!map->empty()) fresh = std::max<int64_t>(fresh, int64_t{map->rbegin()->first} + 1);
    const auto used = [&](int64_t id) {
        const auto key = static_cast<int32_t>(id);
        return base.count(key) || mine.count(key) || theirs.count(key) || taken.count(key);
    };
    const auto freshId = [&] {
        while (fresh <= INT32_MAX && used(fresh)) ++fresh;
        if (fresh > INT32_MAX)  // the largest id is in use: the lowest free one
            for (fresh = 0; used(fresh); ++fresh) {
            }
        taken.insert(static_cast<int32_t>(fresh));
        return static_cast<int32_t>(fresh++);
    };
    for (const PROFILE_PARAMS* record : lost)
        moves[record->id] = !theirs.count(record->id) && taken.insert(record->id).second ? record->id : freshId();
    std::map<int32_t, PROFILE_PARAMS> movedBase, movedMine;
    // Records are taken by value so that each can be moved into the new map.
    for (auto [id, record] : base) {
        const auto move = moves.find(id);
        record.id = move == moves.end() ? id : move->second;
        movedBase.emplace(record.id, std::move(record));
    }
    std::vector<PROFILE_PARAMS> added;
    for (auto [id, record] : mine) {
        // Records absent from base were added by this store; they are placed last so they yield
        // their ids to the moved ones.
        if (!base.count(id)) {
            added.push_back(std::move(record));
            continue;
        }
        const auto move = moves.find(id);
        record.id = move == moves.end() ? id : move->second;
        movedMine.emplace(record.id, std::move(record));
    }
    for (PROFILE_PARAMS& record : added) {
        // An added record keeps its id unless it is claimed, in which case it gets a fresh one.
        if (!taken.insert(record.id).second) record.id = freshId();
        movedMine.emplace(record.id, std::move(record));
    }
    base = std::move(movedBase);
    mine = std::move(movedMine);
}

bool SameRecord(const PROFILE_PARAMS& a, const PROFILE_PARAMS& b) {
    // Unlike MergeRecord's per-field checks, this compares the ids too.
    return a.id == b.id && a.group_id == b.group_id && a.name == b.name && a.description == b.description &&
           a.icon == b.icon && a.hotkey_key == b.hotkey_key && a.hotkey_mod == b.hotkey_mod && a.plugins == b.plugins &&
           SameTime(a.applied, b.applied) && a.hits == b.hits && a.kept_xml == b.kept_xml;
}

bool SameRecord(const GROUP_PARAMS& a, const GROUP_PARAMS& b) {
    return a.id == b.id && a.name == b.name && a.kept_xml == b.kept_xml;
}

}  // namespace vx
