// The main window's list filled the way the program fills it: 1,000 profiles
// in 10 groups added one by one through CHTMLClient into the Default skin's
// Main.html, laid out and painted; against the floor of loading the same
// final page at once into a fresh window and painting it.
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "bench_size.h"
#include "bench_timer.h"
#include "file/module_path.h"
#include "html_windows/html_client.h"
#include "html/htmlayout.h"
#include "engine/language_table.h"
#include "engine/profile_list.h"
#include "program_texts.h"
#include "temp_dir.h"

namespace {

constexpr int kGroups = 10;
const int kProfiles = vx::bench::Sized(1000, 50);
const int kRuns = vx::bench::Sized(15, 1);
constexpr int kWidth = 660, kHeight = 560;

const std::wstring kSkin = std::wstring(VX_DATA_DIR) + L"Skins\\Default\\";

void FillThroughClient(vx::CHTMLClient& client) {
    client.Clear();
    for (int g = 0; g < kGroups; ++g) client.AddGroup(L"Group " + std::to_wstring(g + 1), std::to_wstring(g));
    for (int p = 0; p < kProfiles; ++p) {
        const std::wstring id = std::to_wstring(p);
        client.AddProfile(p % kGroups, L"Profile " + id + L" & more", id, L"Static 10.0." + id + L".1, proxy off",
                          p % 7 ? L"" : L"Ctrl+Alt+" + std::to_wstring(p % 10));
    }
    client.Highlight(L"3");
    client.UpdateButtons();
}

HWND MakeParent() {
    return CreateWindowExW(0, L"STATIC", L"bench", WS_POPUP | WS_VISIBLE, 0, 0, kWidth, kHeight, nullptr, nullptr,
                           nullptr, nullptr);
}

}  // namespace

int main() {
    vx::testing::TempDir languages;
    vx::CLanguageTable language(vx::bench::InstallEnglishProgramTexts(languages));
    language.InitLanguage(1033, nullptr);
    vx::CProfileList backups;

    // Each way is timed from a fresh window to the painted list; taking the
    // windows down again is left out of both.
    std::string finalPage;
    vx::bench::Stopwatch clock;
    auto throughClient = [&] {
        HWND parent = MakeParent();
        double elapsed = 0;
        {
            vx::CHTMLClient client(language, backups);
            clock.Start();
            client.Create(parent);
            SetWindowPos(client.Handle(), nullptr, 0, 0, kWidth, kHeight, SWP_NOZORDER);
            if (!client.LoadSkin(kSkin)) std::printf("the skin did not load: %ls\n", kSkin.c_str());
            FillThroughClient(client);
            HTMLayoutUpdateWindow(client.Handle());
            elapsed = clock.Milliseconds();
            if (finalPage.empty())
                HTMLayoutGetElementHtml(HTMLayoutGetRootElement(client.Handle()), HTMLPart::Outer, finalPage);
        }
        DestroyWindow(parent);
        return elapsed;
    };
    auto atOnce = [&] {
        HWND parent = MakeParent();
        clock.Start();
        HWND window = CreateWindowExW(0, HTMLayoutClassNameW(), L"", WS_CHILD | WS_VISIBLE, 0, 0, kWidth, kHeight, parent,
                                      nullptr, nullptr, nullptr);
        HTMLayoutLoadHtmlEx(window, finalPage, kSkin);
        HTMLayoutUpdateWindow(window);
        const double elapsed = clock.Milliseconds();
        DestroyWindow(parent);
        return elapsed;
    };
    throughClient();  // also takes the final page
    if (finalPage.size() < static_cast<size_t>(kProfiles) * 100) {
        std::printf("the list was not filled (%zu bytes)\n", finalPage.size());
        return 1;
    }
    // Taken in turns, so that a busy moment of the machine weighs on both alike.
    std::vector<double> clientTimes, floorTimes;
    for (int run = 0; run < kRuns; ++run) {
        clientTimes.push_back(throughClient());
        floorTimes.push_back(atOnce());
    }
    const double clientMs = vx::bench::Median(clientTimes), floorMs = vx::bench::Median(floorTimes);

    std::printf("Main.html with %d profiles in %d groups (%zu bytes when filled), median of %d runs:\n", kProfiles,
                kGroups, finalPage.size(), kRuns);
    std::printf("  filled through CHTMLClient, laid out and painted: %.1f ms\n", clientMs);
    std::printf("  the same page loaded at once into a fresh window:  %.1f ms (the floor)\n", floorMs);
    std::printf("  ratio: %.2f (goal: within 1.5)\n", clientMs / floorMs);
    return 0;
}
