#pragma once
// CPluginMapDrive: makes a profile carry the user's mapped network drives:
// letters connected to network folders (with or without an account), letters
// disconnected, and whether every existing mapping is disconnected first. It
// runs as USER, in the main program. Its backup undoes what the apply did:
// the drives it disconnected come back, the ones it connected go. Its page is
// the framework's check-box list page (map_drive_page.h).
#include <memory>

#include "list_plugin.h"
#include "map_drive_settings.h"
#include "map_drive_system.h"

namespace vx {

class CPluginMapDrive : public CListPlugin<DRIVE_MAPPINGS> {
public:
    explicit CPluginMapDrive(NetworkDrives& drives);

    const wchar_t* ApplyConfig(const wchar_t* xml) override;
    const wchar_t* DetectConfig() override;
    const wchar_t* GetConfigInfo(DWORD languageId, HMODULE module, const wchar_t* xml) override;
    int LoadSettings(const wchar_t* xml) override;
    int BuildConfigXml(std::wstring& xml) override;

protected:
    std::unique_ptr<CConfigPage> NewPage() override;

private:
    MappingList Mappings() const;
    void SetMappings(const MappingList& mappings);
    // Connects the mapping, choosing its letter first when it has an
    // automatic one; false, and nothing tried, when no letter is free.
    bool Connect(DRIVE_MAPPINGS& mapping, const MappingList& records);

    NetworkDrives& drives_;
    int unmap_current_drives = 0;  // 1: disconnect every network drive before applying
};

}  // namespace vx
