#include "hosts_plugin.h"

#include "hosts_address.h"
#include "hosts_file.h"
#include "hosts_format.h"
#include "hosts_page.h"
#include "hosts_system.h"
#include "plugin_language.h"
#include "summary_html.h"

namespace vx {

CPluginHosts::CPluginHosts(HostsPathSource hostsPath) : hostsPath_(hostsPath) {
    pid = kHostsPluginId;
    name = L"Hosts";
    run_as = 1;
    order = 100;
    config_order = 200;
    config_name = L"Hosts";
    type = kTypeNetwork;
    can_apply = 1;
    can_detect = 1;
}

std::unique_ptr<CConfigPage> CPluginHosts::NewPage() { return std::make_unique<CPluginConfigPage>(settings); }

namespace {

// One warning line per entry that the hosts file cannot take, its control
// characters shown as blanks.
std::wstring LeftOutWarnings(const HostList& hosts) {
    std::wstring warnings;
    for (const HOST_PARAMS& host : hosts) {
        if (IsWritableEntry(host)) continue;
        std::wstring entry = host.ip + L" " + host.name;
        for (wchar_t& c : entry)
            if (HasControlCharacter(std::wstring_view(&c, 1))) c = L' ';
        if (!warnings.empty()) warnings += L"\r\n";
        warnings += TranslateWith(L"HOST_LEFT_OUT", entry);
    }
    return warnings;
}

}  // namespace

// Writes nothing unless the configuration is readable and the hosts file can
// be read and rewritten; the file is replaced whole, in its own encoding, so a
// failed write leaves it as it was. The backup lists the entries the file held
// (an empty list too) and carries the text below the header exactly: applying the
// backup puts that text back as long as it still holds just the listed
// entries, and otherwise writes the listed entries.
const wchar_t* CPluginHosts::ApplyConfig(const wchar_t* xml) {
    HostList hosts;
    std::optional<std::wstring> replaced;
    bool loaded = ParseHostsConfig(xml, hosts, &replaced);
    SetEntries(hosts);
    if (!loaded) return nullptr;
    std::wstring path = hostsPath_();
    if (path.empty() || !CanRewriteFile(path)) return nullptr;
    HostsFileText current;
    if (!ReadHostsText(path, current)) return nullptr;
    const HostsTextParts parts = SplitHostsText(current.text);
    const bool restore = replaced && ParseHostsEntries(*replaced) == hosts;
    const bool written = restore ? RestoreHostsFile(path, parts.header, *replaced, current.encoding)
                                 : WriteHostsFile(path, parts.header, hosts, current.encoding);
    if (!written) return nullptr;
    return BuildApplyResult(L"", restore ? L"" : LeftOutWarnings(hosts),
                            FormatHostsConfig(ParseHostsEntries(current.text), std::wstring(parts.below)));
}

const wchar_t* CPluginHosts::DetectConfig() {
    settings.RemoveAll();
    std::wstring path = hostsPath_();
    HostList hosts;
    if (path.empty() || !ReadHostsFile(path, hosts)) return SetDetectResult(L"", L"", L"");
    SetEntries(hosts);
    return SetDetectResult(L"", L"", FormatHostsConfig(hosts));
}

// The active entries as a table of names and addresses.
const wchar_t* CPluginHosts::GetConfigInfo(DWORD languageId, HMODULE module, const wchar_t* xml) {
    InitLanguage(module, languageId);
    if (!LoadSettings(xml)) return nullptr;
    if (settings.GetCount() == 0) return SetInfoHtml(HtmlNoEntries(Translate(L"NO_HOST_ITEMS")));
    std::wstring html = kHtmlTableStart;
    html += HtmlHeadingRow({Translate(L"HOST"), Translate(L"IP_ADDRESS")});
    for (const HOST_PARAMS& host : Entries())
        if (host.enabled) html += HtmlEntryRow({host.name, host.ip});
    html += kHtmlTableEnd;
    return SetInfoHtml(html);
}

int CPluginHosts::LoadSettings(const wchar_t* xml) {
    HostList hosts;
    bool loaded = ParseHostsConfig(xml, hosts);
    SetEntries(hosts);
    return loaded ? 1 : 0;
}

int CPluginHosts::BuildConfigXml(std::wstring& xml) {
    xml = FormatHostsConfig(Entries());
    return 1;
}

HostList CPluginHosts::Entries() const {
    HostList hosts;
    for (size_t i = 0; i < settings.GetCount(); ++i) hosts.push_back(settings.GetAt(i));
    return hosts;
}

void CPluginHosts::SetEntries(const HostList& hosts) {
    settings.RemoveAll();
    for (const HOST_PARAMS& host : hosts) settings.Add(host);
}

}  // namespace vx
