/*
 * Turns the main window's file troubles into translated sentences. SaveFailureReason looks first
 * at the store's own status and then at the system error: a table maps errors to reason keys, and
 * any other error is quoted by its number. SaveFailureText and DamagedFilesText join these reasons
 * with the file paths and outcome sentences into one message text.
 */
#include "main_window/file_problems.h"

#include <windows.h>

#include "engine/language_table.h"

namespace vx {
namespace {

// Several errors share one key: three in-use cases and two disk-full cases. Any other error, 0
// included, gives nullptr.
const wchar_t* ReasonKeyOfError(unsigned long error) {
    switch (error) {
    case ERROR_SHARING_VIOLATION:
    case ERROR_LOCK_VIOLATION:
    case ERROR_USER_MAPPED_FILE: return L"SAVE_FAILED_IN_USE";
    case ERROR_DISK_FULL:
    case ERROR_HANDLE_DISK_FULL: return L"SAVE_FAILED_DISK_FULL";
    case ERROR_ACCESS_DENIED: return L"SAVE_FAILED_DENIED";
    case ERROR_FILE_READ_ONLY: return L"SAVE_FAILED_READ_ONLY";
    case ERROR_PATH_NOT_FOUND: return L"SAVE_FAILED_NO_FOLDER";
    default: return nullptr;
    }
}

}  // namespace

std::wstring SaveFailureReason(const CLanguageTable& language, ProfileFileStatus status, unsigned long error) {
    switch (status) {
    case ProfileFileStatus::InUse: return language.Translate(L"SAVE_FAILED_IN_USE");
    case ProfileFileStatus::ReadOnly: return language.Translate(L"SAVE_FAILED_READ_ONLY");
    case ProfileFileStatus::Folder: return language.Translate(L"SAVE_FAILED_FOLDER");
    case ProfileFileStatus::TooLargeToReadBack: return language.Translate(L"SAVE_FAILED_TOO_LARGE");
    default: break;
    }
    // The status wins over the error. Example: status NotWritten with ERROR_ACCESS_DENIED gives
    // SAVE_FAILED_DENIED, and an unlisted error 1234 gives SAVE_FAILED_ERROR filled with "1234".
    if (const wchar_t* key = ReasonKeyOfError(error)) return language.Translate(key);
    return FormatLanguageText(language.Translate(L"SAVE_FAILED_ERROR"), std::to_wstring(error));
}

std::wstring SaveFailureText(const CLanguageTable& language, const std::wstring& path, ProfileFileStatus status,
                             unsigned long error, const wchar_t* outcomeKey) {
    return FormatLanguageText(language.Translate(L"FILE_NOT_SAVED"), path) + L" " +
           SaveFailureReason(language, status, error) + L"\r\n\r\n" + language.Translate(outcomeKey);
}

std::wstring DamagedFilesText(const CLanguageTable& language, const std::vector<DamagedFile>& files) {
    std::wstring text;
    for (const DamagedFile& file : files) {
        // A blank line separates the files, with none before the first.
        if (!text.empty()) text += L"\r\n\r\n";
        text += FormatLanguageText(language.Translate(L"FILE_NOT_READ"), file.path) + L" ";
        // An empty setAsideAs means the damaged file could not be renamed.
        text += file.setAsideAs.empty() ? language.Translate(L"FILE_NOT_READ_LEFT")
                                        : FormatLanguageText(language.Translate(L"FILE_SET_ASIDE"), file.setAsideAs);
    }
    return text;
}

}  // namespace vx
