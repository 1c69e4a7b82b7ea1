#include "map_drive_plugin.h"

#include <algorithm>

#include "map_drive_page.h"
#include "plugin_sdk/summary_html.h"

namespace vx {

constexpr PluginIdentity kPluginIdentity{
    .pid = L"{88939A62-23DC-4ce4-99D7-C1226A754130}",
    .name = L"Map network drive",
    .runsAsSystem = false,
    .order = 400,
    .configOrder = 500,
    .configName = L"Map network drive",
    .type = kTypeNetwork,
    .canApply = true,
    .canDetect = true,
};

constexpr PluginOptions kPluginOptions{.savePageBeforeWrite = true};

CPluginMapDrive::CPluginMapDrive(NetworkDrives& drives)
    : CListPlugin<DRIVE_MAPPINGS>(kPluginIdentity, kPluginOptions), drives_(drives) {
    summary = {L"NO_MAPPED_DRIVES", {L"DRIVE_LETTER", L"NETWORK_PATH"}};
}

std::unique_ptr<CConfigPage> CPluginMapDrive::NewPage() {
    return std::make_unique<CPluginConfigPage>(settings, unmap_current_drives, drives_);
}

bool CPluginMapDrive::Connect(DRIVE_MAPPINGS& mapping, const MappingList& records) {
    if (mapping.letter_choose_mode > kFixedLetter) {
        // Asked now, so that the drives connected earlier in this apply count.
        std::optional<std::wstring> letter =
            FirstFreeLetter(mapping.letter_choose_mode, LettersInUse(drives_.LogicalDrives(), records));
        if (!letter) return false;
        mapping.letter = *letter;
    }
    return drives_.Connect(mapping) == NO_ERROR;
}

const wchar_t* CPluginMapDrive::ApplyConfig(const wchar_t* xml) {
    if (!LoadSettings(xml)) return nullptr;
    const MappingList& records = settings.Records();
    const MappingList current = CurrentMappings(drives_);
    // The backup holds only what was done: a drive disconnected comes back as
    // a connection, a drive connected goes again as a disconnection.
    MappingList backup;
    if (unmap_current_drives != 0) {
        for (const DRIVE_MAPPINGS& mapping : current)
            if (drives_.Disconnect(mapping.letter) == NO_ERROR) backup.push_back(mapping);
    }
    for (const DRIVE_MAPPINGS& record : records) {
        if (record.enabled == 0 || record.mount != 0) continue;
        if (drives_.Disconnect(record.letter) != NO_ERROR) continue;
        DRIVE_MAPPINGS restored = record;
        restored.mount = 1;
        restored.letter_choose_mode = kFixedLetter;
        // What the letter was connected to, rather than what the profile names.
        auto was = std::find_if(current.begin(), current.end(),
                                [&](const DRIVE_MAPPINGS& drive) { return drive.letter == record.letter; });
        if (was != current.end()) restored.path = was->path;
        backup.push_back(std::move(restored));
    }

    MappingList connections;
    for (const DRIVE_MAPPINGS& record : records)
        if (record.enabled != 0 && record.mount != 0) connections.push_back(record);
    // Fixed letters first; records of one mode keep the profile's order.
    std::stable_sort(connections.begin(), connections.end(), [](const DRIVE_MAPPINGS& a, const DRIVE_MAPPINGS& b) {
        return a.letter_choose_mode < b.letter_choose_mode;
    });
    for (DRIVE_MAPPINGS& mapping : connections) {
        if (!Connect(mapping, records)) continue;
        DRIVE_MAPPINGS undo = mapping;
        undo.mount = 0;
        undo.letter_choose_mode = kFixedLetter;
        backup.push_back(std::move(undo));
    }

    if (backup.empty()) return nullptr;
    return BuildApplyResult(L"", L"", WriteRecords(backup));
}

bool CPluginMapDrive::DetectRecords(MappingList& mappings) {
    mappings = CurrentMappings(drives_);
    return true;
}

std::wstring CPluginMapDrive::SummaryRow(const DRIVE_MAPPINGS& mapping) const {
    if (mapping.enabled == 0) return L"";
    return HtmlEntryRow({mapping.letter, mapping.path});
}

}  // namespace vx
