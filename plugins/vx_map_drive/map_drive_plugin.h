#pragma once
// CPluginMapDrive: makes a profile carry the user's mapped network drives:
// letters connected to network folders (with or without an account), letters
// disconnected, and whether every existing mapping is disconnected first. It
// runs as USER, in the main program. Its backup undoes what the apply did:
// the drives it disconnected come back, the ones it connected go; the drives
// it could not connect or disconnect are named in the result's errors. Its
// page is the framework's check-box list page (map_drive_page.h).
#include <memory>

#include "plugin_sdk/list_plugin.h"
#include "map_drive_settings.h"
#include "map_drive_system.h"

namespace vx {

class CPluginMapDrive : public CListPlugin<DRIVE_MAPPINGS> {
public:
    explicit CPluginMapDrive(NetworkDrives& drives);

    const wchar_t* ApplyConfig(const wchar_t* xml) override;

protected:
    std::unique_ptr<CConfigPage> NewPage() override;
    bool ReadRecords(const wchar_t* xml, MappingList& mappings) override {
        return ReadSettingsXml(xml, unmap_current_drives, mappings);
    }
    std::wstring WriteRecords(const MappingList& mappings) const override {
        return WriteSettingsXml(unmap_current_drives, mappings);
    }
    bool DetectRecords(MappingList& mappings) override;
    std::wstring SummaryRow(const DRIVE_MAPPINGS& mapping) const override;

private:
    // Connects the mapping, choosing its letter first when it has an
    // automatic one; false, and nothing tried, when no letter is free. A
    // mapping not connected is named in the errors.
    bool Connect(DRIVE_MAPPINGS& mapping, const MappingList& records, std::wstring& errors);

    NetworkDrives& drives_;
    int unmap_current_drives = 0;  // 1: disconnect every network drive before applying
};

}  // namespace vx
