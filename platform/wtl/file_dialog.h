#pragma once
// The common open-file and save-file dialogs.
#include <windows.h>
#include <commdlg.h>

#include <string>

namespace vx::win {

struct FileDialogOptions {
    // Pairs of a description and a pattern, each ended by '|':
    // "Images (*.png)|*.png|All files (*.*)|*.*|".
    std::wstring filter;
    // Appended to a typed name that has no extension; a leading '.' is allowed.
    std::wstring defaultExtension;
    std::wstring title;
    std::wstring initialFolder;
    // The name shown at first.
    std::wstring fileName;
    // OFN_* flags, such as OFN_OVERWRITEPROMPT or OFN_PATHMUSTEXIST.
    DWORD flags = 0;
};

// Modal over the owner. True and the chosen path when the user chose a file;
// false when the dialog was cancelled or could not be shown.
bool ChooseFileToOpen(HWND owner, const FileDialogOptions& options, std::wstring& path);
bool ChooseFileToSave(HWND owner, const FileDialogOptions& options, std::wstring& path);

}  // namespace vx::win
