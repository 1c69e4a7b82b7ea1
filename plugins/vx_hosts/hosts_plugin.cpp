#include "hosts_plugin.h"

#include <algorithm>

#include "plugin_sdk/apply_result.h"
#include "hosts_address.h"
#include "hosts_file.h"
#include "hosts_format.h"
#include "hosts_page.h"
#include "hosts_system.h"
#include "plugin_sdk/summary_html.h"

namespace vx {

constexpr PluginIdentity kPluginIdentity{
    .pid = kHostsPluginId,
    .name = L"Hosts",
    .runsAsSystem = true,
    .order = 100,
    .configOrder = 200,
    .configName = L"Hosts",
    .type = kTypeNetwork,
    .canApply = true,
    .canDetect = true,
};

CPluginHosts::CPluginHosts(HostsPathSource hostsPath)
    : CListPlugin<HOST_PARAMS>(kPluginIdentity), hostsPath_(hostsPath) {
    summary = {L"NO_HOST_ITEMS", {L"HOST", L"IP_ADDRESS"}};
}

std::unique_ptr<CConfigPage> CPluginHosts::NewPage() { return std::make_unique<CPluginConfigPage>(settings); }

namespace {

// One warning per entry that the hosts file cannot take.
std::wstring LeftOutWarnings(const HostList& hosts) {
    std::wstring warnings;
    for (const HOST_PARAMS& host : hosts)
        if (!IsWritableEntry(host)) AddApplyMessage(warnings, L"HOST_LEFT_OUT", host.ip + L" " + host.name);
    return warnings;
}

}  // namespace

const wchar_t* CPluginHosts::FailedApply(const wchar_t* errorKey, const std::wstring& path,
                                         const std::wstring& warnings) {
    std::wstring errors;
    AddApplyMessage(errors, errorKey, path);
    return BuildApplyResult(errors, warnings, L"");
}

// Writes nothing unless the configuration is readable and the hosts file can
// be read and rewritten; the file is replaced whole, in its own encoding, so a
// failed write leaves it as it was. A file that is not written is named in the
// result's errors, and its result carries no backup. A list none of whose
// entries can be written leaves the file as it is: writing it would take
// every entry away. The backup lists the entries the file held (an empty list
// too) and carries the text below the header exactly: applying the backup puts
// that text back as long as it still holds just the listed entries, and
// otherwise writes the listed entries.
const wchar_t* CPluginHosts::ApplyConfig(const wchar_t* xml) {
    HostList hosts;
    std::optional<std::wstring> replaced;
    bool loaded = ReadSettingsXml(xml, hosts, &replaced);
    settings.Assign(hosts);
    if (!loaded) return nullptr;
    const bool restore = replaced && ParseHostsEntries(*replaced) == hosts;
    const std::wstring warnings = restore ? L"" : LeftOutWarnings(hosts);
    std::wstring path = hostsPath_();
    if (!restore && !hosts.empty() && std::none_of(hosts.begin(), hosts.end(), IsWritableEntry))
        return FailedApply(L"NO_HOST_TO_WRITE", path, warnings);
    switch (path.empty() ? RewriteAccess::kMissing : CheckRewriteAccess(path)) {
    case RewriteAccess::kMissing: return FailedApply(L"HOSTS_FILE_MISSING", path, warnings);
    case RewriteAccess::kRefused: return FailedApply(L"HOSTS_FILE_NOT_WRITTEN", path, warnings);
    case RewriteAccess::kAllowed: break;
    }
    HostsFileText current;
    if (!ReadHostsText(path, current)) return FailedApply(L"HOSTS_FILE_NOT_READ", path, warnings);
    const HostsTextParts parts = SplitHostsText(current.text);
    const bool written = restore ? RestoreHostsFile(path, parts.header, *replaced, current.encoding)
                                 : WriteHostsFile(path, parts.header, hosts, current.encoding);
    if (!written) return FailedApply(L"HOSTS_FILE_NOT_WRITTEN", path, warnings);
    return BuildApplyResult(L"", warnings,
                            WriteSettingsXml(ParseHostsEntries(current.text), std::wstring(parts.below)));
}

bool CPluginHosts::DetectRecords(HostList& hosts) {
    std::wstring path = hostsPath_();
    return !path.empty() && ReadHostsFile(path, hosts);
}

std::wstring CPluginHosts::SummaryRow(const HOST_PARAMS& host) const {
    if (!host.enabled) return L"";
    return HtmlEntryRow({host.name, host.ip});
}

}  // namespace vx
