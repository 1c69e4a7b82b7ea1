#include "autorun_plugin.h"

#include "autorun_launch.h"
#include "autorun_page.h"
#include "autorun_system.h"

namespace vx {

CPluginAutorun::CPluginAutorun() {
    pid = L"{0461D481-7CB4-4581-8156-DFAF038245D9}";
    name = L"Autorun applications";
    run_as = 0;
    order = 700;
    config_order = 100;
    config_name = L"Launch";
    type = kTypeApplications;
    can_apply = 1;
    can_detect = 0;
}

// One snapshot of the running processes serves every entry, so a program that
// an earlier entry started does not hold back a later one.
const wchar_t* CPluginAutorun::ApplyConfig(const wchar_t* xml) {
    if (!LoadSettings(xml)) return nullptr;
    const std::wstring userName = CurrentUserName();
    const CProcessList processes;
    for (size_t i = 0; i < settings.GetCount(); ++i) {
        const APPLICATION_PARAMS entry = settings.GetAt(i);
        if (!entry.enable) continue;
        if (entry.single_instance && IsRunningForUser(ProgramFileName(entry.path), processes, userName)) continue;
        // A line too long for its buffer is skipped rather than started cut short.
        if (std::optional<std::wstring> commandLine = BuildCommandLine(entry)) StartProgram(std::move(*commandLine));
    }
    return nullptr;
}

int CPluginAutorun::LoadSettings(const wchar_t* xml) { return LoadApplications(xml, settings) ? 1 : 0; }

int CPluginAutorun::BuildConfigXml(std::wstring& xml) {
    if (CConfigPage* page = OpenPage()) page->ExchangeSettings(1);
    xml = BuildApplicationsXml(settings);
    return 1;
}

std::unique_ptr<CConfigPage> CPluginAutorun::NewPage() { return std::make_unique<CPluginConfigPage>(settings); }

namespace {
CPluginAutorun plugin;
}  // namespace

}  // namespace vx
