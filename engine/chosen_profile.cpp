#include "chosen_profile.h"

#include <vector>

#include "profile_list.h"
#include "xml/xml_reader.h"
#include "xml/xml_writer.h"

namespace vx {
namespace {

// The blob as the profile file gives it back: one the store was handed (a new
// or edited profile) is spelt otherwise until the file is read again.
std::wstring BlobAsFileHoldsIt(const std::wstring& blob) {
    xml::ParseResult parsed = xml::ParseText(blob);
    if (!parsed) return blob;
    const xml::Node* root = parsed.root->IsElement() ? parsed.root.get() : parsed.root->ChildElement(0);
    return root ? xml::ToXmlString(*root) : blob;
}

}  // namespace

bool SameSettings(const PROFILE_PARAMS& a, const PROFILE_PARAMS& b) {
    return a.description == b.description && a.icon == b.icon && a.hotkey_key == b.hotkey_key &&
           a.hotkey_mod == b.hotkey_mod &&
           (a.plugins == b.plugins || BlobAsFileHoldsIt(a.plugins) == BlobAsFileHoldsIt(b.plugins));
}

const PROFILE_PARAMS* ChosenAmong(const std::vector<const PROFILE_PARAMS*>& named, const PROFILE_PARAMS& chosen) {
    const PROFILE_PARAMS* sameId = nullptr;
    const PROFILE_PARAMS* sameSettings = nullptr;
    for (const PROFILE_PARAMS* profile : named) {
        if (profile->id == chosen.id) sameId = profile;
        if (!sameSettings && SameSettings(*profile, chosen)) sameSettings = profile;
    }
    if (sameId && SameSettings(*sameId, chosen)) return sameId;
    if (sameSettings) return sameSettings;
    // Edited meanwhile: only when no other profile shares its name, for a
    // renumbering could have put a twin of that name under its id.
    if (sameId && named.size() == 1) return sameId;
    return nullptr;
}

bool SameChosenProfile(const PROFILE_PARAMS& profile, const PROFILE_PARAMS& chosen) {
    return profile.id == chosen.id && profile.name == chosen.name && SameSettings(profile, chosen);
}

bool FindChosenProfile(const CProfileList& profiles, const PROFILE_PARAMS& chosen, PROFILE_PARAMS& found) {
    std::vector<const PROFILE_PARAMS*> named;
    for (auto it = profiles.ProfilesBegin(); it != profiles.ProfilesEnd(); ++it)
        if (it->second.name == chosen.name) named.push_back(&it->second);
    const PROFILE_PARAMS* match = ChosenAmong(named, chosen);
    if (!match) return false;
    found = *match;
    return true;
}

ChosenProfileIndex::ChosenProfileIndex(const CProfileList& profiles) {
    for (auto it = profiles.ProfilesBegin(); it != profiles.ProfilesEnd(); ++it) {
        byId_.emplace(it->first, &it->second);
        byName_[it->second.name].push_back(&it->second);
    }
}

const PROFILE_PARAMS* ChosenProfileIndex::Find(const PROFILE_PARAMS& chosen) const {
    // Nearly always: the same profile under its own id, whatever shares its name.
    const auto sameId = byId_.find(chosen.id);
    if (sameId != byId_.end() && SameChosenProfile(*sameId->second, chosen)) return sameId->second;
    const auto named = byName_.find(chosen.name);
    return named == byName_.end() ? nullptr : ChosenAmong(named->second, chosen);
}

}  // namespace vx
