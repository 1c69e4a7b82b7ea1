// Veltrix.exe from process start to its main window shown and painted, with
// 1,000 profiles in 10 groups against one profile, in one run. The window
// counts as up when it answers the open message; the paint is then forced
// through at once (a sent WM_PAINT), so it is included.
#include <windows.h>

#include <cstdio>
#include <string>

#include "bench_timer.h"
#include "profile_list.h"
#include "program_folder.h"

namespace {

double StartToPaintMs(const vx::testing::ProgramFolder& folder) {
    return vx::bench::MedianMilliseconds(5, [&] {
        auto program = folder.StartVeltrix(L"");
        HWND window = program ? program->WaitForMainWindow(60000) : nullptr;
        if (!window) {
            std::printf("no main window\n");
            std::exit(1);
        }
        RedrawWindow(window, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
        vx::testing::AskToExit(window);
        program->WaitForExit(60000);
    });
}

void WriteProfiles(const vx::testing::ProgramFolder& folder, int count) {
    vx::CProfileList list;
    list.Load(folder.File(L"configs.xml"));
    const int groups = count >= 10 ? 10 : 1;
    for (int g = 0; g < groups; ++g) list.AddGroup({g, L"Group " + std::to_wstring(g)});
    for (int i = 0; i < count; ++i) {
        vx::PROFILE_PARAMS profile;
        profile.id = i;
        profile.group_id = i % groups;
        profile.name = L"Profile " + std::to_wstring(i);
        profile.description = L"Office network, printer and proxy number " + std::to_wstring(i);
        profile.plugins = L"<plugins><plugin><pid>{A}</pid><enabled>1</enabled></plugin></plugins>";
        list.AddProfile(profile);
    }
    if (!list.Save()) {
        std::printf("the profile file could not be written\n");
        std::exit(1);
    }
}

}  // namespace

int main() {
    vx::testing::ProgramFolder one, thousand;
    WriteProfiles(one, 1);
    WriteProfiles(thousand, 1000);
    const double oneMs = StartToPaintMs(one);
    const double thousandMs = StartToPaintMs(thousand);
    WIN32_FILE_ATTRIBUTE_DATA file{};
    GetFileAttributesExW(thousand.File(L"configs.xml").c_str(), GetFileExInfoStandard, &file);
    std::printf("configs.xml with 1,000 profiles: %lu bytes\n", file.nFileSizeLow);
    std::printf("Veltrix.exe start to painted main window, median of 5 runs:\n");
    std::printf("%10s %12s\n", "profiles", "ms");
    std::printf("%10d %12.1f\n", 1, oneMs);
    std::printf("%10d %12.1f\n", 1000, thousandMs);
    std::printf("1,000 profiles take %.2fx the time of one (goal: within 1.5x)\n", thousandMs / oneMs);
    return 0;
}
