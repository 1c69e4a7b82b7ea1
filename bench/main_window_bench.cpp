// Veltrix.exe from process start to its main window shown and painted, with
// 1, 1,000, 10,000 and 100,000 profiles in 10 groups, in one run, and the
// committed memory the process holds per profile once the window is painted.
// The window counts as up when it answers the open message; the paint is then
// forced through at once (a sent WM_PAINT), so it is included.
// In the same runs: Ctrl+E to the profile dialog shown and idle, its Cancel
// back to an idle main window, and the exit message to the process's end.
#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "bench_timer.h"
#include "process_memory.h"
#include "engine/profile_list.h"
#include "program_folder.h"

namespace {

struct Figures {
    int profiles = 0;
    std::vector<double> times;  // milliseconds, one per run
    double milliseconds = 0;    // their median
    SIZE_T committedBytes = 0;  // once painted, of the last run
    std::vector<double> editOpen, editClose, exit;  // milliseconds, one per run
};

constexpr UINT kEditCommand = 32790;  // Ctrl+E

struct WindowSearch {
    DWORD processId;
    HWND except;
    HWND found;
};

BOOL CALLBACK TakeOtherVisibleWindow(HWND window, LPARAM context) {
    auto& search = *reinterpret_cast<WindowSearch*>(context);
    DWORD owner = 0;
    GetWindowThreadProcessId(window, &owner);
    if (owner != search.processId || window == search.except || !IsWindowVisible(window)) return TRUE;
    search.found = window;
    return FALSE;
}

// A visible top-level window of the process other than the main window.
HWND OtherVisibleWindow(DWORD processId, HWND mainWindow) {
    WindowSearch search{processId, mainWindow, nullptr};
    EnumWindows(TakeOtherVisibleWindow, reinterpret_cast<LPARAM>(&search));
    return search.found;
}

bool Answers(HWND window) {
    DWORD_PTR answer = 0;
    return SendMessageTimeoutW(window, WM_NULL, 0, 0, SMTO_NORMAL, 120000, &answer) != 0;
}

void Fail(const char* what) {
    std::printf("%s\n", what);
    std::exit(1);
}

// Ctrl+E on the selected profile to the dialog shown and answering, then its
// Cancel to the main window answering with the dialog gone.
void OpenAndCancelEdit(DWORD processId, HWND window, Figures& figures) {
    vx::bench::Stopwatch clock;
    clock.Start();
    PostMessageW(window, WM_COMMAND, kEditCommand, 0);
    HWND dialog = nullptr;
    while (!(dialog = OtherVisibleWindow(processId, window))) {
        if (clock.Milliseconds() > 120000) Fail("no profile dialog");
        Sleep(0);
    }
    if (!Answers(dialog)) Fail("the profile dialog does not answer");
    figures.editOpen.push_back(clock.Milliseconds());
    clock.Start();
    PostMessageW(dialog, WM_COMMAND, IDCANCEL, 0);
    while (IsWindow(dialog)) {
        if (clock.Milliseconds() > 120000) Fail("the profile dialog stays");
        Sleep(0);
    }
    if (!Answers(window)) Fail("the main window does not answer");
    figures.editClose.push_back(clock.Milliseconds());
}

void MeasureOnce(const vx::testing::ProgramFolder& folder, Figures& figures) {
    vx::bench::Stopwatch clock;
    clock.Start();
    auto program = folder.StartVeltrix(L"");
    HWND window = program ? program->WaitForMainWindow(120000) : nullptr;
    if (!window) Fail("no main window");
    RedrawWindow(window, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
    figures.times.push_back(clock.Milliseconds());
    HANDLE process = OpenProcess(PROCESS_QUERY_INFORMATION, FALSE, program->ProcessId());
    figures.committedBytes = process ? vx::bench::CommittedPrivateBytes(process) : 0;
    if (process) CloseHandle(process);
    OpenAndCancelEdit(program->ProcessId(), window, figures);
    clock.Start();
    vx::testing::AskToExit(window);
    if (program->WaitForExit(120000) < 0) Fail("the program did not end");
    figures.exit.push_back(clock.Milliseconds());
}

// Records without a configuration blob: 100,000 of them stay under the
// profile file's size limit.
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
        list.AddProfile(profile);
    }
    if (!list.Save()) {
        std::printf("the profile file could not be written\n");
        std::exit(1);
    }
}

double KilobytesPerProfile(const Figures& small, const Figures& large) {
    const double bytes = static_cast<double>(large.committedBytes) - static_cast<double>(small.committedBytes);
    return bytes / (large.profiles - small.profiles) / 1024.0;
}

void PrintRatio(const Figures& small, const Figures& large, const char* goal) {
    std::printf("%d profiles take %.2fx the time of %d (goal: %s)\n", large.profiles,
                large.milliseconds / small.milliseconds, small.profiles, goal);
}

void PrintCommandRatio(const char* what, double small, double large, const Figures& sizeSmall,
                       const Figures& sizeLarge, const char* goal) {
    std::printf("%s: %.1f ms at %d profiles, %.1f ms at %d (the floor): %.2fx (goal: %s)\n", what, large,
                sizeLarge.profiles, small, sizeSmall.profiles, large / small, goal);
}

}  // namespace

int main() {
    // The largest size is slow to start even when linear: fewer runs keep the bench short.
    struct Size {
        int profiles;
        int runs;
    };
    const Size sizes[] = {{1, 5}, {1000, 5}, {10000, 5}, {100000, 3}};
    std::vector<std::unique_ptr<vx::testing::ProgramFolder>> folders;
    std::vector<Figures> figures;
    for (const Size& size : sizes) {
        folders.push_back(std::make_unique<vx::testing::ProgramFolder>());
        WriteProfiles(*folders.back(), size.profiles);
        figures.emplace_back().profiles = size.profiles;
    }
    WIN32_FILE_ATTRIBUTE_DATA file{};
    GetFileAttributesExW(folders.back()->File(L"configs.xml").c_str(), GetFileExInfoStandard, &file);
    std::printf("configs.xml with %d profiles: %lu bytes\n", figures.back().profiles, file.nFileSizeLow);
    // The sizes are taken in turns, so that a busy moment of the machine
    // weighs on all of them alike.
    for (int run = 0; run < sizes[0].runs; ++run)
        for (size_t i = 0; i < std::size(sizes); ++i)
            if (run < sizes[i].runs) MeasureOnce(*folders[i], figures[i]);
    for (Figures& f : figures) f.milliseconds = vx::bench::Median(f.times);
    std::printf("Veltrix.exe start to painted main window, Ctrl+E to the profile dialog shown, its Cancel back\n"
                "to the idle window, and the exit message to the process's end (medians of 5 runs, 3 at 100,000):\n");
    std::printf("%10s %12s %16s %12s %12s %12s\n", "profiles", "start ms", "committed MB", "Ctrl+E ms", "Cancel ms",
                "exit ms");
    for (const Figures& f : figures)
        std::printf("%10d %12.1f %16.1f %12.1f %12.1f %12.1f\n", f.profiles, f.milliseconds,
                    f.committedBytes / (1024.0 * 1024.0), vx::bench::Median(f.editOpen),
                    vx::bench::Median(f.editClose), vx::bench::Median(f.exit));
    PrintRatio(figures[0], figures[1], "within 1.5x");
    PrintRatio(figures[1], figures[2], "within 11x");
    PrintRatio(figures[2], figures[3], "within 11x");
    const Figures& one = figures[0];
    const Figures& most = figures.back();
    PrintCommandRatio("Ctrl+E to the profile dialog shown", vx::bench::Median(one.editOpen),
                      vx::bench::Median(most.editOpen), one, most, "within 3x");
    // No goal of its own: registering the hot keys again reads the store for them.
    PrintCommandRatio("the profile dialog's Cancel back to the idle window", vx::bench::Median(one.editClose),
                      vx::bench::Median(most.editClose), one, most, "none; the store is read for its hot keys");
    std::printf("committed memory per profile, 1 -> 100,000 profiles: %.2f KB (goal: under 3 KB); "
                "10,000 -> 100,000: %.2f KB\n",
                KilobytesPerProfile(figures[0], figures[3]), KilobytesPerProfile(figures[2], figures[3]));
    return 0;
}
