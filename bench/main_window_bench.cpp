// Veltrix.exe with 1, 1,000, 10,000 and 100,000 profiles in 10 groups, driven
// from outside as a user drives it, one fresh program per size and run:
// - start to the main window shown and painted, and the committed memory the
//   process then holds per profile;
// - Ctrl+E to the profile dialog shown and idle, and its Cancel back;
// - Settings to its dialog shown (the list's layout is saved first), and its
//   Cancel to the window free (the list built again, the row chosen kept);
// - Ctrl+A twice in a row and a hot key: the key to the progress window shown,
//   and to the window free again with the list showing the stamp;
// - Edit (a new name), New and Delete: OK (or Yes) to the window free again;
// - the exit message to the process's end;
// - in a second, fresh program: Enter on the list three times as its first
//   commands, each to the window free again, then its exit.
// Each beside its floor in the same run: `Veltrix.exe -apply` of a profile of
// that store in a fresh process, which reads, stamps and writes the same file.
// The window counts as free once a message posted behind the command's own is
// handled (the window's small icon taken away and given back).
#include <windows.h>
#include <commctrl.h>

#include <cstdio>
#include <cstdlib>
#include <functional>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "bench_size.h"
#include "bench_timer.h"
#include "process_memory.h"
#include "program_folder.h"
#include "veltrix_store.h"

namespace {

constexpr UINT kApplyCommand = 32788;   // Ctrl+A
constexpr UINT kNewCommand = 32789;     // Ctrl+N
constexpr UINT kEditCommand = 32790;    // Ctrl+E
constexpr UINT kDeleteCommand = 32791;  // Ctrl+D
constexpr UINT kSettingsCommand = 32793;
constexpr int kHotKeyIdBase = 27343;
constexpr int kProfileNameControl = 1011;
const DWORD kPatience = vx::bench::Sized(600000, 60000);  // what a command may take before the bench gives up

// One series of figures, milliseconds, one per run.
enum Figure {
    kStart, kEditOpen, kEditCancel, kSettingsOpen, kSettingsClose, kApplyProgress, kApplyFirst, kApplySecond, kHotKeyProgress,
    kHotKey, kEditSave, kNew, kDelete, kExit, kEnterFirst, kEnterSecond, kEnterThird, kFreshExit, kApplyFloor,
    kFigureCount
};

struct Figures {
    int profiles = 0;
    std::vector<double> times[kFigureCount];
    SIZE_T committedBytes = 0;  // once painted, of the last run
    double Median(Figure figure) const { return times[figure].empty() ? 0 : vx::bench::Median(times[figure]); }
};

const char* step = "start";  // the command being timed, for the message of a failure

[[noreturn]] void Fail(const char* what, int profiles) {
    std::printf("%s (%d profiles, %s)\n", what, profiles, step);
    std::exit(1);
}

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

BOOL CALLBACK TakeControl(HWND child, LPARAM context) {
    auto& found = *reinterpret_cast<std::pair<int, HWND>*>(context);
    if (GetDlgCtrlID(child) != found.first) return TRUE;
    found.second = child;
    return FALSE;
}

HWND FindControl(HWND dialog, int id) {
    std::pair<int, HWND> found{id, nullptr};
    EnumChildWindows(dialog, TakeControl, reinterpret_cast<LPARAM>(&found));
    return found.second;
}

LRESULT SendOrFail(HWND window, UINT message, WPARAM wParam, int profiles) {
    DWORD_PTR answer = 0;
    if (!SendMessageTimeoutW(window, message, wParam, 0, SMTO_NORMAL, kPatience, &answer))
        Fail("the window does not answer", profiles);
    return static_cast<LRESULT>(answer);
}

class Session {
public:
    Session(const vx::testing::RunningVeltrix& program, HWND window, int profiles)
        : processId_(program.ProcessId()), window_(window), profiles_(profiles) {}

    // Waits for the window's thread to have handled every message posted
    // before this call: a message posted behind them whose effect shows from
    // outside (drawing switched off, which takes away WS_VISIBLE, and on
    // again); then for the window painted, with the layout its paint needs.
    void WaitUntilFree() {
        vx::bench::Stopwatch clock;
        clock.Start();
        for (const BOOL redraw : {FALSE, TRUE}) {
            PostMessageW(window_, WM_SETREDRAW, redraw, 0);
            while (IsWindowVisible(window_) != redraw) {
                if (clock.Milliseconds() > kPatience) Fail("the window does not handle its messages", profiles_);
                Sleep(0);
            }
        }
        RedrawWindow(window_, nullptr, nullptr, RDW_INVALIDATE | RDW_ALLCHILDREN | RDW_UPDATENOW);
    }

    HWND WaitForOtherWindow(const char* what) {
        vx::bench::Stopwatch clock;
        clock.Start();
        HWND found = nullptr;
        while (!(found = OtherVisibleWindow(processId_, window_))) {
            if (clock.Milliseconds() > kPatience) Fail(what, profiles_);
            Sleep(0);
        }
        return found;
    }

    void WaitUntilGone(HWND window, const char* what) {
        vx::bench::Stopwatch clock;
        clock.Start();
        while (IsWindow(window) && IsWindowVisible(window)) {
            if (clock.Milliseconds() > kPatience) Fail(what, profiles_);
            Sleep(0);
        }
    }

    // A command whose dialog is answered: the time from the answer to the window free again.
    double AnswerDialog(UINT command, int button, const std::function<void(HWND)>& fill = nullptr) {
        PostMessageW(window_, WM_COMMAND, command, 0);
        HWND dialog = WaitForOtherWindow("no dialog");
        SendOrFail(dialog, WM_NULL, 0, profiles_);
        if (fill) fill(dialog);
        vx::bench::Stopwatch clock;
        clock.Start();
        PostMessageW(dialog, WM_COMMAND, MAKEWPARAM(button, BN_CLICKED), 0);
        WaitUntilGone(dialog, "the dialog stays");
        WaitUntilFree();
        return clock.Milliseconds();
    }

    // The key to the progress window shown, and to the window free again after the apply.
    void Apply(UINT message, WPARAM wParam, std::vector<double>& shown, std::vector<double>& free,
               HWND target = nullptr) {
        vx::bench::Stopwatch clock;
        clock.Start();
        PostMessageW(target ? target : window_, message, wParam, 0);
        HWND progress = WaitForOtherWindow("no progress window");
        shown.push_back(clock.Milliseconds());
        while (!IsWindowEnabled(window_) || IsWindowVisible(progress)) {
            if (clock.Milliseconds() > kPatience) Fail("the apply does not end", profiles_);
            Sleep(0);
        }
        WaitUntilFree();
        free.push_back(clock.Milliseconds());
    }

    // Ctrl+E to the dialog shown and answering, then its Cancel back to the window free.
    void OpenAndCancelEdit(Figures& figures) {
        vx::bench::Stopwatch clock;
        clock.Start();
        PostMessageW(window_, WM_COMMAND, kEditCommand, 0);
        HWND dialog = WaitForOtherWindow("no profile dialog");
        SendOrFail(dialog, WM_NULL, 0, profiles_);
        figures.times[kEditOpen].push_back(clock.Milliseconds());
        clock.Start();
        PostMessageW(dialog, WM_COMMAND, IDCANCEL, 0);
        WaitUntilGone(dialog, "the profile dialog stays");
        WaitUntilFree();
        figures.times[kEditCancel].push_back(clock.Milliseconds());
    }

    void OpenAndCancelSettings(Figures& figures) {
        vx::bench::Stopwatch clock;
        clock.Start();
        PostMessageW(window_, WM_COMMAND, kSettingsCommand, 0);
        HWND dialog = WaitForOtherWindow("no settings dialog");
        SendOrFail(dialog, WM_NULL, 0, profiles_);
        figures.times[kSettingsOpen].push_back(clock.Milliseconds());
        clock.Start();
        PostMessageW(dialog, WM_COMMAND, IDCANCEL, 0);
        WaitUntilGone(dialog, "the settings dialog stays");
        WaitUntilFree();
        figures.times[kSettingsClose].push_back(clock.Milliseconds());
    }

    // Enter on the list's current row, the apply's key in a window just shown.
    void ApplyWithEnter(std::vector<double>& free) {
        HWND list = GetWindow(window_, GW_CHILD);
        if (!list) Fail("no list in the main window", profiles_);
        std::vector<double> shown;
        Apply(WM_KEYDOWN, VK_RETURN, shown, free, list);
        PostMessageW(list, WM_KEYUP, VK_RETURN, 0);
    }

    DWORD ProcessId() const { return processId_; }

private:
    DWORD processId_;
    HWND window_;
    int profiles_;
};

void Rename(HWND dialog, const wchar_t* name, int profiles) {
    HWND field = FindControl(dialog, kProfileNameControl);
    if (!field) Fail("no name field in the profile dialog", profiles);
    DWORD_PTR answer = 0;
    SendMessageTimeoutW(field, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(name), SMTO_NORMAL, kPatience, &answer);
}

void WriteProfiles(const vx::testing::ProgramFolder& folder, int count) {
    if (!vx::bench::WriteProfiles(folder, count)) Fail("the profile file could not be written", count);
}

// Ends the program with the exit message; the time to the process's end.
double Exit(vx::testing::RunningVeltrix& program, HWND window, int profiles) {
    vx::bench::Stopwatch clock;
    clock.Start();
    vx::testing::AskToExit(window);
    const int exitCode = program.WaitForExit(kPatience);
    if (exitCode < 0) Fail("the program did not end", profiles);
    if (exitCode != 0) {
        std::printf("exit code %d\n", exitCode);
        Fail("the program did not end cleanly", profiles);
    }
    return clock.Milliseconds();
}

// A fresh program whose first commands are three applies with Enter.
void MeasureFreshApplies(const vx::testing::ProgramFolder& folder, Figures& figures) {
    const int profiles = figures.profiles;
    step = "start for Enter";
    WriteProfiles(folder, profiles);
    auto program = folder.StartVeltrix(L"");
    HWND window = program ? program->WaitForMainWindow(kPatience) : nullptr;
    if (!window) Fail("no main window", profiles);
    Session session(*program, window, profiles);
    session.WaitUntilFree();
    const char* const steps[] = {"first Enter", "second Enter", "third Enter"};
    const Figure applies[] = {kEnterFirst, kEnterSecond, kEnterThird};
    for (int i = 0; i < 3; ++i) {
        step = steps[i];
        session.ApplyWithEnter(figures.times[applies[i]]);
    }
    step = "exit after Enter";
    figures.times[kFreshExit].push_back(Exit(*program, window, profiles));
}

void MeasureOnce(const vx::testing::ProgramFolder& folder, Figures& figures) {
    const int profiles = figures.profiles;
    step = "-apply";
    const double floor = vx::bench::ApplyFloorMilliseconds(folder, profiles, kPatience);
    if (floor < 0) Fail("the -apply floor failed", profiles);
    figures.times[kApplyFloor].push_back(floor);
    vx::bench::Stopwatch clock;

    step = "start";
    WriteProfiles(folder, profiles);
    clock.Start();
    auto program = folder.StartVeltrix(L"");
    HWND window = program ? program->WaitForMainWindow(kPatience) : nullptr;
    if (!window) Fail("no main window", profiles);
    RedrawWindow(window, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
    figures.times[kStart].push_back(clock.Milliseconds());
    HANDLE process = OpenProcess(PROCESS_QUERY_INFORMATION, FALSE, program->ProcessId());
    figures.committedBytes = process ? vx::bench::CommittedPrivateBytes(process) : 0;
    if (process) CloseHandle(process);

    Session session(*program, window, profiles);
    step = "Ctrl+E and Cancel";
    session.OpenAndCancelEdit(figures);
    step = "Settings";
    session.OpenAndCancelSettings(figures);
    step = "Ctrl+A";
    session.Apply(WM_COMMAND, kApplyCommand, figures.times[kApplyProgress], figures.times[kApplyFirst]);
    std::vector<double> secondShown;
    step = "second Ctrl+A";
    session.Apply(WM_COMMAND, kApplyCommand, secondShown, figures.times[kApplySecond]);
    figures.times[kApplyProgress].push_back(secondShown.back());
    step = "hot key";
    session.Apply(WM_HOTKEY, kHotKeyIdBase, figures.times[kHotKeyProgress], figures.times[kHotKey]);
    step = "Edit";
    figures.times[kEditSave].push_back(
        session.AnswerDialog(kEditCommand, IDOK, [&](HWND dialog) { Rename(dialog, L"Renamed", profiles); }));
    step = "New";
    PostMessageW(window, WM_COMMAND, kNewCommand, 0);
    HWND question = session.WaitForOtherWindow("no question before the new profile");
    PostMessageW(question, WM_COMMAND, MAKEWPARAM(IDNO, BN_CLICKED), 0);
    session.WaitUntilGone(question, "the question stays");
    HWND dialog = session.WaitForOtherWindow("no profile dialog for the new profile");
    SendOrFail(dialog, WM_NULL, 0, profiles);
    Rename(dialog, L"Fresh", profiles);
    clock.Start();
    PostMessageW(dialog, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
    session.WaitUntilGone(dialog, "the new profile's dialog stays");
    session.WaitUntilFree();
    figures.times[kNew].push_back(clock.Milliseconds());
    step = "Delete";
    figures.times[kDelete].push_back(session.AnswerDialog(kDeleteCommand, IDYES));

    step = "exit";
    figures.times[kExit].push_back(Exit(*program, window, profiles));
}

double KilobytesPerProfile(const Figures& small, const Figures& large) {
    const double bytes = static_cast<double>(large.committedBytes) - static_cast<double>(small.committedBytes);
    return bytes / (large.profiles - small.profiles) / 1024.0;
}

struct Row {
    const char* what;
    Figure figure;
    double floorLimit;  // the goal against the floor; 0 for none
    double msLimit;     // the goal in milliseconds; 0 for none (then linear growth is the goal)
};

}  // namespace

// With a number as argument: that many profiles beside 1, one run each.
int main(int argc, char** argv) {
    struct Size {
        int profiles;
        int runs;
    };
    // The largest size is slow even when linear: one run of it keeps the bench short.
    const std::vector<Size> sizes = argc > 1            ? std::vector<Size>{{1, 1}, {std::atoi(argv[1]), 1}}
                                    : vx::bench::SmallRun() ? std::vector<Size>{{1, 1}, {50, 1}}
                                                            : std::vector<Size>{{1, 3}, {1000, 3}, {10000, 3}, {100000, 1}};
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
            if (run < sizes[i].runs) {
                MeasureFreshApplies(*folders[i], figures[i]);
                MeasureOnce(*folders[i], figures[i]);
            }

    std::printf("Veltrix.exe driven from outside, medians of 3 runs (1 at 100,000); ms:\n");
    std::printf("%10s %10s %12s %10s %10s %12s\n", "profiles", "start", "committed MB", "Ctrl+E", "Cancel", "-apply floor");
    for (const Figures& f : figures)
        std::printf("%10d %10.1f %12.1f %10.1f %10.1f %12.1f\n", f.profiles, f.Median(kStart),
                    f.committedBytes / (1024.0 * 1024.0), f.Median(kEditOpen), f.Median(kEditCancel),
                    f.Median(kApplyFloor));

    const Row rows[] = {
        {"fresh window: Enter, first", kEnterFirst, 1.5, 0},
        {"fresh window: Enter, second", kEnterSecond, 1.5, 0},
        {"fresh window: Enter, third", kEnterThird, 1.5, 0},
        {"fresh window: exit after them", kFreshExit, 0, 0},
        {"exit message to the process's end", kExit, 0, 0},
        {"Settings to its dialog shown", kSettingsOpen, 0, 0},
        {"Settings: Cancel to the window free", kSettingsClose, 0, 0},
        {"Ctrl+A to the window free, first", kApplyFirst, 1.5, 0},
        {"Ctrl+A to the window free, second", kApplySecond, 1.5, 0},
        {"hot key to the window free", kHotKey, 1.5, 0},
        {"Edit: OK to the window free", kEditSave, 1.5, 0},
        {"New: OK to the window free", kNew, 1.5, 0},
        {"Delete: Yes to the window free", kDelete, 1.5, 0},
        {"Ctrl+A to the progress shown", kApplyProgress, 0, 100},
        {"hot key to the progress shown", kHotKeyProgress, 0, 100},
    };
    std::printf("\n%-36s %10s %10s %10s %8s  %s\n", "command", "profiles", "ms", "floor ms", "x floor", "goal");
    for (const Row& row : rows) {
        for (const Figures& f : figures) {
            if (f.profiles == 1 && &f != &figures.back() && sizes.size() > 2) continue;
            const double ms = f.Median(row.figure), floor = f.Median(kApplyFloor);
            std::printf("%-36s %10d %10.1f %10.1f %7.2fx  ", row.what, f.profiles, ms, floor, ms / floor);
            if (row.floorLimit > 0)
                std::printf("<= %.1fx floor (%s)\n", row.floorLimit, ms <= row.floorLimit * floor ? "held" : "NOT held");
            else if (row.msLimit > 0)
                std::printf("<= %.0f ms (%s)\n", row.msLimit, ms <= row.msLimit ? "held" : "NOT held");
            else
                std::printf("linear growth, below\n");
        }
    }
    // Growth from each size to the next (the single profile left out).
    const double linearFactor = 1.2;
    for (size_t i = 1; i + 1 < figures.size(); ++i) {
        const Figures& fewer = figures[i];
        const Figures& more = figures[i + 1];
        if (fewer.profiles <= 1) continue;
        const double linear = linearFactor * more.profiles / fewer.profiles;
        std::printf("\ngrowth %d -> %d profiles (linear: <= %.0fx for %.0fx the profiles):\n", fewer.profiles,
                    more.profiles, linear, static_cast<double>(more.profiles) / fewer.profiles);
        auto growth = [&](const char* what, Figure figure) {
            const double ratio = more.Median(figure) / fewer.Median(figure);
            std::printf("  %-36s %8.2fx %s\n", what, ratio, ratio <= linear ? "(held)" : "(NOT held)");
        };
        growth("-apply floor", kApplyFloor);
        for (const Row& row : rows) growth(row.what, row.figure);
    }
    const Figures& most = figures.back();
    const double second = most.Median(kApplySecond) / most.Median(kApplyFirst);
    std::printf("second Ctrl+A against the first at %d: %.2fx (goal <= 1.1x: %s)\n", most.profiles, second,
                second <= 1.1 ? "held" : "NOT held");
    std::printf("committed memory per profile, %d -> %d profiles: %.2f KB (goal: under 3 KB)\n", figures[0].profiles,
                most.profiles, KilobytesPerProfile(figures[0], most));
    return 0;
}
