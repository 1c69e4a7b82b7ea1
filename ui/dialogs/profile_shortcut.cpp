#include "dialogs/profile_shortcut.h"

#include <shlobj.h>

#include "engine/command_line.h"
#include "file/file_io.h"
#include "engine/folders.h"
#include "engine/language_table.h"
#include "os/handle.h"
#include "text/text_encoding.h"
#include "wtl/file_dialog.h"

namespace vx {
namespace {

constexpr size_t kMaxShortcutBytes = 1023;

}  // namespace

std::string ProfileShortcutText(const std::wstring& profileName) {
    const std::wstring line = L"-apply " + QuoteSwitchValue(profileName);
    std::string text;
    // A name that the ANSI code page cannot hold goes in UTF-8 after a
    // byte-order mark, so that it is read back whole.
    if (!EncodeTextExactly(CP_ACP, line, text)) text = "\xEF\xBB\xBF" + WideToUtf8(line);
    if (text.size() > kMaxShortcutBytes) text.resize(kMaxShortcutBytes);
    return text;
}

bool WriteProfileShortcut(const std::wstring& path, const std::wstring& profileName) {
    const win::Handle file(
        CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!file) return false;
    const std::string text = ProfileShortcutText(profileName);
    DWORD written = 0;
    const bool ok = WriteFile(file.Get(), text.data(), static_cast<DWORD>(text.size()), &written, nullptr) &&
                    written == text.size();
    return ok;
}

bool ChooseProfileShortcutFile(HWND owner, const CLanguageTable& language, std::wstring& path) {
    win::FileDialogOptions options;
    options.filter = language.Translate(L"PROFILE_SHORTCUT_FILES") + L" (*.vxp)|*.vxp|";
    options.defaultExtension = L".vxp";
    options.title = language.Translate(L"PROFILE_CREATE_SHORTCUT");
    options.initialFolder = GetSpecialFolder(CSIDL_DESKTOP);
    while (!options.initialFolder.empty() && options.initialFolder.back() == L'\\') options.initialFolder.pop_back();
    options.flags = OFN_OVERWRITEPROMPT;
    return win::ChooseFileToSave(owner, options, path);
}

}  // namespace vx
