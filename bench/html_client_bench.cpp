// The main window's list filled the way the program fills it: 1,000 profiles
// in 10 groups added one by one through CHTMLClient into the Default skin's
// Main.html, laid out and painted; against the floor of loading the same
// final page at once into a fresh window and painting it.
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "bench_timer.h"
#include "file/module_path.h"
#include "html/html_client.h"
#include "html/htmlayout.h"
#include "language_table.h"
#include "profile_list.h"
#include "temp_dir.h"

namespace {

constexpr int kGroups = 10;
constexpr int kProfiles = 1000;
constexpr int kRuns = 15;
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
    // The program's English texts, found under this program's name.
    vx::testing::TempDir languages;
    CreateDirectoryW(languages.File(L"1033").c_str(), nullptr);
    vx::testing::WriteBytes(languages.File(L"1033\\") + vx::BaseNameOf(vx::ModuleFileName(nullptr)) + L".xml",
                            vx::testing::ReadBytes(std::wstring(VX_DATA_DIR) + L"lang\\1033\\Veltrix.xml"));
    vx::CLanguageTable language(languages.Path());
    language.InitLanguage(1033, nullptr);
    vx::CProfileList backups;

    std::string finalPage;
    auto throughClient = [&] {
        HWND parent = MakeParent();
        {
            vx::CHTMLClient client(language, backups);
            client.Create(parent);
            SetWindowPos(client.Handle(), nullptr, 0, 0, kWidth, kHeight, SWP_NOZORDER);
            client.LoadSkin(kSkin);
            FillThroughClient(client);
            HTMLayoutUpdateWindow(client.Handle());
            if (finalPage.empty())
                HTMLayoutGetElementHtml(HTMLayoutGetRootElement(client.Handle()), HtmlPart::Outer, finalPage);
        }
        DestroyWindow(parent);
    };
    auto atOnce = [&] {
        HWND parent = MakeParent();
        HWND window = CreateWindowExW(0, HTMLayoutClassNameW(), L"", WS_CHILD | WS_VISIBLE, 0, 0, kWidth, kHeight, parent,
                                      nullptr, nullptr, nullptr);
        HTMLayoutLoadHtmlEx(window, finalPage, kSkin);
        HTMLayoutUpdateWindow(window);
        DestroyWindow(parent);
    };
    throughClient();  // also takes the final page
    // Taken in turns, so that a busy moment of the machine weighs on both alike.
    std::vector<double> clientTimes, floorTimes;
    for (int run = 0; run < kRuns; ++run) {
        clientTimes.push_back(vx::bench::MedianMilliseconds(1, throughClient));
        floorTimes.push_back(vx::bench::MedianMilliseconds(1, atOnce));
    }
    std::sort(clientTimes.begin(), clientTimes.end());
    std::sort(floorTimes.begin(), floorTimes.end());
    const double clientMs = clientTimes[kRuns / 2], floorMs = floorTimes[kRuns / 2];

    std::printf("Main.html with %d profiles in %d groups (%zu bytes when filled), median of %d runs:\n", kProfiles,
                kGroups, finalPage.size(), kRuns);
    std::printf("  filled through CHTMLClient, laid out and painted: %.1f ms\n", clientMs);
    std::printf("  the same page loaded at once into a fresh window:  %.1f ms (the floor)\n", floorMs);
    std::printf("  ratio: %.2f (goal: within 1.5)\n", clientMs / floorMs);
    return 0;
}
