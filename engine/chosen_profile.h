#pragma once
// The profile a user chose, found again after the store read its file anew.
// Other writers (another instance, the window of another session, a script)
// may renumber, edit, add or delete profiles between the choice and the
// apply, so the id alone does not tell which profile was meant: the record
// as it was chosen does.
#include <string_view>
#include <unordered_map>
#include <vector>

#include "profile_params.h"

namespace vx {

class CProfileList;

// The store's profile that `chosen` (a record of the store as it was when
// the choice was made) has become, in this order: the one under the same id
// with the same name and settings; another of the same name and settings
// (renumbered); the one under the same id with the same name (its settings
// edited meanwhile), when no other profile has that name. False when none of
// these is there: the profile was deleted or renamed, or renumbered and
// edited at once, and another profile of its name is not taken for it.
bool FindChosenProfile(const CProfileList& profiles, const PROFILE_PARAMS& chosen, PROFILE_PARAMS& found);

// FindChosenProfile for many chosen profiles at once: the store's profiles
// indexed once by id and by name, so that each look-up costs what shares its
// name, not the whole store. The store must not change while it is used.
class ChosenProfileIndex {
public:
    explicit ChosenProfileIndex(const CProfileList& profiles);
    // As FindChosenProfile; null when the profile is not found.
    const PROFILE_PARAMS* Find(const PROFILE_PARAMS& chosen) const;

private:
    std::unordered_map<int32_t, const PROFILE_PARAMS*> byId_;
    std::unordered_map<std::wstring_view, std::vector<const PROFILE_PARAMS*>> byName_;
};

// The same, among the profiles (in ascending id) that carry the chosen
// one's name; null for none.
const PROFILE_PARAMS* ChosenAmong(const std::vector<const PROFILE_PARAMS*>& named, const PROFILE_PARAMS& chosen);
// What the user set up in the profile (description, icon, hot key, settings
// blob) is the same; the stamp, the group and the place in the list change
// without the profile becoming another one.
bool SameSettings(const PROFILE_PARAMS& a, const PROFILE_PARAMS& b);
// Whether `profile` is `chosen` under its own id: the first match above.
bool SameChosenProfile(const PROFILE_PARAMS& profile, const PROFILE_PARAMS& chosen);

}  // namespace vx
