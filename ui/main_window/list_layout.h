#pragma once
// The profile list's grouping and order, as the user arranged them in the
// window, written back into the profile store.
#include <cstdint>
#include <map>

namespace vx {

class CProfileList;

// membership: profile id -> group id of the profiles the list shows inside a group.
// order: display position -> profile id, positions 0, 1, 2, ... in document order.
// Profiles take their new groups, then are renumbered 0..n-1 in display order;
// profiles the list does not show keep their group and follow the shown ones
// in their old order, so none is lost.
void ApplyListLayout(CProfileList& profiles, const std::map<int32_t, int32_t>& membership,
                     const std::map<int32_t, int32_t>& order);

// The profile applied last (a strictly later time wins; never-applied ones do not count); -1 for none.
int32_t FindLastAppliedProfile(const CProfileList& profiles);

}  // namespace vx
