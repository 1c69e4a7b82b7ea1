#pragma once
// What an apply keeps of the lines it changes in the preference file, and the
// restore that puts them back (original_lines.h): for each key whose line the
// apply changed or added, the line the file had (its place in the section,
// its bytes and line end), or the key alone when the file had none, and the
// sections the apply added. A restore puts each kept line back in its place
// and removes the keys and sections the file did not have, so that a file
// nobody touched in between comes back byte for byte.
#include <string>
#include <utility>
#include <vector>

#include "opera_ini.h"
#include "original_lines.h"

namespace vx {

// A key and the section it lives in ("[Proxy]", "Use HTTP").
using IniKey = std::pair<std::wstring, std::wstring>;

// The records of the keys whose lines differ between the file before a change and after it.
std::vector<OriginalRecord> KeepChangedKeys(const CIniFile& before, const CIniFile& after, const std::vector<IniKey>& keys);
// Puts the kept lines back and removes the keys kept as missing.
void RestoreKeys(const std::vector<OriginalRecord>& records, CIniFile& ini);

}  // namespace vx
