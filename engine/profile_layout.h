#pragma once
// The profile list's grouping and order, as the user arranged them in the
// window, written back into the profile store.
#include <cstdint>
#include <map>

namespace vx {

class CProfileList;
struct PROFILE_PARAMS;

// membership: profile id -> group id of the profiles the list shows inside a group.
// order: display position -> profile id, positions 0, 1, 2, ... in document order.
// Profiles take their new groups, then are renumbered 0..n-1 in display order;
// profiles the list does not show keep their group and follow the shown ones
// in their old order, so none is lost.
void ApplyListLayout(CProfileList& profiles, const std::map<int32_t, int32_t>& membership,
                     const std::map<int32_t, int32_t>& order);

// The group the list shows the profile in: a profile of no group (-1) shows
// in the first group, when there is one.
int32_t ShownGroupOf(const CProfileList& profiles, const PROFILE_PARAMS& profile);

// Of the list's membership, the profiles the user moved: those shown in
// another group than the one ShownGroupOf gives them. The others keep their
// group ids (a profile of no group stays in none).
std::map<int32_t, int32_t> MovedProfiles(const CProfileList& profiles, const std::map<int32_t, int32_t>& membership);

// The layout saved into the store's file (CProfileList::SaveChanges): what
// other programs changed in the file meanwhile is kept; profiles they added
// follow the list's own. The ids are those of the store as the list shows
// it: each row is the profile it showed, wherever the file now keeps it
// (FindChosenProfile). 1 when written.
int SaveListLayout(CProfileList& profiles, const std::map<int32_t, int32_t>& membership,
                   const std::map<int32_t, int32_t>& order);

// The profile applied last (a strictly later time wins; never-applied ones do not count); -1 for none.
int32_t FindLastAppliedProfile(const CProfileList& profiles);

}  // namespace vx
