#pragma once
// Whether the profile dialog changed the profile it was given.
#include "engine/profile_params.h"

namespace vx {

// Whether the profile dialog gave back the profile it was given: every field
// it edits the same, the blob by SameProfileBlob.
bool SameEditedProfile(const PROFILE_PARAMS& given, const PROFILE_PARAMS& edited);

}  // namespace vx
