#pragma once
// What an apply keeps of the preference lines it changes, and the restore
// that puts them back (original_lines.h): for each preference whose lines the
// apply changed, every line of it the file had, with its place, its bytes and
// its line end, or the name alone when the file had none. A restore removes
// every line of those preferences and returns the kept lines to their places,
// so that a file nobody touched in between comes back byte for byte (its last
// line without a line end again when it had none).
#include <string>
#include <vector>

#include "ff_prefs.h"
#include "original_lines.h"

namespace vx {

// The records of the named preferences (in any letter case) whose lines
// differ between the file before a change and after it.
std::vector<OriginalRecord> KeepChangedPrefs(const PrefList& before, const PrefList& after,
                                             const std::vector<std::wstring>& names);
// The preferences the records are about.
std::vector<std::wstring> RecordedPrefNames(const std::vector<OriginalRecord>& records);
// Every line of those preferences goes; the kept lines return to their places
// (at the end when the file has become shorter).
void RestorePrefs(const std::vector<OriginalRecord>& records, PrefList& list);

}  // namespace vx
