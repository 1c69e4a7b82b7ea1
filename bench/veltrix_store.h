#pragma once
// The store the benches that drive Veltrix.exe from outside give it, and the
// floor each of their figures is set against: `Veltrix.exe -apply` of a
// profile of that store in a fresh process, which reads, stamps and writes
// the same file.
#include <windows.h>
#include <commctrl.h>

#include <string>

#include "bench_timer.h"
#include "engine/profile_list.h"
#include "program_folder.h"

namespace vx::bench {

// Records without a configuration blob (100,000 of them stay under the
// profile file's size limit), "Profile <i>" with id i, in 10 groups (1 below
// 10 profiles). Profile 0 has the hot key Ctrl+Alt+Shift+F11. False when the
// file could not be written.
inline bool WriteProfiles(const vx::testing::ProgramFolder& folder, int count) {
    vx::CProfileList list;
    list.Load(folder.File(L"configs.xml"));
    list.ClearProfiles();
    const int groups = count >= 10 ? 10 : 1;
    for (int g = 0; g < groups; ++g) list.AddGroup({g, L"Group " + std::to_wstring(g)});
    for (int i = 0; i < count; ++i) {
        vx::PROFILE_PARAMS profile;
        profile.id = i;
        profile.group_id = i % groups;
        profile.name = L"Profile " + std::to_wstring(i);
        profile.description = L"Office network, printer and proxy number " + std::to_wstring(i);
        if (i == 0) {
            profile.hotkey_key = VK_F11;
            profile.hotkey_mod = HOTKEYF_CONTROL | HOTKEYF_ALT | HOTKEYF_SHIFT;
        }
        list.AddProfile(profile);
    }
    return list.Save() != 0;
}

// The floor: a store of that many written, then `-apply "Profile 0"` timed to
// the process's end, in ms; negative when the file could not be written or
// the program failed.
inline double ApplyFloorMilliseconds(const vx::testing::ProgramFolder& folder, int count, DWORD patience) {
    if (!WriteProfiles(folder, count)) return -1;
    Stopwatch clock;
    clock.Start();
    if (folder.RunVeltrix(L"-apply \"Profile 0\"", patience) != 0) return -1;
    return clock.Milliseconds();
}

}  // namespace vx::bench
