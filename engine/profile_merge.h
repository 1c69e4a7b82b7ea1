#pragma once
// A store's own changes put onto its file as another program left it: the
// window keeps its profile list for hours while command-line applies stamp
// profiles and other programs add some, and its saves must lose none of that.
#include <cstdint>
#include <map>
#include <vector>

#include "profile_params.h"

namespace vx {

// Field by field: what this store changed since it read the file (mine
// against base) over what the file holds now (theirs).
PROFILE_PARAMS MergeRecord(const PROFILE_PARAMS& base, const PROFILE_PARAMS& mine, const PROFILE_PARAMS& theirs);
GROUP_PARAMS MergeRecord(const GROUP_PARAMS& base, const GROUP_PARAMS& mine, const GROUP_PARAMS& theirs);
bool SameRecord(const PROFILE_PARAMS& a, const PROFILE_PARAMS& b);
bool SameRecord(const GROUP_PARAMS& a, const GROUP_PARAMS& b);

// This store's profiles as it last read them (base) and as it holds them now
// (mine), moved to the ids under which the file (theirs) now holds the same
// profiles (FindChosenProfile): another program may have renumbered them (an
// exit of another instance does), and a change or deletion this store made
// then goes to the profile it was made to, never to another that took its
// id. A profile the file no longer holds keeps its id unless another took
// it, else gets one that none of the three uses; a profile this store added
// likewise. A profile the file holds under its id with its name or its
// settings is taken for it (renamed or edited there); one with neither is
// another profile.
void FollowRenumbering(std::map<int32_t, PROFILE_PARAMS>& base, std::map<int32_t, PROFILE_PARAMS>& mine,
                       const std::map<int32_t, PROFILE_PARAMS>& theirs);

// The records of a store keyed by id, merged with its file: records this
// store added stay; records it deleted go; records both kept are merged
// field by field; a record the file lost meanwhile stays only when this store
// changed it. Records another program added keep their ids, but for those
// this store took meanwhile: they come back in `displaced`.
template <class Record>
std::map<int32_t, Record> MergeRecords(const std::map<int32_t, Record>& base, const std::map<int32_t, Record>& mine,
                                       const std::map<int32_t, Record>& theirs, std::vector<Record>& displaced) {
    std::map<int32_t, Record> merged;
    for (const auto& [id, record] : mine) {
        const auto was = base.find(id);
        const auto now = theirs.find(id);
        if (was == base.end()) merged.emplace(id, record);
        else if (now != theirs.end()) merged.emplace(id, MergeRecord(was->second, record, now->second));
        else if (!SameRecord(was->second, record)) merged.emplace(id, record);
    }
    for (const auto& [id, record] : theirs) {
        if (base.count(id)) continue;  // merged above, or deleted by this store
        if (!merged.emplace(id, record).second) displaced.push_back(record);
    }
    return merged;
}

}  // namespace vx
