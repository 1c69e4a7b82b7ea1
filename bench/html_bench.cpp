// Reading and styling a main-window page that lists 1,000 profiles in ten
// groups, as a heavy user's list view holds them.
#include <cstdio>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "bench_size.h"
#include "bench_timer.h"
#include "html/html_document.h"
#include "html/html_node.h"
#include "html/html_view.h"
#include "html/htmlayout.h"

namespace {

// The rules mix id, class, attribute, pseudo-class and media selectors, so styling a large page
// exercises many kinds of matching.
const char kSkinStyle[] = R"css(
body { font: 9pt Tahoma, sans-serif; margin: 0; background: #f4f4f4 url(images/bkgnd.png) repeat-x left top }
#toolbar { height: 48px; padding: 4px 8px; border-bottom: 1px solid #b0b0b0 }
#toolbar .button { display: inline-block; width: 40px; height: 40px; margin-right: 4px; cursor: pointer;
                   background-repeat: no-repeat; background-position: center }
#toolbar .button:hover { background-color: #e0e8ff; border: 1px solid #9ab }
#toolbar .button.disabled { visibility: hidden }
#cmd_profile_apply { background-image: url(images/apply.png) }
#cmd_profile_restore { background-image: url(images/restore.png) }
widget[name="listview"] { behavior: listview; display: block; overflow: auto; height: 400px; margin: 4px }
.group { margin-bottom: 2px }
.group-title { font-weight: bold; padding: 2px 4px; background-color: #dde; white-space: nowrap }
.option-group { padding-left: 8px }
option { display: block; height: 20px; line-height: 20px; color: #222 }
option:hover { background-color: #eef }
option:current { background-color: #c0d0ff; color: black }
option.highlited .title { font-weight: bold; text-decoration: underline }
option .title { display: inline-block; vertical-align: middle; padding-left: 4px; white-space: nowrap }
option .icon { display: inline-block; width: 16px; height: 16px; vertical-align: middle;
               background: url(images/profile.png) no-repeat }
#profile_template, #group_template { display: none }
@media contrast-screen { option:current { background-color: highlight; color: white } }
)css";

// Builds a toolbar of eight buttons and a list of groups × profilesPerGroup options;
// MakeMainPage(10, 100) gives 1,000 options in ten groups.
std::string MakeMainPage(int groups, int profilesPerGroup) {
    std::string page = "<html><head><style>";
    page += kSkinStyle;
    page += "</style></head><body><div id=\"toolbar\">";
    const char* commands[] = {"cmd_profile_apply", "cmd_profile_restore", "cmd_profile_new", "cmd_profile_edit",
                              "cmd_profile_delete", "cmd_configuration_view", "cmd_settings", "cmd_about"};
    for (const char* id : commands) page += std::string("<div id=\"") + id + "\" class=\"button\" title=\"tip\"></div>";
    page += "</div><widget name=\"listview\"><div id=\"profiles_list\">";
    int id = 0;
    for (int g = 1; g <= groups; ++g) {
        std::string group = std::to_string(g);
        page += "<div class=\"group\"><div class=\"group-title\">Group " + group + "</div><div id=\"group_content_" +
                group + "\" class=\"option-group\">";
        for (int p = 0; p < profilesPerGroup; ++p) {
            // The pre-increment numbers the options from 1 across all groups, so the values run
            // from 1 to 1,000 with no repeats.
            std::string value = std::to_string(++id);
            page += "<option value=\"" + value + "\"><div class=\"title\">Profile " + value +
                    " &amp; more</div><div class=\"icon\" style=\"background-image: url(C:\\Profiles\\icon" + value +
                    ".ico)\"></div></option>";
        }
        page += "</div></div>";
    }
    // The hidden templates keep their $ placeholders as literal text inside the page.
    page += "</div></widget><div id=\"profile_template\"><option value=\"$PROFILE_ID\"><div class=\"title\">"
            "$PROFILE_NAME</div><div class=\"icon\"></div></option></div><div id=\"group_template\"><div class=\"group\">"
            "<div class=\"group-title\">$GROUP_NAME</div><div id=\"group_content_$GROUP_ID\" class=\"option-group\">"
            "</div></div></div></body></html>";
    return page;
}

// A 1 x 48 gradient, as skins draw headers and bars with.
constexpr std::string_view kStripPng{
    "\x89\x50\x4e\x47\x0d\x0a\x1a\x0a\x00\x00\x00\x0d\x49\x48\x44\x52\x00\x00\x00\x01\x00\x00\x00\x30\x08\x02\x00\x00"
    "\x00\x5f\x51\x87\xd6\x00\x00\x00\xcb\x49\x44\x41\x54\x78\xda\x01\xc0\x00\x3f\xff\x00\x28\x3c\x78\x00\x2b\x3f\x7a"
    "\x00\x2e\x42\x7c\x00\x31\x45\x7e\x00\x34\x48\x80\x00\x37\x4b\x82\x00\x3a\x4e\x84\x00\x3d\x51\x86\x00\x40\x54\x88"
    "\x00\x43\x57\x8a\x00\x46\x5a\x8c\x00\x49\x5d\x8e\x00\x4c\x60\x90\x00\x4f\x63\x92\x00\x52\x66\x94\x00\x55\x69\x96"
    "\x00\x58\x6c\x98\x00\x5b\x6f\x9a\x00\x5e\x72\x9c\x00\x61\x75\x9e\x00\x64\x78\xa0\x00\x67\x7b\xa2\x00\x6a\x7e\xa4"
    "\x00\x6d\x81\xa6\x00\x70\x84\xa8\x00\x73\x87\xaa\x00\x76\x8a\xac\x00\x79\x8d\xae\x00\x7c\x90\xb0\x00\x7f\x93\xb2"
    "\x00\x82\x96\xb4\x00\x85\x99\xb6\x00\x88\x9c\xb8\x00\x8b\x9f\xba\x00\x8e\xa2\xbc\x00\x91\xa5\xbe\x00\x94\xa8\xc0"
    "\x00\x97\xab\xc2\x00\x9a\xae\xc4\x00\x9d\xb1\xc6\x00\xa0\xb4\xc8\x00\xa3\xb7\xca\x00\xa6\xba\xcc\x00\xa9\xbd\xce"
    "\x00\xac\xc0\xd0\x00\xaf\xc3\xd2\x00\xb2\xc6\xd4\x00\xb5\xc9\xd6\x28\x10\x4c\x81\x5e\xc2\xd4\x19\x00\x00\x00\x00"
    "\x49\x45\x4e\x44\xae\x42\x60\x82",
    260};

// A skin's window: header, toolbar and status bar over the width of a wide
// window, with or without a 1-pixel strip repeated across each.
std::string MakeStripPage(bool strips) {
    // Without strips, the three bars are plain colours, which gives the baseline the strip page is
    // compared against.
    const std::string strip = strips ? " url(strip.png) repeat-x" : "";
    std::string page = "<html><head><style>body { margin: 0; font: 9pt Tahoma }\n"
                       "#header { height: 48px; background: #335" + strip + " }\n"
                       "#toolbar { height: 40px; background: #ccd" + strip + " }\n"
                       "#list { height: 560px; background: white }\n"
                       "#status { height: 24px; background: #ddd" + strip + " }\n"
                       "</style></head><body><div id=header>Veltrix</div><div id=toolbar></div><div id=list>";
    for (int i = 1; i <= 20; ++i) page += "<div>Profile " + std::to_string(i) + "</div>";
    page += "</div><div id=status>Ready</div></body></html>";
    return page;
}

// The median first paint of the page in fresh windows.
double FirstPaint(const std::string& page, int runs) {
    std::vector<HWND> windows;
    for (int i = 0; i < runs; ++i) {
        // The 1600-pixel width makes each repeat-x strip cover 1,600 columns.
        HWND created = CreateWindowExW(0, HTMLayoutClassNameW(), L"bench", WS_POPUP | WS_VISIBLE, 0, 0, 1600, 700,
                                       nullptr, nullptr, nullptr, nullptr);
        // A window that cannot be created yields -1, which the caller checks before dividing.
        if (!created) return -1;
        HTMLayoutSetCallback(created, [](const HTMLLoadRequest& request) {
            // Only requests ending in strip.png are answered, with the embedded picture; other
            // requests get no data from this callback.
            if (request.uri.ends_with(L"strip.png")) HTMLayoutDataReady(request.hwnd, request.uri, kStripPng);
        });
        HTMLayoutLoadHtml(created, page);
        // Layout is forced here, before timing, so that the timed UpdateWindow measures the paint
        // alone.
        vx::html::FindView(created)->CurrentLayout();
        windows.push_back(created);
    }
    size_t at = 0;
    // Each run paints a different, not yet painted window, because at advances once per run.
    const double ms = vx::bench::MedianMilliseconds(runs, [&] { UpdateWindow(windows[at++]); });
    for (HWND window : windows) DestroyWindow(window);
    return ms;
}

}  // namespace

int main() {
    // Ten groups of 100 options give 1,000 options in total.
    const std::string page = MakeMainPage(10, 100);
    std::printf("Main-style page with 1,000 profile options in 10 groups: %zu bytes\n", page.size());
    const int runs = vx::bench::Sized(21, 1);
    // The document lives inside the lambda, so each run parses and styles from scratch, and its
    // destruction is timed as well.
    double loadMs = vx::bench::MedianMilliseconds(runs, [&] {
        vx::html::Document document;
        document.Load(page, L"C:\\Program Files\\Veltrix\\Skins\\Default\\");
    });
    vx::html::Document document;
    document.Load(page, L"C:\\Program Files\\Veltrix\\Skins\\Default\\");
    double restyleMs = vx::bench::MedianMilliseconds(runs, [&] {
        // Marking the root dirty and updating restyles the whole page on the already parsed tree,
        // which separates styling cost from parsing.
        document.Root()->MarkStyleDirty();
        document.UpdateStyles();
    });
    std::printf("parse + style, median of %d: %.2f ms (of which styling the whole page: %.2f ms)\n", runs, loadMs,
                restyleMs);

    // The same page in fresh windows: load, style and layout, then each window's first paint.
    std::vector<HWND> windows;
    // All windows are created before timing, so window creation stays out of the figures.
    for (int i = 0; i < runs; ++i) {
        HWND created = CreateWindowExW(0, HTMLayoutClassNameW(), L"bench", WS_POPUP | WS_VISIBLE, 0, 0, 600, 800,
                                       nullptr, nullptr, nullptr, nullptr);
        if (!created) {
            std::printf("no window: %lu\n", GetLastError());
            return 1;
        }
        windows.push_back(created);
    }
    size_t at = 0;
    double layoutMs = vx::bench::MedianMilliseconds(runs, [&] {
        HTMLayoutLoadHtmlEx(windows[at], page, L"C:\\Program Files\\Veltrix\\Skins\\Default\\");
        // The index advances only after the load, so both calls of a run use the same window.
        vx::html::FindView(windows[at++])->CurrentLayout();
    });
    // Reset so that paint run i paints the window that layout run i filled.
    at = 0;
    double paintMs = vx::bench::MedianMilliseconds(runs, [&] { UpdateWindow(windows[at++]); });
    std::printf("in a window: load + style + layout, median of %d: %.2f ms (goal < 16 ms); first paint: %.2f ms\n",
                runs, layoutMs, paintMs);
    // The first window is kept for the class test below; the others are closed here.
    HWND window = windows.front();
    for (size_t i = 1; i < windows.size(); ++i) DestroyWindow(windows[i]);

    // One option's class changed and the option redrawn, as the list marks the profile applied last.
    std::vector<HELEMENT> options;
    // Collects every option that has a value attribute, in the order the selector hands them over.
    HTMLayoutSelectElements(HTMLayoutGetRootElement(window), "option[value]", [&](HELEMENT e) {
        options.push_back(e);
        return false;
    });
    int next = 0;
    double classMs = vx::bench::MedianMilliseconds(runs, [&] {
        // The runs cycle through the first 20 options, which the 1,000-option page always has.
        HELEMENT option = options[static_cast<size_t>(next++ % 20)];
        // Run 1 takes option 0 with next = 1 and sets "highlited"; run 2 takes option 1 with next
        // = 2 and sets an empty class.
        HTMLayoutSetAttributeByName(option, "class", next % 2 ? L"highlited" : L"");
        // Resetting this element's style and updating at once keeps both the restyle and the
        // redraw inside the timed run.
        HTMLayoutUpdateElementEx(option, kUpdateResetStyleThis | kUpdateNow);
    });
    std::printf("one option's class changed and redrawn, median of %d: %.2f ms (goal < 1 ms)\n", runs, classMs);
    DestroyWindow(window);

    // Pictures repeated along one axis are filled in a few blits, not tile by tile.
    const double plainMs = FirstPaint(MakeStripPage(false), runs);
    // Only the three strips differ between the two pages, so the ratio isolates the cost of
    // repeat-x fills.
    const double stripMs = FirstPaint(MakeStripPage(true), runs);
    std::printf("first paint of a 1600 px wide skin page, median of %d: %.2f ms; with three 1-pixel repeat-x strips: "
                "%.2f ms (%.2fx, goal within 1.5x)\n",
                runs, plainMs, stripMs, plainMs > 0 ? stripMs / plainMs : 0.0);
    return 0;
}
