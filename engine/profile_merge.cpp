#include "profile_merge.h"

#include <cstring>

namespace vx {
namespace {

bool SameTime(const SYSTEMTIME& a, const SYSTEMTIME& b) { return std::memcmp(&a, &b, sizeof a) == 0; }

// Takes the field from mine where this store changed it.
template <class Record, class Field>
void TakeChanged(const Record& base, const Record& mine, Record& merged, Field Record::*field) {
    if (!(mine.*field == base.*field)) merged.*field = mine.*field;
}

}  // namespace

PROFILE_PARAMS MergeRecord(const PROFILE_PARAMS& base, const PROFILE_PARAMS& mine, const PROFILE_PARAMS& theirs) {
    PROFILE_PARAMS merged = theirs;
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

bool SameRecord(const PROFILE_PARAMS& a, const PROFILE_PARAMS& b) {
    return a.id == b.id && a.group_id == b.group_id && a.name == b.name && a.description == b.description &&
           a.icon == b.icon && a.hotkey_key == b.hotkey_key && a.hotkey_mod == b.hotkey_mod && a.plugins == b.plugins &&
           SameTime(a.applied, b.applied) && a.hits == b.hits && a.kept_xml == b.kept_xml;
}

bool SameRecord(const GROUP_PARAMS& a, const GROUP_PARAMS& b) {
    return a.id == b.id && a.name == b.name && a.kept_xml == b.kept_xml;
}

}  // namespace vx
