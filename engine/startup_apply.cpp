#include "startup_apply.h"

#include <windows.h>

#include <memory>

#include "apply_exit_code.h"
#include "apply_messages.h"
#include "apply_turn.h"
#include "apply_worker.h"
#include "command_line.h"
#include "file/file_io.h"
#include "language_table.h"
#include "plugin_manager.h"
#include "profile_list.h"
#include "profile_shortcut_file.h"
#include "settings_store.h"
#include "skin_table.h"

namespace vx {
namespace {

struct STARTUP_APPLY_PARAMS {
    int show_progress;
    std::wstring name;
    StartupContext* context;
};

DWORD WINAPI StartupApplyWorker(void* raw) {
    std::unique_ptr<STARTUP_APPLY_PARAMS> params(static_cast<STARTUP_APPLY_PARAMS*>(raw));
    StartupContext& context = *params->context;
    PROFILE_PARAMS profile;
    if (!context.profiles.FindProfileByName(params->name, profile)) {
        if (params->show_progress) context.windows.HideProgress();  // the main window may open next
        context.exitCode = kApplyProfileNotFound;
        return 0;
    }
    std::wstring result;  // an apply at start makes no backup
    const std::wstring file = context.profiles.GetFilePath();
    ServicePart servicePart = ServicePart::NotReached;
    const int applied = context.host.ApplyProfile(file.c_str(), profile, result, &servicePart);
    if (params->show_progress) context.windows.HideProgress();
    context.host.UnloadModules();
    const StampResult stamp = StampAppliedProfile(context.profiles, params->name, profile);
    if (servicePart == ServicePart::Unreachable) context.exitCode = kApplyServiceNotReached;
    else if (applied && servicePart == ServicePart::Failed) context.exitCode = kApplyServiceFailed;
    else if (HasApplyError(ReadApplyMessages(result))) context.exitCode = kApplyPluginError;
    else if (stamp == StampResult::ReadOnly) context.exitCode = kApplyStampReadOnly;
    else if (stamp != StampResult::Stamped) context.exitCode = kApplyStampNotSaved;
    return 0;
}

int ExitCodeOfUnreadFile(ProfileFileStatus status) {
    switch (status) {
        case ProfileFileStatus::Missing: return kApplyFileMissing;
        case ProfileFileStatus::Folder: return kApplyFileIsFolder;
        case ProfileFileStatus::InUse: return kApplyFileInUse;
        case ProfileFileStatus::TooLarge: return kApplyFileTooLarge;
        case ProfileFileStatus::Unparseable: return kApplyFileNotProfiles;
        default: return kApplyFileNotReadable;
    }
}

// The command line itself, or the line of the file it names (a profile
// shortcut given as the only argument, as the shell passes it); false when
// it names a file that holds no shortcut that can be read.
bool ReadCommandText(const std::wstring& commandLine, std::wstring& text) {
    text = commandLine;
    const std::wstring path = TrimSwitchValue(commandLine);
    const DWORD attributes = path.empty() ? INVALID_FILE_ATTRIBUTES : GetFileAttributesW(path.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES || (attributes & FILE_ATTRIBUTE_DIRECTORY)) return true;
    // Only the first line counts, so a large file named here is not read
    // whole: the longest line, with room for a byte-order mark and a line end.
    std::string bytes;
    return ReadFileBytes(path, bytes, kMaxShortcutBytes + 8) && ReadShortcutLine(bytes, text);
}

}  // namespace

int HandleCommandLine(StartupContext& context, const std::wstring& commandLine) {
    std::wstring text;
    if (!ReadCommandText(commandLine, text)) {
        context.windows.ReportUnreadShortcut(FormatLanguageText(context.language.Translate(L"PROFILE_SHORTCUT_NOT_READ"),
                                                                TrimSwitchValue(commandLine)));
        context.exitCode = kApplyShortcutNotRead;
        return 1;
    }
    CCommandLine line;
    std::wstring name;
    if (!line.Parse(text) || !line.GetValue(L"apply", name)) return 0;
    std::wstring file;
    file = line.GetValue(L"config", file) ? ReadSwitchValue(file) : context.dataFolder + L"configs.xml";
    // The service looks for the file from its own folder: it is told the full path.
    if (!file.empty()) file = FullPathOf(file);
    if (!context.profiles.Load(file)) {
        context.exitCode = ExitCodeOfUnreadFile(context.profiles.GetFileStatus());
        return 1;
    }
    ApplyAtStart(context, 1, ReadSwitchValue(name));
    return 1;
}

int ApplyAtStart(StartupContext& context, int showProgress, const std::wstring& name) {
    const ApplyTurn turn = ApplyTurn::TryTake();
    if (!turn) return 1;
    if (showProgress) {
        SKIN_INFO skin;
        if (!context.skins.FindSkinOrDefault(context.settings.GetString(L"general/skin", kDefaultSkin), skin)) {
            context.windows.ReportNoSkin();
            context.exitCode = kApplyNoSkin;
            return 0;
        }
        context.windows.ShowProgress(skin.folder,
                                     FormatLanguageText(context.language.Translate(L"APPLYING_PROFILE"), name));
    }
    auto params = std::make_unique<STARTUP_APPLY_PARAMS>(STARTUP_APPLY_PARAMS{showProgress, name, &context});
    HANDLE thread = CreateThread(nullptr, 0, StartupApplyWorker, params.get(), 0, nullptr);
    if (!thread) {
        if (showProgress) context.windows.HideProgress();
        return 1;
    }
    params.release();  // the worker deletes it
    context.windows.WaitForWorker(thread);
    CloseHandle(thread);
    return 1;
}

}  // namespace vx
