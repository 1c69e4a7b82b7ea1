#include "autorun_plugin.h"

#include "plugin_sdk/apply_result.h"
#include "autorun_launch.h"
#include "autorun_page.h"
#include "autorun_system.h"

namespace vx {

constexpr PluginIdentity kPluginIdentity{
    .pid = L"{0461D481-7CB4-4581-8156-DFAF038245D9}",
    .name = L"Autorun applications",
    .runsAsSystem = false,
    .order = 700,
    .configOrder = 100,
    .configName = L"Launch",
    .type = kTypeApplications,
    .canApply = true,
    .canDetect = false,
};

// The entries as the open page shows them (its check boxes included).
constexpr PluginOptions kPluginOptions{.savePageBeforeWrite = true};

CPluginAutorun::CPluginAutorun() : CListPlugin<APPLICATION_PARAMS>(kPluginIdentity, kPluginOptions) {}

// One snapshot of the running processes serves every entry, so a program that
// an earlier entry started does not hold back a later one. An entry that is
// not started for a fault of its own (a quote in its path, a line too long for
// its buffer, a program that does not start) is named in the result's errors;
// the others still start. The result carries no backup: nothing started is
// undone by a restore. Without errors there is no result.
const wchar_t* CPluginAutorun::ApplyConfig(const wchar_t* xml) {
    if (!LoadSettings(xml)) return nullptr;
    const std::wstring userName = CurrentUserName();
    const CProcessList processes;
    std::wstring errors;
    for (const APPLICATION_PARAMS& entry : settings) {
        if (!entry.enable) continue;
        if (PathHoldsQuote(entry.path)) {
            AddApplyMessage(errors, L"PATH_HOLDS_QUOTE", entry.path);
            continue;
        }
        if (entry.single_instance && IsRunningForUser(ProgramFileName(entry.path), processes, userName)) continue;
        std::optional<std::wstring> commandLine = BuildCommandLine(entry);
        if (!commandLine) AddApplyMessage(errors, L"COMMAND_LINE_TOO_LONG", entry.path);
        else if (!StartProgram(std::move(*commandLine))) AddApplyMessage(errors, L"PROGRAM_NOT_STARTED", entry.path);
    }
    return errors.empty() ? nullptr : BuildApplyResult(errors, L"", L"");
}

std::unique_ptr<CConfigPage> CPluginAutorun::NewPage() { return std::make_unique<CPluginConfigPage>(settings); }

}  // namespace vx
