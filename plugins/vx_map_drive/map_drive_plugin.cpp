#include "map_drive_plugin.h"

#include <algorithm>

#include "map_drive_page.h"
#include "plugin_sdk/apply_result.h"
#include "plugin_sdk/summary_html.h"

namespace vx {
namespace {

// What a message names of a mapping: its letter (when it has one) and folder.
std::wstring MappingSubject(const DRIVE_MAPPINGS& mapping) {
    return mapping.letter.empty() ? mapping.path : mapping.letter + L" " + mapping.path;
}

}  // namespace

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

bool CPluginMapDrive::Connect(DRIVE_MAPPINGS& mapping, const MappingList& records, std::wstring& errors) {
    if (mapping.letter_choose_mode > kFixedLetter) {
        // Asked now, so that the drives connected earlier in this apply count.
        std::optional<std::wstring> letter =
            FirstFreeLetter(mapping.letter_choose_mode, LettersInUse(drives_.LogicalDrives(), records));
        if (!letter) {
            AddApplyMessage(errors, L"NO_FREE_DRIVE_LETTER", mapping.path);
            return false;
        }
        mapping.letter = *letter;
    }
    if (drives_.Connect(mapping) == NO_ERROR) return true;
    AddApplyMessage(errors, L"DRIVE_NOT_CONNECTED", MappingSubject(mapping));
    return false;
}

const wchar_t* CPluginMapDrive::ApplyConfig(const wchar_t* xml) {
    if (!LoadSettings(xml)) return nullptr;
    const MappingList& records = settings.Records();
    const MappingList current = CurrentMappings(drives_);
    // The backup holds only what was done: a drive disconnected comes back as
    // a connection, a drive connected goes again as a disconnection.
    std::wstring errors;
    MappingList backup;
    if (unmap_current_drives != 0) {
        for (const DRIVE_MAPPINGS& mapping : current) {
            if (drives_.Disconnect(mapping.letter) == NO_ERROR) backup.push_back(mapping);
            else AddApplyMessage(errors, L"DRIVE_NOT_DISCONNECTED", MappingSubject(mapping));
        }
    }
    for (const DRIVE_MAPPINGS& record : records) {
        if (record.enabled == 0 || record.mount != 0) continue;
        // A letter that is no network drive is as the record wants it.
        DWORD disconnected = drives_.Disconnect(record.letter);
        if (disconnected == ERROR_NOT_CONNECTED) continue;
        if (disconnected != NO_ERROR) {
            AddApplyMessage(errors, L"DRIVE_NOT_DISCONNECTED", record.letter);
            continue;
        }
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
        if (!Connect(mapping, records, errors)) continue;
        DRIVE_MAPPINGS undo = mapping;
        undo.mount = 0;
        undo.letter_choose_mode = kFixedLetter;
        backup.push_back(std::move(undo));
    }

    if (backup.empty() && errors.empty()) return nullptr;
    return BuildApplyResult(errors, L"", backup.empty() ? L"" : WriteRecords(backup));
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
