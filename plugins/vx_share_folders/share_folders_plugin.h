#pragma once
// CPluginShareFolders: makes a profile carry the computer's shared folders:
// which folders are shared under which names, for which accounts, and
// whether every other shared folder stops being shared. Creating a share also
// gives its accounts the same rights on the folder itself. It runs as SYSTEM
// (through the service). Its backup undoes what the apply did: the shares it
// stopped come back, the ones it created go; the shares it could not create or
// stop are named in the result's errors. Its page is the framework's
// check-box list page (share_folders_page.h).
#include <memory>

#include "plugin_sdk/list_plugin.h"
#include "share_folders_settings.h"
#include "share_folders_system.h"

namespace vx {

class CPluginShareFolders : public CListPlugin<SHARED_RESOURCE> {
public:
    explicit CPluginShareFolders(ShareSystem& system);

    const wchar_t* ApplyConfig(const wchar_t* xml) override;

protected:
    std::unique_ptr<CConfigPage> NewPage() override;
    bool ReadRecords(const wchar_t* xml, ShareList& shares) override {
        return ReadSettingsXml(xml, stop_sharing_other, shares);
    }
    std::wstring WriteRecords(const ShareList& shares) const override {
        return WriteSettingsXml(stop_sharing_other, shares);
    }
    bool DetectRecords(ShareList& shares) override;
    std::wstring SummaryRow(const SHARED_RESOURCE& share) const override;

private:
    // The shared folders the server lists; false when it cannot list them.
    bool CurrentShares(ShareList& shares);
    // Shares the record's folder; true when the share was created. A share
    // not created is named in the errors, folder rights not given in the
    // warnings.
    bool CreateShare(const SHARED_RESOURCE& share, std::wstring& errors, std::wstring& warnings);

    ShareSystem& system_;
    int stop_sharing_other = 1;  // 1: stop sharing every other folder before applying
};

}  // namespace vx
