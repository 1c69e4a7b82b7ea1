/*
 * Decides whether the profile dialog gave back its input unchanged by comparing each edited field,
 * with the plug-in blobs compared by content.
 */
#include "dialogs/edited_profile.h"

#include "engine/profile_blob.h"

namespace vx {

bool SameEditedProfile(const PROFILE_PARAMS& given, const PROFILE_PARAMS& edited) {
    return given.group_id == edited.group_id && given.name == edited.name &&
           given.description == edited.description && given.icon == edited.icon &&
           given.hotkey_key == edited.hotkey_key && given.hotkey_mod == edited.hotkey_mod &&
           SameProfileBlob(given.plugins, edited.plugins);
}

}  // namespace vx
