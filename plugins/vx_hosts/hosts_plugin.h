#pragma once
// CPluginHosts: the hosts plug-in. Its settings are the entries a profile
// writes into the hosts file. Applying rewrites the file with them below the
// comment block at its top and hands back the entries it held before, with
// the text it replaced so that a restore gives the file back; detecting
// reads the entries it holds now. Its page lists the entries (hosts_page.h).
#include <memory>
#include <string>

#include "hosts_settings.h"
#include "plugin_sdk/list_plugin.h"

namespace vx {

inline constexpr wchar_t kHostsPluginId[] = L"{5CAC60EC-7177-44c3-B8E7-9AD37416C765}";

class CPluginHosts : public CListPlugin<HOST_PARAMS> {
public:
    // Where the hosts file is; the library asks the system (SystemHostsFilePath).
    using HostsPathSource = std::wstring (*)();

    explicit CPluginHosts(HostsPathSource hostsPath);

    const wchar_t* ApplyConfig(const wchar_t* xml) override;

protected:
    std::unique_ptr<CConfigPage> NewPage() override;
    bool ReadRecords(const wchar_t* xml, HostList& hosts) override { return ReadSettingsXml(xml, hosts); }
    std::wstring WriteRecords(const HostList& hosts) const override { return WriteSettingsXml(hosts); }
    // The entries the hosts file holds; false when it has none or cannot be read.
    bool DetectRecords(HostList& hosts) override;
    // The active entries' names and addresses.
    std::wstring SummaryRow(const HOST_PARAMS& host) const override;

private:
    // A result that names the file not written and carries no backup.
    const wchar_t* FailedApply(const wchar_t* errorKey, const std::wstring& path, const std::wstring& warnings);

    HostsPathSource hostsPath_;
};

}  // namespace vx
