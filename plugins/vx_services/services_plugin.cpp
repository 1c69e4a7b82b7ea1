#include "services_plugin.h"

#include <set>
#include <utility>

#include "plugin_sdk/apply_result.h"
#include "plugin_sdk/plugin_language.h"
#include "services_page.h"
#include "plugin_sdk/summary_html.h"

namespace vx {
namespace {

SERVICE_CONFIG Reversed(SERVICE_CONFIG entry, ServiceAction undo) {
    entry.state = undo;
    return entry;
}

// The dependents a stop took down, to be started again in the reverse order
// of their stop, so that each starts after the services it depends on.
ServiceList StartEntriesFor(const ServiceList& stoppedDependents) {
    ServiceList entries;
    for (auto it = stoppedDependents.rbegin(); it != stoppedDependents.rend(); ++it)
        entries.push_back(Reversed(*it, kActionStart));
    return entries;
}

// What a message names of an entry: the name the page shows.
std::wstring ServiceSubject(const SERVICE_CONFIG& entry) { return entry.display.empty() ? entry.name : entry.display; }

const wchar_t* SummaryStateKey(int action) {
    switch (action) {
    case kActionStart: return L"STARTED";
    case kActionRestart: return L"RESTARTED";
    default: return L"STOPPED";
    }
}

}  // namespace

constexpr PluginIdentity kPluginIdentity{
    .pid = L"{DDEF8D19-9260-4a2f-9303-13B629AE29B8}",
    .name = L"System services settings",
    .runsAsSystem = true,
    .order = 390,
    .configOrder = 100,
    .configName = L"System services",
    .type = kTypeSystem,
    .canApply = true,
    .canDetect = true,
};

CPluginServices::CPluginServices(const ServiceControl& control)
    : CListPlugin<SERVICE_CONFIG>(kPluginIdentity), control_(control) {
    summary = {L"NO_MAPPED_DRIVES", {L"SERVICE", L"STATE"}};
}

std::unique_ptr<CConfigPage> CPluginServices::NewPage() {
    return std::make_unique<CPluginConfigPage>(settings, control_);
}

bool CPluginServices::ApplyEntry(SC_HANDLE manager, const InstalledServiceNames& installed, const SERVICE_CONFIG& entry,
                                 ServiceList& backup, std::wstring& errors) const {
    if (entry.state != kActionStart && entry.state != kActionStop && entry.state != kActionRestart) {
        AddApplyMessage(errors, L"SERVICE_ACTION_UNKNOWN", ServiceSubject(entry));
        return false;
    }
    DWORD state = 0;
    if (!installed.MayBeInstalled(entry.name) || !control_.QueryServiceState(manager, entry.name, state)) {
        AddApplyMessage(errors, L"SERVICE_NOT_FOUND", ServiceSubject(entry));
        return false;
    }
    bool running = state == SERVICE_RUNNING;
    bool changed = false;
    ServiceList stoppedDependents;
    auto start = [&](const SERVICE_CONFIG& service) {
        const bool started = control_.StartServiceAndWait(manager, service.name);
        if (!started) AddApplyMessage(errors, L"SERVICE_NOT_STARTED", ServiceSubject(service));
        return started;
    };
    auto stop = [&] {
        const bool stopped = control_.StopServiceAndWait(manager, entry.name, stoppedDependents);
        if (!stopped) AddApplyMessage(errors, L"SERVICE_NOT_STOPPED", ServiceSubject(entry));
        return stopped;
    };
    switch (entry.state) {
    case kActionStart:
        if (!running && start(entry)) {
            backup.push_back(Reversed(entry, kActionStop));
            changed = true;
        }
        break;
    case kActionStop:
        if (!running) break;
        if (stop()) {
            backup.push_back(Reversed(entry, kActionStart));
            changed = true;
        }
        // A restore starts the dependents again after the service.
        for (const SERVICE_CONFIG& dependent : StartEntriesFor(stoppedDependents)) backup.push_back(dependent);
        break;
    case kActionRestart: {
        bool failedToStop = running && !stop();
        changed = running && !failedToStop;
        if (!failedToStop) changed = start(entry) || changed;
        // The dependents that the stop took down come back in either case.
        for (const SERVICE_CONFIG& dependent : StartEntriesFor(stoppedDependents)) start(dependent);
        break;
    }
    }
    return changed || !stoppedDependents.empty();
}

const wchar_t* CPluginServices::ApplyConfig(const wchar_t* xml) {
    if (!LoadSettings(xml)) return nullptr;
    std::wstring errors;
    ServiceList backup;
    ServiceHandle manager = control_.OpenManager();
    if (!manager) {
        for (const SERVICE_CONFIG& entry : settings)
            if (entry.enabled != 0) AddApplyMessage(errors, L"SERVICE_MANAGER_NOT_OPENED", ServiceSubject(entry));
    } else {
        const InstalledServiceNames installed(manager.Get());
        // An entry that repeats one carried out since a service last changed its
        // state would come to the same: the system is not asked again.
        std::set<std::pair<std::wstring, int>> sinceLastChange;
        for (const SERVICE_CONFIG& entry : settings) {
            if (entry.enabled == 0 || !sinceLastChange.insert({FoldedServiceName(entry.name), entry.state}).second)
                continue;
            if (ApplyEntry(manager.Get(), installed, entry, backup, errors)) sinceLastChange.clear();
        }
    }
    if (backup.empty() && errors.empty()) return nullptr;
    return BuildApplyResult(errors, L"", backup.empty() ? L"" : WriteSettingsXml(backup));
}

// A listing the manager refuses is no detected list: it gives no configuration,
// never one without services.
bool CPluginServices::DetectRecords(ServiceList& services) {
    return control_.EnumerateServices(control_.OpenManager().Get(), services);
}

std::wstring CPluginServices::SummaryRow(const SERVICE_CONFIG& entry) const {
    if (entry.enabled == 0) return L"";
    return HtmlEntryRow({entry.display, Translate(SummaryStateKey(entry.state))});
}

}  // namespace vx
