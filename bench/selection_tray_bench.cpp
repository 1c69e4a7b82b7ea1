// Veltrix.exe with 1,000, 10,000 and 100,000 profiles, driven from outside as
// a user drives it, one fresh program per size, run and window:
// - the selection at start: the start to the selection window shown and
//   answering, and F4 to its open list of profiles shown;
// - the tray menu: the icon's message to the menu shown; Down, Down, Enter to
//   the profiles' submenu shown; and from there End and Enter, again in every
//   submenu that opens, until the last profile is chosen and the menu gone.
// Each beside its floor in the same run: `Veltrix.exe -apply` of a profile of
// that store in a fresh process (veltrix_store.h).
#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "bench_size.h"
#include "bench_timer.h"
#include "program_folder.h"
#include "temp_dir.h"
#include "ui_probe.h"
#include "veltrix_store.h"

namespace {

constexpr UINT kTrayMenuMessage = 1028;  // from the tray icon: open the menu
const DWORD kPatience = vx::bench::Sized(600000, 60000);  // what a step may take before the bench gives up

enum Figure { kSelectionShown, kSelectionListShown, kTrayShown, kTrayProfilesShown, kTrayLastChosen, kApplyFloor, kFigureCount };

struct Figures {
    int profiles = 0;
    std::vector<double> times[kFigureCount];
    double Median(Figure figure) const { return times[figure].empty() ? 0 : vx::bench::Median(times[figure]); }
};

const char* step = "";  // what is being timed, for the message of a failure

[[noreturn]] void Fail(const char* what, int profiles) {
    std::printf("%s (%d profiles, %s)\n", what, profiles, step);
    std::exit(1);
}

struct WindowSearch {
    DWORD processId;
    const wchar_t* className;  // null for any
    std::vector<HWND> found;
};

BOOL CALLBACK TakeVisibleWindow(HWND window, LPARAM context) {
    auto& search = *reinterpret_cast<WindowSearch*>(context);
    DWORD owner = 0;
    GetWindowThreadProcessId(window, &owner);
    wchar_t className[32] = L"";
    if (search.className) GetClassNameW(window, className, 32);
    if (owner == search.processId && IsWindowVisible(window) &&
        (!search.className || lstrcmpW(className, search.className) == 0))
        search.found.push_back(window);
    return TRUE;
}

// The process's visible top-level windows of the class (any class for null).
std::vector<HWND> VisibleWindows(DWORD processId, const wchar_t* className) {
    WindowSearch search{processId, className, {}};
    EnumWindows(TakeVisibleWindow, reinterpret_cast<LPARAM>(&search));
    return search.found;
}

size_t ShownMenus(DWORD processId) { return VisibleWindows(processId, L"#32768").size(); }

template <class Condition>
void WaitUntil(Condition condition, const char* what, int profiles) {
    vx::bench::Stopwatch clock;
    clock.Start();
    while (!condition()) {
        if (clock.Milliseconds() > kPatience) Fail(what, profiles);
        Sleep(0);
    }
}

void Answers(HWND window, int profiles) {
    DWORD_PTR answer = 0;
    if (!SendMessageTimeoutW(window, WM_NULL, 0, 0, SMTO_NORMAL, kPatience, &answer))
        Fail("the window does not answer", profiles);
}

void WriteSettings(const vx::testing::ProgramFolder& folder, bool selectionAtStart) {
    vx::testing::WriteBytes(folder.File(L"settings.xml"),
                            std::string("<?xml version=\"1.0\"?>\n<settings><general><start><profile_selection><![CDATA[") +
                                (selectionAtStart ? "1" : "0") + "]]></profile_selection></start></general></settings>");
}

void EndProgram(vx::testing::RunningVeltrix& program, HWND window, int profiles) {
    vx::testing::AskToExit(window);
    if (program.WaitForExit(kPatience) != 0) Fail("the program did not end cleanly", profiles);
}

void MeasureSelection(const vx::testing::ProgramFolder& folder, Figures& figures) {
    const int profiles = figures.profiles;
    step = "selection at start";
    if (!vx::bench::WriteProfiles(folder, profiles)) Fail("the profile file could not be written", profiles);
    WriteSettings(folder, true);
    vx::bench::Stopwatch clock;
    clock.Start();
    auto program = folder.StartVeltrix(L"");
    if (!program) Fail("the program did not start", profiles);
    HWND selection = nullptr;
    WaitUntil(
        [&] {
            const std::vector<HWND> shown = VisibleWindows(program->ProcessId(), nullptr);
            selection = shown.empty() ? nullptr : shown[0];
            return selection != nullptr;
        },
        "no selection window", profiles);
    Answers(selection, profiles);
    RedrawWindow(selection, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
    figures.times[kSelectionShown].push_back(clock.Milliseconds());

    step = "the selection's list";
    SetForegroundWindow(selection);
    WaitUntil([&] { return GetForegroundWindow() == selection; }, "the selection does not come to the front", profiles);
    clock.Start();
    vx::testing::TypeChord({VK_F4});
    WaitUntil([&] { return VisibleWindows(program->ProcessId(), nullptr).size() == 2; }, "no list opens", profiles);
    figures.times[kSelectionListShown].push_back(clock.Milliseconds());
    vx::testing::TypeChord({VK_ESCAPE});
    WaitUntil([&] { return VisibleWindows(program->ProcessId(), nullptr).size() == 1; }, "the list stays", profiles);
    PostMessageW(selection, WM_COMMAND, IDCANCEL, 0);  // its Exit
    if (program->WaitForExit(kPatience) != 0) Fail("the program did not end cleanly", profiles);
}

// Enter on a menu item: a submenu opens (true), or the item is chosen and
// the menu closes (false).
bool OpensSubmenu(DWORD processId, size_t menusBefore, int profiles) {
    vx::testing::TypeChord({VK_RETURN});
    size_t shown = menusBefore;
    WaitUntil([&] { return (shown = ShownMenus(processId)) != menusBefore; }, "Enter changes no menu", profiles);
    return shown > menusBefore;
}

void MeasureTray(const vx::testing::ProgramFolder& folder, Figures& figures) {
    const int profiles = figures.profiles;
    step = "tray menu";
    if (!vx::bench::WriteProfiles(folder, profiles)) Fail("the profile file could not be written", profiles);
    WriteSettings(folder, false);
    auto program = folder.StartVeltrix(L"");
    HWND window = program ? program->WaitForMainWindow(kPatience) : nullptr;
    if (!window) Fail("no main window", profiles);
    const DWORD processId = program->ProcessId();

    vx::bench::Stopwatch clock;
    clock.Start();
    PostMessageW(window, kTrayMenuMessage, 0, 0);
    WaitUntil([&] { return ShownMenus(processId) == 1; }, "no tray menu", profiles);
    figures.times[kTrayShown].push_back(clock.Milliseconds());

    clock.Start();
    vx::testing::TypeChord({VK_DOWN});
    vx::testing::TypeChord({VK_DOWN});
    if (!OpensSubmenu(processId, 1, profiles)) Fail("Apply opens no submenu", profiles);
    figures.times[kTrayProfilesShown].push_back(clock.Milliseconds());

    clock.Start();
    size_t menus = 2;
    for (;;) {
        vx::testing::TypeChord({VK_END});
        if (!OpensSubmenu(processId, menus, profiles)) break;
        ++menus;
    }
    WaitUntil([&] { return ShownMenus(processId) == 0; }, "the menu stays", profiles);
    figures.times[kTrayLastChosen].push_back(clock.Milliseconds());

    step = "the last profile's apply";
    WaitUntil([&] { return IsWindowEnabled(window) && VisibleWindows(processId, nullptr).size() == 1; },
              "the apply does not end", profiles);
    EndProgram(*program, window, profiles);
}

void MeasureOnce(const vx::testing::ProgramFolder& folder, Figures& figures) {
    step = "-apply";
    const double floor = vx::bench::ApplyFloorMilliseconds(folder, figures.profiles, kPatience);
    if (floor < 0) Fail("the -apply floor failed", figures.profiles);
    figures.times[kApplyFloor].push_back(floor);
    MeasureSelection(folder, figures);
    MeasureTray(folder, figures);
}

}  // namespace

int main() {
    struct Size {
        int profiles;
        int runs;
    };
    // The largest size is slow even when linear: one run of it keeps the bench short.
    const std::vector<Size> sizes = vx::bench::SmallRun() ? std::vector<Size>{{20, 1}, {200, 1}, {2000, 1}}
                                                          : std::vector<Size>{{1000, 3}, {10000, 3}, {100000, 1}};
    std::vector<std::unique_ptr<vx::testing::ProgramFolder>> folders;
    std::vector<Figures> figures;
    for (const Size& size : sizes) {
        folders.push_back(std::make_unique<vx::testing::ProgramFolder>());
        figures.emplace_back().profiles = size.profiles;
    }
    // The sizes are taken in turns, so that a busy moment of the machine
    // weighs on all of them alike.
    for (int run = 0; run < sizes[0].runs; ++run)
        for (size_t i = 0; i < sizes.size(); ++i)
            if (run < sizes[i].runs) MeasureOnce(*folders[i], figures[i]);

    struct Row {
        const char* what;
        Figure figure;
    } const rows[] = {
        {"start to the selection window shown", kSelectionShown},
        {"selection: F4 to its list shown", kSelectionListShown},
        {"tray: message to the menu shown", kTrayShown},
        {"tray: to the profiles' submenu shown", kTrayProfilesShown},
        {"tray: to the last profile chosen", kTrayLastChosen},
    };
    const double floorLimit = 1.5, growthLimit = 12;
    std::printf("Veltrix.exe driven from outside, medians of %d runs (%d at %d); ms:\n", sizes[0].runs, sizes.back().runs,
                figures.back().profiles);
    std::printf("%-38s %10s %10s %10s %8s  %s\n", "window", "profiles", "ms", "floor ms", "x floor", "growth");
    for (const Row& row : rows) {
        for (size_t i = 0; i < figures.size(); ++i) {
            const Figures& f = figures[i];
            const double ms = f.Median(row.figure), floor = f.Median(kApplyFloor);
            std::printf("%-38s %10d %10.1f %10.1f %7.2fx  ", row.what, f.profiles, ms, floor, ms / floor);
            if (i == 0) {
                std::printf("\n");
                continue;
            }
            const double growth = ms / figures[i - 1].Median(row.figure);
            std::printf("%6.2fx for %gx (<= %gx: %s)\n", growth,
                        static_cast<double>(f.profiles) / figures[i - 1].profiles, growthLimit,
                        growth <= growthLimit ? "held" : "NOT held");
        }
    }
    const Figures& most = figures.back();
    std::printf("\nat %d profiles, goal <= %.1fx the -apply floor (%.1f ms):\n", most.profiles, floorLimit,
                most.Median(kApplyFloor));
    for (const Row& row : rows) {
        const double ratio = most.Median(row.figure) / most.Median(kApplyFloor);
        std::printf("  %-38s %7.2fx %s\n", row.what, ratio, ratio <= floorLimit ? "(held)" : "(NOT held)");
    }
    return 0;
}
