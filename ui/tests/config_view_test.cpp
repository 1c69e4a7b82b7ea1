// The current-configuration view over test plug-in copies and the real hosts
// and services plug-ins.
#include <gtest/gtest.h>
#include <windows.h>

#include <regex>

#include "built_path.h"
#include "dialogs/config_view.h"
#include "html/html_node.h"
#include "engine/apply_turn.h"
#include "modal_dialog_answer.h"
#include "engine/plugin_manager.h"
#include "screenshot.h"
#include "engine/settings_store.h"
#include "temp_dir.h"
#include "test_plugin_files.h"
#include "paint_wait.h"
#include "ui_test_support.h"

namespace vx {
namespace {

using win::Window;

// Category identifiers written into the test plug-ins' answers as their <type>; the tests check
// where each category's summaries appear on the page.
constexpr char kSystem[] = "{014FA251-D215-4cc6-9079-311E3D220504}";
constexpr char kApplications[] = "{86D83BA4-1BA4-46be-9B98-F0C05A3E0AE9}";
constexpr char kOther[] = "{86FBD883-3EC5-43fb-B5B8-A04489928CCF}";

// Builds the answer document that a test plug-in copy replies with. n becomes the last character
// of the pid, so only a single digit keeps the pid at twelve hex digits; for example, n = 2 gives
// ...000000000002. The detect field is escaped XML, and the summary sits in CDATA so that its HTML
// is kept as written.
std::string Answers(int n, const char* type, int order, const std::string& summary) {
    return "<answers><pid>{22222222-0000-0000-0000-00000000000" + std::to_string(n) + "}</pid><type>" + type +
           "</type><config_order>" + std::to_string(order) + "</config_order>" +
           "<detect>&lt;plugin/&gt;</detect><summary><![CDATA[" + summary + "]]></summary></answers>";
}

// A summary far taller than the view, whose last line is marked.
std::string LongSummary() {
    std::string rows;
    // Forty rows make the summary taller than the view, so the scroll test has something to scroll
    // to.
    for (int i = 1; i <= 40; ++i) rows += "<tr><th>Entry " + std::to_string(i) + "</th><td>value</td></tr>";
    return "<table>" + rows + "</table><p id=\"last_line\">The last line</p>";
}

// Types a key on the keyboard, to whichever window has the focus.
void TypeKey(WORD key) {
    INPUT inputs[2]{};
    inputs[0].type = inputs[1].type = INPUT_KEYBOARD;
    inputs[0].ki.wVk = inputs[1].ki.wVk = key;
    inputs[1].ki.dwFlags = KEYEVENTF_KEYUP;
    // The key goes down and then up, just as a user types it.
    SendInput(2, inputs, sizeof(INPUT));
}

// Turns the mouse wheel by notches (down when negative) where the mouse is.
void TurnWheel(int notches) {
    INPUT input{};
    input.type = INPUT_MOUSE;
    input.mi.dwFlags = MOUSEEVENTF_WHEEL;
    // A negative count times WHEEL_DELTA (120) is cast to DWORD bit for bit; for example, -40
    // becomes -4800, which the wheel reads as signed, that is, as turning down.
    input.mi.mouseData = static_cast<DWORD>(notches * WHEEL_DELTA);
    SendInput(1, &input, sizeof(INPUT));
}

class ConfigViewTest : public ::testing::Test {
protected:
    ConfigViewTest() {
        plugins_ = dir_.Path() + L"plugins\\";
        CreateDirectoryW(plugins_.c_str(), nullptr);
        settings_.Load(dir_.File(L"settings.xml"));
        // second_five is installed before first_five, with the same config_order, so the page
        // order can only come from the pid and not from the install order.
        testing::InstallTestPlugin(plugins_, L"second_five", Answers(2, kSystem, 5, "<p>second five</p>"));
        testing::InstallTestPlugin(plugins_, L"first_five", Answers(1, kSystem, 5, "<p>first five</p>"));
        testing::InstallTestPlugin(plugins_, L"other", Answers(3, kOther, 1, "<p>other kind</p>"));
        // A type that matches no category; its summary must not appear anywhere.
        testing::InstallTestPlugin(plugins_, L"unknown", Answers(4, "{00000000-0000-0000-0000-000000000000}", 1, "<p>unknown kind</p>"));
        testing::InstallTestPlugin(plugins_, L"switched_off", Answers(5, kSystem, 1, "<p>switched off</p>"));
        testing::InstallTestPlugin(plugins_, L"failing", Answers(6, kApplications, 1, "<p>never</p>"));
        testing::InstallTestPlugin(plugins_, L"long", Answers(7, kOther, 2, LongSummary()));
        // The shipped hosts and services plug-ins are copied in next to the test copies, under
        // fixed file names.
        CopyFileW(testing::WindowsPathOfBuilt(VX_HOSTS_DLL).c_str(), (plugins_ + L"vx_hosts.dll").c_str(), FALSE);
        CopyFileW(testing::WindowsPathOfBuilt(VX_SERVICES_DLL).c_str(), (plugins_ + L"vx_services.dll").c_str(), FALSE);
        // The setting is written before LoadPlugins reads it, so this plug-in is not used.
        settings_.SetInt(L"plugins/switched_off.dll/enabled", 0);
        host_.LoadPlugins(plugins_, settings_);
        // A library that went away after start-up cannot detect.
        host_.UnloadModules();
        // Windows refuses to delete a DLL that is still loaded, which is why the file is deleted
        // only after UnloadModules.
        DeleteFileW((plugins_ + L"failing.dll").c_str());
    }

    testing::TempDir dir_;
    std::wstring plugins_;
    CSettingsStore settings_;
    CPluginManager host_;
    // The English table (1033) that most tests pass to the page and the dialog.
    uitest::ShippedLanguage english_{1033};
};

// Waits, on the test's side, until the view shows what the plug-ins detected.
bool WaitUntilFilled(uitest::WindowThread& dialogThread, const CConfigViewDlg& dialog) {
    // Allows 30 seconds. Taking the difference as LONG keeps the test correct when the tick count
    // wraps: with end = 5 after a wrap and the clock at 0xFFFFFFF0, the difference is 21, which is
    // positive.
    const DWORD end = GetTickCount() + 30000;
    bool filled = false;
    while (!filled && static_cast<LONG>(end - GetTickCount()) > 0) {
        // Filled is read on the dialog's own thread, where the dialog lives.
        dialogThread.Run([&] { filled = dialog.Filled(); });
        if (!filled) Sleep(20);
    }
    return filled;
}

// An entry in the prefix's hosts file for the hosts plug-in to find, taken out again.
class HostsEntry {
public:
    // Keeps the file's original bytes and appends one entry. The destructor writes the original
    // back, so the file is restored even when a failed assertion ends the test early.
    HostsEntry() : original_(testing::ReadBytes(kHostsFile)) {
        testing::WriteBytes(kHostsFile, original_ + "\r\n10.9.8.7 view.example\r\n");
    }
    ~HostsEntry() { testing::WriteBytes(kHostsFile, original_); }

private:
    static constexpr wchar_t kHostsFile[] = L"C:\\windows\\system32\\drivers\\etc\\hosts";
    std::string original_;
};

TEST_F(ConfigViewTest, SummariesGoUnderTheirCategoriesInOrderAndFailuresShowAsSuch) {
    HostsEntry entry;
    // Builds the page text without any window, so positions in the string give the order in which
    // sections and summaries appear.
    const std::string page = BuildConfigurationSections(host_, english_.Table());
    auto at = [&](const char* text) { return page.find(text); };
    ASSERT_NE(at("Applications"), std::string::npos);
    EXPECT_NE(at("could not be read"), std::string::npos) << "the failing plug-in shows as such";
    EXPECT_LT(at("Applications"), at("Network"));
    EXPECT_LT(at("Network"), at("System"));
    EXPECT_LT(at("System"), at("first five"));
    // Both have config_order 5; pid ...001 comes first even though it was installed second.
    EXPECT_LT(at("first five"), at("second five")) << "equal orders in pid order";
    EXPECT_LT(at("second five"), at("Other"));
    EXPECT_LT(at("Other"), at("other kind")) << "the other category comes last";
    // Neither the unknown type nor the switched-off plug-in may show up.
    EXPECT_EQ(at("unknown kind"), std::string::npos);
    EXPECT_EQ(at("switched off"), std::string::npos);
    EXPECT_NE(at("view.example"), std::string::npos) << "the real hosts plug-in's summary";
}

TEST_F(ConfigViewTest, ASectionExpandsAndCollapsesOnAClickOfItsHeading) {
    HostsEntry entry;
    // The dialog runs on its own thread, inside DoModal; the answer callback checks and clicks it
    // from the side.
    CConfigViewDlg dialog(host_, english_.Table());
    uitest::WindowThread dialogThread;
    testing::ModalDialogAnswer answer([&](Window) {
        ASSERT_TRUE(WaitUntilFilled(dialogThread, dialog));
        HWND view = dialog.Page().Handle();
        // The page is read and clicked on its own thread.
        auto find = [&](const wchar_t* selector) {
            HELEMENT found = nullptr;
            dialogThread.Run([&] { found = uitest::First(view, selector); });
            return found;
        };
        auto click = [&](const wchar_t* selector) {
            bool clicked = false;
            dialogThread.Run([&] {
                if (HELEMENT heading = uitest::First(view, selector)) {
                    uitest::Click(view, uitest::Centre(uitest::ElementRect(view, heading)));
                    clicked = true;
                }
            });
            EXPECT_TRUE(clicked) << selector;
        };
        // A newly filled page starts with every section and plug-in block collapsed.
        EXPECT_EQ(find(L"div.section:expanded"), nullptr) << "sections open collapsed";
        EXPECT_EQ(find(L"div.plugin:expanded"), nullptr);
        // The first heading is remembered, so the test can check that the click opened exactly
        // that section.
        HELEMENT first = find(L"div.section > h1");
        click(L"div.section > h1");
        EXPECT_EQ(find(L"div.section:expanded > h1"), first);
        click(L"div.section:expanded > h1");
        EXPECT_EQ(find(L"div.section:expanded"), nullptr) << "collapsed again";
        // The first two sections and their plug-ins open, for the picture.
        click(L"div.section:collapsed > h1");
        click(L"div.section:collapsed > h1");
        click(L"div.section:expanded div.plugin:collapsed > h1");
        click(L"div.section:expanded div.plugin:collapsed > h1");
        EXPECT_NE(find(L"div.plugin:expanded"), nullptr);
        // Forces a full repaint and waits for it, so the screenshot shows the opened blocks.
        RedrawWindow(GetParent(view), nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN);
        EXPECT_TRUE(uitest::WaitUntilPainted(GetParent(view)));
        testing::SaveScreenshot(GetParent(view), L"configuration_view.png");
    });
    // The dialog ends with IDOK here, while the detecting test has the answer give IDCANCEL.
    EXPECT_EQ(dialog.DoModal(nullptr), IDOK);
    EXPECT_TRUE(answer.Answered());
}

// The view shows at once, saying that it detects, while a slow plug-in
// detects; no apply starts meanwhile, and Esc closes it before it is filled.
TEST_F(ConfigViewTest, ShowsAtOnceWhileThePlugInsDetectAndClosesMeanwhile) {
    // Replaces first_five's answers with one that waits 1000 ms before detecting, so the dialog is
    // still unfilled when the answer looks at it.
    ASSERT_TRUE(testing::WriteTestPluginAnswers(
        plugins_, L"first_five", "<answers><pid>{22222222-0000-0000-0000-000000000001}</pid><type>" + std::string(kSystem) +
                                     "</type><config_order>5</config_order><detect>&lt;plugin/&gt;</detect>"
                                     "<delay_ms>1000</delay_ms><summary><![CDATA[<p>first five</p>]]></summary></answers>"));
    // The same checks run once with each language table.
    for (unsigned long languageId : {1033ul, 1049ul}) {
        uitest::ShippedLanguage language(languageId);
        CConfigViewDlg dialog(host_, language.Table());
        uitest::WindowThread dialogThread;
        testing::ModalDialogAnswer answer(
            [&](Window window) {
                // Plug-ins after the slow one are still to come, whenever the question is answered.
                HWND view = dialog.Page().Handle();
                bool filled = true, turnFree = true;
                std::wstring text;
                dialogThread.Run([&] {
                    filled = dialog.Filled();
                    // The turn can only be taken when no one holds it; failing here means the
                    // view's detection holds it.
                    turnFree = static_cast<bool>(ApplyTurn::TryTake());
                    // The #detecting element must show the translated DETECTING_SETTINGS text.
                    HTMLayoutGetElementInnerText16(uitest::First(view, L"#detecting"), text);
                });
                EXPECT_FALSE(filled) << "shown before the plug-ins have all detected";
                EXPECT_FALSE(turnFree) << "no apply starts while the plug-ins detect";
                EXPECT_EQ(text, language.Table().Translate(L"DETECTING_SETTINGS"));
                testing::SaveScreenshot(window.Handle(), languageId == 1033 ? L"configuration_view_detecting_en.png"
                                                                           : L"configuration_view_detecting_ru.png");
            },
            IDCANCEL);
        EXPECT_EQ(dialog.DoModal(nullptr), IDCANCEL);
        EXPECT_TRUE(answer.Answered());
        // Once the dialog is closed the turn can be taken again, so the view gave it back.
        EXPECT_TRUE(ApplyTurn::TryTake()) << "the turn is given back";
    }
}

// Every shipped plug-in's summary in the view, in English and Russian: no
// summary repeats its plug-in's heading, no label stands without a value, no
// message is centred apart from the rest, and the colour depth has its unit.
TEST(ConfigViewOfShippedPlugIns, SummariesReadOnceWithValuesAndUnits) {
    // The plug-ins' language files are installed first, so their texts load in each language.
    uitest::InstallPluginLanguageFiles();
    testing::TempDir dir;
    const std::wstring plugins = dir.Path() + L"plugins\\";
    CreateDirectoryW(plugins.c_str(), nullptr);
    for (const std::wstring& path : testing::ShippedPluginPaths())
        CopyFileW(path.c_str(), (plugins + path.substr(path.find_last_of(L"\\/") + 1)).c_str(), FALSE);
    CSettingsStore settings;
    settings.Load(dir.File(L"settings.xml"));
    struct Language {
        unsigned long id;
        // A regular expression: one or more digits, a space, the unit, then the '<' that ends the
        // text.
        const char* bits;  // the colour depth with its unit, UTF-8
    } languages[] = {{1033, "\\d+ bit<"}, {1049, "\\d+ \xD0\xB1\xD0\xB8\xD1\x82<"}};
    for (const Language& language : languages) {
        SCOPED_TRACE(language.id);
        uitest::ShippedLanguage texts(language.id);
        CPluginManager host;
        host.SetLanguage(language.id);
        host.LoadPlugins(plugins, settings);
        const std::string page = BuildConfigurationSections(host, texts.Table());
        // Captures a plug-in block's heading as group 1 and its summary as group 2. The lazy .*?
        // together with the lookahead makes a summary end only where the next plug-in block or the
        // end of the section follows.
        const std::regex block("<div class=\"plugin\"><h1>([^<]*)</h1><div>(.*?)</div></div>(?=<div class=\"plugin\"|</div></div>)");
        int blocks = 0;
        for (auto it = std::sregex_iterator(page.begin(), page.end(), block); it != std::sregex_iterator(); ++it) {
            ++blocks;
            const std::string heading = (*it)[1], summary = (*it)[2];
            SCOPED_TRACE(heading);
            // A summary must not repeat its own heading as a two-column header.
            EXPECT_EQ(summary.find("<th colspan='2'>" + heading + "</th>"), std::string::npos) << summary;
            // No row may have a label with an empty value cell, whether or not the label is bold.
            EXPECT_FALSE(std::regex_search(summary, std::regex("<tr><td>(<b>)?[^<]*(</b>)?</td><td></td></tr>"))) << summary;
            EXPECT_EQ(summary.find("<center"), std::string::npos) << summary;
            EXPECT_TRUE(std::regex_search(summary, std::regex(">[^<\\s]"))) << "a summary shows something: " << summary;
            // No table may end on a lone header row with nothing under it.
            EXPECT_FALSE(std::regex_search(summary, std::regex("<th colspan='2'>[^<]*</th></tr></table>"))) << summary;
        }
        // At least five blocks must match, so the checks above really ran.
        EXPECT_GE(blocks, 5);
        // Searched on the whole page, in the language's own unit.
        EXPECT_TRUE(std::regex_search(page, std::regex(language.bits))) << "the display's colour depth";

        // The view itself, every section and plug-in opened, for a picture.
        CConfigViewDlg dialog(host, texts.Table());
        uitest::WindowThread dialogThread;
        testing::ModalDialogAnswer answer([&](Window) {
            ASSERT_TRUE(WaitUntilFilled(dialogThread, dialog));
            HWND view = dialog.Page().Handle();
            dialogThread.Run([&] {
                // Opened as a click on each heading would open it.
                HTMLayoutSelectElementsW(HTMLayoutGetRootElement(view), L"div.section, div.plugin", [](HELEMENT block) {
                    block->SetState(html::kStateExpanded, html::kStateCollapsed);
                    return false;
                });
                // Applies the new states to the layout before the repaint below.
                HTMLayoutUpdateWindow(view);
            });
            RedrawWindow(GetParent(view), nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN);
            EXPECT_TRUE(uitest::WaitUntilPainted(GetParent(view)));
            testing::SaveScreenshot(GetParent(view), language.id == 1033 ? L"configuration_view_shipped_en.png"
                                                                         : L"configuration_view_shipped_ru.png");
        });
        EXPECT_EQ(dialog.DoModal(nullptr), IDOK);
        EXPECT_TRUE(answer.Answered());
    }
}

// Every block opened, the view is taller than its window: the keyboard and
// the wheel, as a user works them, bring its last line into sight.
TEST_F(ConfigViewTest, OpenedWholeItScrollsToItsLastLineByKeysAndWheel) {
    for (unsigned long languageId : {1033ul, 1049ul}) {
        uitest::ShippedLanguage language(languageId);
        CConfigViewDlg dialog(host_, language.Table());
        uitest::WindowThread dialogThread;
        testing::ModalDialogAnswer answer([&](Window) {
            ASSERT_TRUE(WaitUntilFilled(dialogThread, dialog));
            HWND view = dialog.Page().Handle();
            HWND focus = nullptr;
            RECT client{};
            dialogThread.Run([&] {
                // GetFocus only sees its own thread's focus, so it is read on the dialog's thread.
                focus = GetFocus();
                GetClientRect(view, &client);
                // Blocks further down are out of reach until the page scrolls: opened as a click on them would.
                HTMLayoutSelectElementsW(HTMLayoutGetRootElement(view), L"div.section, div.plugin", [](HELEMENT block) {
                    block->SetState(html::kStateExpanded, html::kStateCollapsed);
                    return false;
                });
                HTMLayoutUpdateWindow(view);
                // The keys typed below go to the foreground window's focus, so the dialog is
                // brought to the front.
                SetForegroundWindow(GetParent(view));
            });
            EXPECT_EQ(focus, view) << "the page has the keyboard from the start";
            auto lastLine = [&] {
                RECT rect{};
                dialogThread.Run([&] { rect = uitest::ElementRect(view, uitest::First(view, L"#last_line")); });
                return rect;
            };
            // The last line must start out below the window; otherwise the scrolling below would
            // prove nothing.
            ASSERT_GT(lastLine().top, client.bottom) << "the page is taller than its window";
            // The effect of input typed into the system shows once the dialog's thread has read it.
            auto waitFor = [&](auto shown) {
                const DWORD end = GetTickCount() + 5000;
                while (!shown(lastLine()) && static_cast<LONG>(end - GetTickCount()) > 0) Sleep(20);
                return shown(lastLine());
            };
            // In sight means the last line's rectangle, in the view's client coordinates, lies
            // wholly between 0 and the bottom of the client area.
            auto inSight = [&](const RECT& r) { return r.top >= 0 && r.bottom <= client.bottom; };
            TypeKey(VK_END);
            EXPECT_TRUE(waitFor(inSight)) << "End shows the last line";
            dialogThread.Run([&] {
                RedrawWindow(GetParent(view), nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN);
            });
            EXPECT_TRUE(uitest::WaitUntilPainted(GetParent(view)));
            testing::SaveScreenshot(GetParent(view), languageId == 1033 ? L"configuration_view_end_en.png"
                                                                          : L"configuration_view_end_ru.png");
            TypeKey(VK_HOME);
            EXPECT_TRUE(waitFor([&](const RECT& r) { return r.top > client.bottom; })) << "Home goes back up";
            const LONG top = lastLine().top;
            TypeKey(VK_NEXT);
            // One page down must move the line up by more than half the view; with a client height
            // of 400 and a top of 2000, the top must fall below 1800.
            EXPECT_TRUE(waitFor([&](const RECT& r) { return r.top < top - client.bottom / 2; })) << "a page down";
            // The wheel turns the window under the cursor, so the cursor is placed in the middle
            // of the view first.
            POINT middle{client.right / 2, client.bottom / 2};
            ClientToScreen(view, &middle);
            SetCursorPos(middle.x, middle.y);
            // Forty notches down, far more than the page needs, so the page must stop at its end
            // with the last line in sight.
            TurnWheel(-40);
            EXPECT_TRUE(waitFor(inSight)) << "the wheel reaches the end";
        });
        EXPECT_EQ(dialog.DoModal(nullptr), IDOK);
        EXPECT_TRUE(answer.Answered());
    }
}

}  // namespace
}  // namespace vx
