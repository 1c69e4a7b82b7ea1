// Reading and styling a main-window page that lists 1,000 profiles in ten
// groups, as a heavy user's list view holds them.
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "bench_timer.h"
#include "html/html_document.h"
#include "html/html_node.h"
#include "html/html_view.h"
#include "html/htmlayout.h"

namespace {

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
            std::string value = std::to_string(++id);
            page += "<option value=\"" + value + "\"><div class=\"title\">Profile " + value +
                    " &amp; more</div><div class=\"icon\" style=\"background-image: url(C:\\Profiles\\icon" + value +
                    ".ico)\"></div></option>";
        }
        page += "</div></div>";
    }
    page += "</div></widget><div id=\"profile_template\"><option value=\"$PROFILE_ID\"><div class=\"title\">"
            "$PROFILE_NAME</div><div class=\"icon\"></div></option></div><div id=\"group_template\"><div class=\"group\">"
            "<div class=\"group-title\">$GROUP_NAME</div><div id=\"group_content_$GROUP_ID\" class=\"option-group\">"
            "</div></div></div></body></html>";
    return page;
}

}  // namespace

int main() {
    const std::string page = MakeMainPage(10, 100);
    std::printf("Main-style page with 1,000 profile options in 10 groups: %zu bytes\n", page.size());
    const int runs = 21;
    double loadMs = vx::bench::MedianMilliseconds(runs, [&] {
        vx::html::Document document;
        document.Load(page, L"C:\\Program Files\\Veltrix\\Skins\\Default\\");
    });
    vx::html::Document document;
    document.Load(page, L"C:\\Program Files\\Veltrix\\Skins\\Default\\");
    double restyleMs = vx::bench::MedianMilliseconds(runs, [&] {
        document.Root()->MarkStyleDirty();
        document.UpdateStyles();
    });
    std::printf("parse + style, median of %d: %.2f ms (of which styling the whole page: %.2f ms)\n", runs, loadMs,
                restyleMs);

    // The same page in fresh windows: load, style and layout, then each window's first paint.
    std::vector<HWND> windows;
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
        vx::html::FindView(windows[at++])->CurrentLayout();
    });
    at = 0;
    double paintMs = vx::bench::MedianMilliseconds(runs, [&] { UpdateWindow(windows[at++]); });
    std::printf("in a window: load + style + layout, median of %d: %.2f ms (goal < 16 ms); first paint: %.2f ms\n",
                runs, layoutMs, paintMs);
    HWND window = windows.front();
    for (size_t i = 1; i < windows.size(); ++i) DestroyWindow(windows[i]);

    // One option's class changed and the option redrawn, as the list marks the profile applied last.
    std::vector<HELEMENT> options;
    HTMLayoutSelectElements(HTMLayoutGetRootElement(window), "option[value]", [&](HELEMENT e) {
        options.push_back(e);
        return false;
    });
    int next = 0;
    double classMs = vx::bench::MedianMilliseconds(runs, [&] {
        HELEMENT option = options[static_cast<size_t>(next++ % 20)];
        HTMLayoutSetAttributeByName(option, "class", next % 2 ? L"highlited" : L"");
        HTMLayoutUpdateElementEx(option, kUpdateResetStyleThis | kUpdateNow);
    });
    std::printf("one option's class changed and redrawn, median of %d: %.2f ms (goal < 1 ms)\n", runs, classMs);
    DestroyWindow(window);
    return 0;
}
