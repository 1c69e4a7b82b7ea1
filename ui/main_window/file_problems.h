#pragma once
// What the main window tells about its own files (configs.xml, backups.xml,
// settings.xml): a save that could not be written, and why; a file that
// could not be read at start, and where it was set aside.
#include <string>
#include <vector>

#include "engine/damaged_file_guard.h"
#include "engine/profile_list.h"

namespace vx {

class CLanguageTable;

// The sentence that tells why a save failed: from what came of it and the
// system's error (ERROR_... or 0 when it gave none).
std::wstring SaveFailureReason(const CLanguageTable& language, ProfileFileStatus status, unsigned long error);

// What could not be written and why, then the sentence of outcomeKey (what
// became of the change: kept for the next save, or not saved at exit).
std::wstring SaveFailureText(const CLanguageTable& language, const std::wstring& path, ProfileFileStatus status,
                             unsigned long error, const wchar_t* outcomeKey);

// Each file that could not be read at start: its new name, or that it could
// not be renamed and nothing is saved over it.
std::wstring DamagedFilesText(const CLanguageTable& language, const std::vector<DamagedFile>& files);

}  // namespace vx
