#pragma once
// A profile applied when the program starts: named on the command line, in a
// profile shortcut file (.vxp) given as the only argument, or chosen at start.
// Such an apply makes no backup and the program then ends.
#include <windows.h>

#include <optional>
#include <string>

#include "profile_params.h"

namespace vx {

class CPluginManager;
class CProfileList;
class CSettingsStore;
class CSkinTable;
class CLanguageTable;

// The windows of an apply at start: its progress window, the messages when no
// skin can show it or a shortcut cannot be read, and the thread's other
// windows kept live while it runs.
class IStartupWindows {
public:
    virtual ~IStartupWindows() = default;
    virtual void ShowProgress(const std::wstring& skinFolder, const std::wstring& status) = 0;
    virtual void HideProgress() = 0;
    virtual void ReportNoSkin() = 0;
    // The file named on the command line is no profile shortcut that can be read.
    virtual void ReportUnreadShortcut(const std::wstring& message) = 0;
    // Returns once the apply's thread has ended, answering this thread's messages meanwhile.
    virtual void WaitForWorker(HANDLE worker) = 0;
};

struct StartupContext {
    CPluginManager& host;
    CProfileList& profiles;
    const CSettingsStore& settings;
    const CSkinTable& skins;
    const CLanguageTable& language;
    IStartupWindows& windows;
    std::wstring dataFolder;  // where configs.xml lives unless -config names another file
};

// When the command line asked for an apply (carried out or tried), the
// program's exit code (an ApplyExitCode) telling how it went; none when the
// program goes on to its main window.
std::optional<int> HandleCommandLine(StartupContext& context, const std::wstring& commandLine);

// Applies the named profile on a thread of its own while this thread keeps its
// windows live; the apply's ApplyExitCode (kApplyNoSkin when no skin could be
// found for the progress window, and nothing was applied). A name
// is looked up once, in the profile store as read: the profile of exactly that
// name, else one whose name differs only in letter case (the lowest id first
// either way); the stamp goes to that same profile.
int ApplyAtStart(StartupContext& context, int showProgress, const std::wstring& name);
// The same for a record of the profile store chosen at start.
int ApplyAtStart(StartupContext& context, int showProgress, const PROFILE_PARAMS& chosen);

}  // namespace vx
