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
#include "profile_shortcut_file.h"
#include "settings_store.h"
#include "skin_table.h"

namespace vx {
namespace {

// What the exit code tells of an apply at start, in the order of its steps.
int ExitCodeOf(const ApplyOutcome& outcome) {
    if (outcome.servicePart == ServicePart::Unreachable) return kApplyServiceNotReached;
    if (outcome.hadPlugins && outcome.servicePart == ServicePart::Failed) return kApplyServiceFailed;
    if (outcome.servicePart == ServicePart::Unread || HasApplyError(outcome.results)) return kApplyPluginError;
    if (outcome.stamp == StampResult::ReadOnly) return kApplyStampReadOnly;
    if (outcome.stamp != StampResult::Stamped) return kApplyStampNotSaved;
    return 0;
}

// The apply at start of the profile found for `name` (none: unknown); its exit code.
int ApplyFoundAtStart(StartupContext& context, int showProgress, const std::wstring& name,
                      const std::optional<PROFILE_PARAMS>& chosen) {
    ApplyTurn turn = ApplyTurn::TryTake();
    if (!turn) return kApplyDone;
    if (showProgress) {
        SKIN_INFO skin;
        if (!context.skins.FindSkinOrDefault(ChosenSkinTitle(context.settings), skin)) {
            context.windows.ReportNoSkin();
            return kApplyNoSkin;
        }
        context.windows.ShowProgress(skin.folder,
                                     FormatLanguageText(context.language.Translate(L"APPLYING_PROFILE"), name));
    }
    if (!chosen) {
        if (showProgress) context.windows.HideProgress();  // the main window may open next
        return kApplyProfileNotFound;
    }
    // An apply at start makes no backup; its stamp follows the apply.
    const ProfileApply apply(context.host, context.profiles, *chosen, StampTime::AfterApply);
    ApplyOutcome outcome;
    const win::Handle worker = RunHoldingTurn(std::move(turn), [&apply, &outcome] { outcome = apply.Run(); });
    if (worker) context.windows.WaitForWorker(worker.Get());
    if (showProgress) context.windows.HideProgress();
    return worker ? ExitCodeOf(outcome) : kApplyDone;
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

std::optional<int> HandleCommandLine(StartupContext& context, const std::wstring& commandLine) {
    std::wstring text;
    if (!ReadCommandText(commandLine, text)) {
        context.windows.ReportUnreadShortcut(FormatLanguageText(context.language.Translate(L"PROFILE_SHORTCUT_NOT_READ"),
                                                                TrimSwitchValue(commandLine)));
        return kApplyShortcutNotRead;
    }
    CCommandLine line;
    std::wstring name;
    if (!line.Parse(text) || !line.GetValue(L"apply", name)) return std::nullopt;
    std::wstring file;
    file = line.GetValue(L"config", file) ? ReadSwitchValue(file) : context.dataFolder + L"configs.xml";
    // The service looks for the file from its own folder: it is told the full path.
    if (!file.empty()) file = FullPathOf(file);
    if (!context.profiles.Load(file)) return ExitCodeOfUnreadFile(context.profiles.GetFileStatus());
    return ApplyAtStart(context, 1, ReadSwitchValue(name));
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
