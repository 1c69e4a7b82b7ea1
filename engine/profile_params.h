#pragma once
// One profile and one profile group, copied by value everywhere.
#include <windows.h>

#include <cstdint>
#include <string>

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
    // Child elements of the profile's record that this program does not know,
    // as read (XML text); written back after the others so that nothing of a
    // newer or hand-edited file is lost.
    std::wstring other_elements;
};

struct GROUP_PARAMS {
    int32_t id = -1;
    std::wstring name;
};

}  // namespace vx
