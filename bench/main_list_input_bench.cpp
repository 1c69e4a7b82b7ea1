// The main window's list answering the mouse, with 1,000 and with 100,000
// profiles in 10 groups filled through CHTMLClient into the Default skin's
// Main.html: a mouse move from one profile to the next, the first move into
// the page (every element above the profile takes the hover state), and a
// wheel turn over the list, each until the window has painted what changed.
// The smaller list is the floor; the two windows are taken in turns, so that
// a busy moment of the machine weighs on both alike.
#include <windows.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "bench_size.h"
#include "bench_timer.h"
#include "file/module_path.h"
#include "html_windows/html_client.h"
#include "html/html_view.h"
#include "html/htmlayout.h"
#include "engine/language_table.h"
#include "engine/profile_list.h"
#include "program_texts.h"
#include "temp_dir.h"

namespace {

constexpr int kGroups = 10;
const int kRuns = vx::bench::Sized(41, 1);

const std::wstring kSkin = std::wstring(VX_DATA_DIR) + L"Skins\\Default\\";

// One main window's list, filled and painted.
class FilledList {
public:
    FilledList(const vx::CLanguageTable& language, const vx::CProfileList& backups, int profiles)
        : profiles_(profiles), client_(language, backups) {
        vx::bench::Stopwatch clock;
        clock.Start();
        parent_ = CreateWindowExW(0, L"STATIC", L"bench", WS_POPUP | WS_VISIBLE, 0, 0, 100, 100, nullptr, nullptr,
                                  nullptr, nullptr);
        client_.Create(parent_);
        if (!client_.LoadSkin(kSkin)) std::printf("the skin did not load: %ls\n", kSkin.c_str());
        // Sized as the main window sizes itself.
        const SIZE size = client_.GetMinSize();
        SetWindowPos(parent_, nullptr, 0, 0, size.cx, size.cy, SWP_NOZORDER | SWP_NOMOVE);
        SetWindowPos(client_.Handle(), nullptr, 0, 0, size.cx, size.cy, SWP_NOZORDER);
        client_.Clear();
        for (int g = 0; g < kGroups; ++g) client_.AddGroup(L"Group " + std::to_wstring(g), std::to_wstring(g));
        for (int p = 0; p < profiles; ++p) {
            const std::wstring id = std::to_wstring(p);
            client_.AddProfile(p % kGroups, L"Profile " + id, id, L"Office network, printer and proxy number " + id);
        }
        client_.Select(L"0");
        client_.UpdateButtons();
        UpdateWindow(client_.Handle());
        fillMs_ = clock.Milliseconds();
        FindPoints();
    }
    ~FilledList() { DestroyWindow(parent_); }

    int Profiles() const { return profiles_; }
    double FillMs() const { return fillMs_; }
    bool Ready() const { return points_.size() >= 2; }

    // Over the next profile shown, until painted.
    double MoveToNextProfile() {
        const POINT at = points_[next_++ % points_.size()];
        return Timed([&] { SendMessageW(client_.Handle(), WM_MOUSEMOVE, 0, MAKELPARAM(at.x, at.y)); });
    }
    // The mouse leaves the page and comes back over a profile: only the move back is timed.
    double EnterPage() {
        SendMessageW(client_.Handle(), WM_MOUSELEAVE, 0, 0);
        UpdateWindow(client_.Handle());
        return MoveToNextProfile();
    }
    // One notch down, then one up, over the list, until painted; each turn timed.
    double TurnWheel() {
        const POINT at = points_.front();
        const short delta = (turns_++ % 2) ? WHEEL_DELTA : -WHEEL_DELTA;
        POINT screen = at;
        ClientToScreen(client_.Handle(), &screen);
        return Timed([&] {
            SendMessageW(client_.Handle(), WM_MOUSEWHEEL, MAKEWPARAM(0, delta), MAKELPARAM(screen.x, screen.y));
        });
    }

private:
    template <typename Event>
    double Timed(Event&& event) {
        vx::bench::Stopwatch clock;
        clock.Start();
        event();
        UpdateWindow(client_.Handle());
        return clock.Milliseconds();
    }

    // The middles of the profiles shown in the list's window.
    void FindPoints() {
        auto view = vx::html::FindView(client_.Handle());
        HELEMENT list = HTMLayoutSelectFirstW(HTMLayoutGetRootElement(client_.Handle()), L"widget[name=\"listview\"]");
        RECT shown{};
        if (!view || !list || !view->ElementRect(list, shown)) return;
        for (int p = 0; p < 40 && p < profiles_; ++p) {
            RECT rect{};
            HELEMENT option = client_.FindOption(std::to_wstring(p));
            if (!option || !view->ElementRect(option, rect)) continue;
            const POINT middle{(rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2};
            if (PtInRect(&shown, middle)) points_.push_back(middle);
        }
    }

    int profiles_;
    HWND parent_ = nullptr;
    vx::CHTMLClient client_;
    double fillMs_ = 0;
    std::vector<POINT> points_;
    size_t next_ = 0;
    unsigned turns_ = 0;
};

struct Series {
    std::vector<double> small, large;
};

void PrintRatio(const char* what, const Series& series, const FilledList& small, const FilledList& large,
                const char* goal) {
    const double floor = vx::bench::Median(series.small), measured = vx::bench::Median(series.large);
    std::printf("  %s: %.2f ms at %d profiles, %.2f ms at %d (the floor): %.2fx (goal: %s)\n", what, measured,
                large.Profiles(), floor, small.Profiles(), measured / floor, goal);
}

}  // namespace

int main() {
    vx::testing::TempDir languages;
    vx::CLanguageTable language(vx::bench::InstallEnglishProgramTexts(languages));
    language.InitLanguage(1033, nullptr);
    vx::CProfileList backups;

    FilledList small(language, backups, 1000);
    FilledList large(language, backups, vx::bench::Sized(100000, 2000));
    if (!small.Ready() || !large.Ready()) {
        std::printf("no profiles shown in the list\n");
        return 1;
    }
    Series move, enter, wheel;
    for (int run = 0; run < kRuns; ++run) {
        move.small.push_back(small.MoveToNextProfile());
        move.large.push_back(large.MoveToNextProfile());
        enter.small.push_back(small.EnterPage());
        enter.large.push_back(large.EnterPage());
        wheel.small.push_back(small.TurnWheel());
        wheel.large.push_back(large.TurnWheel());
    }
    std::printf("Main.html list filled through CHTMLClient, laid out and painted: %.0f ms at %d profiles, %.0f ms at %d\n",
                small.FillMs(), small.Profiles(), large.FillMs(), large.Profiles());
    std::printf("the list answering the mouse until painted, median of %d:\n", kRuns);
    PrintRatio("a mouse move to the next profile", move, small, large, "within 2x");
    PrintRatio("the first move into the page", enter, small, large, "within 2x");
    PrintRatio("a wheel turn over the list", wheel, small, large, "within 2x");
    return 0;
}
