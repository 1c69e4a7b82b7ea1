/*
 * Saves a profile shortcut file for a named profile: the name is checked first, then the user
 * picks a .vxp path on a save dialog, and the text is written in one replacing step. Each failure
 * ends in a translated warning over the owner, while a cancelled dialog ends quietly.
 */
#include "dialogs/profile_shortcut.h"

#include <shlobj.h>

#include "dialogs/dialog_text.h"
#include "dialogs/fitted_message.h"
#include "engine/folders.h"
#include "engine/language_table.h"
#include "engine/profile_shortcut_file.h"
#include "file/file_io.h"
#include "wtl/file_dialog.h"

namespace vx {
namespace {

// The save dialog over the owner, starting on the user's desktop; false when cancelled.
bool ChooseProfileShortcutFile(HWND owner, const CLanguageTable& language, std::wstring& path) {
    win::FileDialogOptions options;
    // The filter pairs the display text with its pattern, each ended by a bar.
    options.filter = language.Translate(L"PROFILE_SHORTCUT_FILES") + L" (*.vxp)|*.vxp|";
    options.defaultExtension = L".vxp";
    options.title = language.Translate(L"PROFILE_CREATE_SHORTCUT");
    options.initialFolder = GetSpecialFolder(CSIDL_DESKTOP);
    while (!options.initialFolder.empty() && options.initialFolder.back() == L'\\') options.initialFolder.pop_back();
    options.flags = OFN_OVERWRITEPROMPT;
    return win::ChooseFileToSave(owner, options, path);
}

}  // namespace

ShortcutWriteResult WriteProfileShortcut(const std::wstring& path, const std::wstring& profileName) {
    const std::string text = ProfileShortcutText(profileName);
    // An empty text is how ProfileShortcutText refuses a name too long for a shortcut.
    if (text.empty()) return ShortcutWriteResult::NameTooLong;
    return ReplaceFileSafely(path, text) ? ShortcutWriteResult::Written : ShortcutWriteResult::NotWritten;
}

void CreateProfileShortcut(HWND owner, const CLanguageTable& language, const std::wstring& profileName) {
    // Refused before the user picks a file for it.
    if (ProfileShortcutText(profileName).empty()) {
        ShowLanguageMessage(language, owner, L"PROFILE_SHORTCUT_NAME_TOO_LONG", L"ERROR", MB_ICONWARNING);
        return;
    }
    std::wstring path;
    if (!ChooseProfileShortcutFile(owner, language, path)) return;
    if (WriteProfileShortcut(path, profileName) == ShortcutWriteResult::Written) return;
    // The warning names the path that could not be written.
    const std::wstring text = FormatLanguageText(language.Translate(L"PROFILE_SHORTCUT_NOT_WRITTEN"), path);
    ShowFittedMessage(owner, text, language.Translate(L"ERROR"), MB_ICONWARNING);
}

}  // namespace vx
