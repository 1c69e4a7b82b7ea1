#include "startup_apply.h"

#include <windows.h>

#include "apply_exit_code.h"
#include "apply_messages.h"
#include "apply_turn.h"
#include "command_line.h"
#include "file/file_io.h"
#include "language_table.h"
#include "plugin_manager.h"
#include "profile_apply.h"
#include "profile_list.h"
#include "settings_store.h"
#include "skin_table.h"
#include "text/text_encoding.h"

namespace vx {
namespace {

// What the exit code tells of an apply at start, in the order of its steps.
int ExitCodeOf(const ApplyOutcome& outcome) {
    if (outcome.servicePart == ServicePart::Unreachable) return kApplyServiceNotReached;
    if (outcome.applied && outcome.servicePart == ServicePart::Failed) return kApplyServiceFailed;
    if (HasApplyError(ReadApplyMessages(outcome.result))) return kApplyPluginError;
    if (outcome.stamp == StampResult::ReadOnly) return kApplyStampReadOnly;
    if (outcome.stamp != StampResult::Stamped) return kApplyStampNotSaved;
    return 0;
}

// The apply at start of the profile found for `name` (none: unknown).
int ApplyFoundAtStart(StartupContext& context, int showProgress, const std::wstring& name,
                      const std::optional<PROFILE_PARAMS>& chosen) {
    ApplyTurn turn = ApplyTurn::TryTake();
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
    if (!chosen) {
        if (showProgress) context.windows.HideProgress();  // the main window may open next
        context.exitCode = kApplyProfileNotFound;
        return 1;
    }
    // An apply at start makes no backup; its stamp follows the apply.
    const ProfileApply apply(context.host, context.profiles, *chosen, StampTime::AfterApply);
    const win::Handle worker = apply.Start(std::move(turn), [&context, showProgress](const ApplyOutcome& outcome) {
        if (showProgress) context.windows.HideProgress();
        context.exitCode = ExitCodeOf(outcome);
    });
    if (!worker) {
        if (showProgress) context.windows.HideProgress();
        return 1;
    }
    context.windows.WaitForWorker(worker.Get());
    return 1;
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

constexpr size_t kMaxShortcutLine = 1023;

// The command line itself, or the first line of the file it names (a profile
// shortcut given as the only argument); a line end is not part of the command.
std::wstring ReadCommandText(const std::wstring& commandLine) {
    std::wstring path = TrimSwitchValue(commandLine);
    std::string bytes;
    // Only the first line counts, so a large file named here is not read whole.
    if (path.empty() || GetFileAttributesW(path.c_str()) == INVALID_FILE_ATTRIBUTES ||
        !ReadFileBytes(path, bytes, kMaxShortcutLine))
        return commandLine;
    bytes.resize(std::min(bytes.find_first_of("\r\n"), bytes.size()));
    if (bytes.empty()) return commandLine;
    // The shortcut writer's encodings: the ANSI code page, or UTF-8 after its byte-order mark.
    const bool utf8 = bytes.compare(0, 3, "\xEF\xBB\xBF") == 0;
    std::wstring line;
    DecodeBytes(utf8 ? CP_UTF8 : CP_ACP, std::string_view(bytes).substr(utf8 ? 3 : 0), line, false);
    return line;
}

}  // namespace

int HandleCommandLine(StartupContext& context, const std::wstring& commandLine) {
    CCommandLine line;
    std::wstring name;
    if (!line.Parse(ReadCommandText(commandLine)) || !line.GetValue(L"apply", name)) return 0;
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
    PROFILE_PARAMS chosen;
    return ApplyFoundAtStart(context, showProgress, name,
                             context.profiles.FindProfileByName(name, chosen) ? std::optional(chosen) : std::nullopt);
}

int ApplyAtStart(StartupContext& context, int showProgress, const PROFILE_PARAMS& chosen) {
    return ApplyFoundAtStart(context, showProgress, chosen.name, chosen);
}

}  // namespace vx
