/*
 * Shows the system's open-file or save-file dialog from a FileDialogOptions. Both public functions
 * go through one helper, which converts the filter, strips a leading '.' from the default
 * extension, seeds a buffer with the first name and fills an OPENFILENAMEW. Empty option strings
 * are passed as null pointers. The chosen path is copied out only when the dialog reports success.
 */
#include "file_dialog.h"

#include <vector>

namespace vx::win {
namespace {

// Long enough for any path the shell hands out.
constexpr size_t kPathCapacity = 32768;

bool ChooseFile(HWND owner, const FileDialogOptions& options, std::wstring& path, bool save) {
    // The system wants the filter's parts separated by NULs and ended by two.
    std::wstring filter = options.filter;
    for (wchar_t& c : filter) {
        if (c == L'|') c = L'\0';
    }
    // With filter "A|*.a|" the copy becomes "A\0*.a\0", and the pushed NUL plus the string's own
    // terminator give the two ending NULs the system needs.
    filter.push_back(L'\0');

    std::wstring extension = options.defaultExtension;
    if (!extension.empty() && extension.front() == L'.') extension.erase(0, 1);

    std::vector<wchar_t> file(kPathCapacity, L'\0');
    // copy writes no terminator, but capping it at capacity minus one keeps the zeroed last place,
    // so the name stays terminated; a longer name is cut.
    options.fileName.copy(file.data(), kPathCapacity - 1);

    OPENFILENAMEW request{};
    request.lStructSize = sizeof(request);
    request.hwndOwner = owner;
    request.lpstrFilter = options.filter.empty() ? nullptr : filter.c_str();
    request.lpstrFile = file.data();
    request.nMaxFile = static_cast<DWORD>(kPathCapacity);
    request.lpstrInitialDir = options.initialFolder.empty() ? nullptr : options.initialFolder.c_str();
    request.lpstrTitle = options.title.empty() ? nullptr : options.title.c_str();
    request.lpstrDefExt = extension.empty() ? nullptr : extension.c_str();
    // OFN_NOCHANGEDIR is always added, so choosing a file leaves the process's current directory
    // as it was.
    request.Flags = options.flags | OFN_EXPLORER | OFN_NOCHANGEDIR;

    BOOL chosen = save ? ::GetSaveFileNameW(&request) : ::GetOpenFileNameW(&request);
    if (!chosen) return false;
    path.assign(file.data());
    return true;
}

}  // namespace

bool ChooseFileToOpen(HWND owner, const FileDialogOptions& options, std::wstring& path) {
    return ChooseFile(owner, options, path, false);
}

bool ChooseFileToSave(HWND owner, const FileDialogOptions& options, std::wstring& path) {
    return ChooseFile(owner, options, path, true);
}

}  // namespace vx::win
