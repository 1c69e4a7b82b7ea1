#pragma once
// One profile and one profile group, copied by value everywhere.
#include <windows.h>

#include <cstdint>
#include <string>
#include <utility>

namespace vx {

struct PROFILE_PARAMS {
    int32_t id = -1;
    int32_t group_id = -1;  // -1: no group
    std::wstring name;
    std::wstring description;
    std::wstring icon;
    uint16_t hotkey_key = 0;  // virtual-key code; 0: no hot key
    uint16_t hotkey_mod = 0;  // HOTKEYF_* bits
    std::wstring plugins;     // the configuration blob: <plugins><plugin>...</plugin></plugins>
    SYSTEMTIME applied{};     // local time of the last apply; year 0: never applied
    uint32_t hits = 0;
    // What the profile's record in the file holds that this program does not
    // read: the record's attributes, comments, processing instructions,
    // elements it does not know, a hot key or group id it cannot read. Kept as
    // the record element without the parts read (XML text; empty for most
    // records) and written back with the record, so that nothing of a newer
    // or hand-edited file is lost.
    std::wstring kept_xml;
};

struct GROUP_PARAMS {
    GROUP_PARAMS() = default;
    GROUP_PARAMS(int32_t groupId, std::wstring groupName) : id(groupId), name(std::move(groupName)) {}

    int32_t id = -1;
    std::wstring name;
    std::wstring kept_xml;  // as for a profile
};

}  // namespace vx
