// The plug-in frame driven the way the main program and the service drive it:
// the test plug-in loaded with LoadLibraryW and called through its exports.
#include <gtest/gtest.h>

#include <windows.h>

#include <clocale>
#include <cstdio>
#include <string>
#include <vector>

#include "host_language_files.h"
#include "plugin_sdk/plugin_exports.h"
#include "temp_dir.h"
#include "test_plugin_files.h"
#include "xml/xml_reader.h"

using namespace vx::testing;

namespace {

// Copies each wide character into a char, enough for the ASCII paths and XML shown in failure
// messages.
std::string Narrow(const std::wstring& text) { return std::string(text.begin(), text.end()); }

// The text of the element at the path below the root; "(missing)" when absent.
std::wstring TextAt(const vx::xml::Node* node, std::initializer_list<const wchar_t*> path) {
    // A missing step makes node null and every later step keeps it null, so only a complete path
    // can yield text.
    for (const wchar_t* name : path) {
        node = node ? node->Child(name) : nullptr;
    }
    if (!node) return L"(missing)";
    const std::wstring_view* text = node->FirstText();
    // A present element without text gives an empty string, told apart from "(missing)"; the empty
    // config description checks exactly this.
    return text ? std::wstring(*text) : std::wstring();
}

class PluginExports : public ::testing::Test {
protected:
    std::wstring Install(std::wstring_view name, std::string_view answers = {}) {
        // The built plug-in is copied into the temporary folder under the given name with its
        // answers; a failed copy is reported but the empty path is still returned, so the load
        // after it fails visibly.
        std::wstring path = InstallTestPlugin(dir_.Path(), name, answers);
        EXPECT_FALSE(path.empty()) << "cannot copy " << Narrow(BuiltTestPluginPath());
        return path;
    }

    TempDir dir_;
};

TEST_F(PluginExports, LibraryLoadsAndEightExportsAreFoundByNameAndOrdinal) {
    std::wstring path = Install(L"vx_alpha");
    {
        LoadedLibrary library(path);
        ASSERT_NE(library.Module(), nullptr) << "LoadLibraryW failed with error " << library.LoadError();
        const char* names[] = {"PluginApplyConfig", "PluginCreateConfigWindow", "PluginDetectConfig",
                               "PluginGetConfig",   "PluginGetConfigInfo",      "PluginGetInfo",
                               "PluginSaveConfig",  "PluginSetConfig"};
        // The names are listed alphabetically and ordinal n must reach the same address as the
        // n-th name, so the exports are numbered in that order.
        for (int ordinal = 1; ordinal <= 8; ++ordinal) {
            SCOPED_TRACE(names[ordinal - 1]);
            FARPROC byName = GetProcAddress(library.Module(), names[ordinal - 1]);
            EXPECT_NE(byName, nullptr);
            EXPECT_EQ(byName, GetProcAddress(library.Module(), MAKEINTRESOURCEA(ordinal)));
        }
        EXPECT_EQ(GetProcAddress(library.Module(), "PluginGetInfo@4"), nullptr) << "names are undecorated";
    }
    // The log is read after the library's scope has ended, so the unload is written; exactly two
    // entries show the export lookups log no calls.
    std::vector<TestPluginCall> log = ReadTestPluginLog(dir_.Path(), L"vx_alpha");
    ASSERT_EQ(log.size(), 2u);
    EXPECT_EQ(log[0].call, L"load");
    EXPECT_EQ(log[1].call, L"unload");
}

TEST_F(PluginExports, InformationCarriesTheIdentityAndNeverALanguageKey) {
    LoadedLibrary library(Install(L"vx_info", R"(<answers>
        <pid>{11111111-2222-3333-4444-555555555555}</pid>
        <type>{64E42D04-C1C2-40f4-876B-4F8B60471907}</type>
        <name>Info test</name><order>7</order><config_order>3</config_order>
        <can_apply>1</can_apply><can_detect>0</can_detect></answers>)"));
    auto getInfo = library.Export<PluginGetInfoFn>("PluginGetInfo");
    ASSERT_NE(getInfo, nullptr);

    // Language 0 is requested; the logged argument below confirms it reached the plug-in as "0".
    const wchar_t* text = getInfo(0);
    ASSERT_NE(text, nullptr);
    std::wstring info = text;
    // rfind from position 0 can only match at the start, so this is a prefix test on the
    // declaration and the first element.
    EXPECT_EQ(info.rfind(L"<?xml version=\"1.0\" encoding=\"utf-8\" ?><plugin><pid>", 0), 0u) << Narrow(info);
    EXPECT_EQ(info.find_first_of(L"\r\n\t"), std::wstring::npos) << "one line without white space between tags";

    vx::xml::ParseResult parsed = vx::xml::ParseText(info);
    const vx::xml::Node* plugin = vx::xml::FindTopElement(parsed, L"plugin");
    ASSERT_NE(plugin, nullptr) << Narrow(parsed.error);
    EXPECT_EQ(TextAt(plugin, {L"pid"}), L"{11111111-2222-3333-4444-555555555555}");
    EXPECT_EQ(TextAt(plugin, {L"type"}), L"{64E42D04-C1C2-40f4-876B-4F8B60471907}");
    // The answers give no run_as, and an absent value reads as USER.
    EXPECT_EQ(TextAt(plugin, {L"run_as"}), L"USER");
    EXPECT_EQ(TextAt(plugin, {L"name"}), L"Info test");
    EXPECT_EQ(TextAt(plugin, {L"order"}), L"7");
    EXPECT_EQ(TextAt(plugin, {L"author"}), L"Vorlask");
    // No language file beside this program for vx_info: the plug-in's own
    // name for its page, no description, never the keys.
    EXPECT_EQ(TextAt(plugin, {L"config", L"name"}), L"Info test");
    EXPECT_EQ(TextAt(plugin, {L"config", L"description"}), L"");
    EXPECT_EQ(TextAt(plugin, {L"config", L"order"}), L"3");
    EXPECT_EQ(TextAt(plugin, {L"config", L"can_apply"}), L"1");
    EXPECT_EQ(TextAt(plugin, {L"config", L"can_detect"}), L"0");

    // Only PluginGetInfo entries are kept: one call, made from this test program, not marked as
    // COM, with its single argument written as text.
    std::vector<TestPluginCall> calls = CallsOf(ReadTestPluginLog(dir_.Path(), L"vx_info"), L"PluginGetInfo");
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].program, L"plugin_sdk_tests.exe");
    EXPECT_FALSE(calls[0].com);
    EXPECT_EQ(calls[0].arguments, std::vector<std::wstring>{L"0"});
}

TEST_F(PluginExports, RunAsOneIsSystemAndEveryOtherValueUser) {
    LoadedLibrary library(Install(L"vx_runas"));
    auto getInfo = library.Export<PluginGetInfoFn>("PluginGetInfo");
    ASSERT_NE(getInfo, nullptr);
    struct Case {
        const char* runAs;
        const wchar_t* expected;
    } cases[] = {{"1", L"SYSTEM"}, {"0", L"USER"}, {"2", L"USER"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.runAs);
        // The answers are rewritten while the library stays loaded, and each call sees the value
        // written just before it: 1 reads SYSTEM, 0 and 2 read USER.
        ASSERT_TRUE(WriteTestPluginAnswers(dir_.Path(), L"vx_runas",
                                           std::string("<answers><run_as>") + c.runAs + "</run_as></answers>"));
        vx::xml::ParseResult parsed = vx::xml::ParseText(getInfo(0));
        EXPECT_EQ(TextAt(vx::xml::FindTopElement(parsed, L"plugin"), {L"run_as"}), c.expected);
    }
}

TEST_F(PluginExports, TranslatedTextsWithMarkupCharactersStayReadable) {
    HostLanguageFiles files(L"vx_escape");
    // The language file holds its texts entity-escaped while the answer's name sits in CDATA; both
    // must come out as plain characters after one parse of the info.
    ASSERT_TRUE(files.Set(1033, LanguageFile("R&amp;D &lt;lab&gt;", "Tom &amp; Jerry's \"page\"").c_str()));
    LoadedLibrary library(Install(files.Name(), "<answers><name><![CDATA[A<B & C]]></name></answers>"));
    auto getInfo = library.Export<PluginGetInfoFn>("PluginGetInfo");
    ASSERT_NE(getInfo, nullptr);

    // 1033 picks the English file written above; the plug-in's name comes from the answers, the
    // page's name and description from the language file.
    vx::xml::ParseResult parsed = vx::xml::ParseText(getInfo(1033));
    const vx::xml::Node* plugin = vx::xml::FindTopElement(parsed, L"plugin");
    ASSERT_NE(plugin, nullptr) << Narrow(parsed.error);
    EXPECT_EQ(TextAt(plugin, {L"name"}), L"A<B & C");
    EXPECT_EQ(TextAt(plugin, {L"config", L"name"}), L"R&D <lab>");
    EXPECT_EQ(TextAt(plugin, {L"config", L"description"}), L"Tom & Jerry's \"page\"");
}

TEST_F(PluginExports, ApplyDetectAndSummaryAnswerThroughTheirBuffers) {
    // Each answer carries a whole document in CDATA; a nested section is split with
    // "]]]]><![CDATA[>", which closes the outer section after "]]" and reopens it for ">", so the
    // backup answer reads <plugin><a><![CDATA[1]]></a></plugin>.
    LoadedLibrary library(Install(L"vx_apply", R"(<answers>
        <backup><![CDATA[<plugin><a><![CDATA[1]]]]><![CDATA[></a></plugin>]]></backup>
        <detect><![CDATA[<plugin><a><![CDATA[2]]]]><![CDATA[></a></plugin>]]></detect>
        <summary><![CDATA[<table></table>]]></summary></answers>)"));
    auto apply = library.Export<PluginApplyConfigFn>("PluginApplyConfig");
    auto detect = library.Export<PluginDetectConfigFn>("PluginDetectConfig");
    auto getConfig = library.Export<PluginGetConfigFn>("PluginGetConfig");
    auto setConfig = library.Export<PluginSetConfigFn>("PluginSetConfig");
    auto saveConfig = library.Export<PluginSaveConfigFn>("PluginSaveConfig");
    auto configInfo = library.Export<PluginGetConfigInfoFn>("PluginGetConfigInfo");
    ASSERT_TRUE(apply && detect && getConfig && setConfig && saveConfig && configInfo);

    // The result frames the backup answer's content, without its plugin root, after empty errors
    // and warnings sections, joined by CRLF.
    const wchar_t* result = apply(L"<plugin><a><![CDATA[9]]></a></plugin>");
    ASSERT_NE(result, nullptr);
    EXPECT_EQ(std::wstring(result),
              L"<plugin>\r\n<errors></errors>\r\n<warnings></warnings>\r\n<backup><a><![CDATA[1]]></a></backup></plugin>");

    // Before any settings are set the text is the empty root and a newline; after SetConfig each
    // element goes on its own line, indented with a tab.
    const wchar_t* empty = getConfig();
    ASSERT_NE(empty, nullptr) << "empty settings still give a text";
    EXPECT_EQ(std::wstring(empty), L"<plugin/>\n");
    EXPECT_EQ(setConfig(L"<plugin><b><![CDATA[x]]></b></plugin>"), TRUE);
    EXPECT_EQ(std::wstring(getConfig()), L"<plugin>\n\t<b><![CDATA[x]]></b>\n</plugin>\n");
    ASSERT_NE(detect(), nullptr);
    EXPECT_EQ(std::wstring(detect()), L"<plugin><a><![CDATA[2]]></a></plugin>");
    EXPECT_EQ(saveConfig(), FALSE) << "no page is open";
    ASSERT_NE(configInfo(0, L"<plugin/>"), nullptr);
    // The summary answer comes back exactly as written.
    EXPECT_EQ(std::wstring(configInfo(0, L"<plugin/>")), L"<table></table>");

    // Replacing the answers with an empty set makes apply, detect and the summary return null
    // while the plug-in stays loaded.
    ASSERT_TRUE(WriteTestPluginAnswers(dir_.Path(), L"vx_apply", "<answers/>"));
    EXPECT_EQ(apply(L"<plugin/>"), nullptr) << "nothing applied";
    EXPECT_EQ(detect(), nullptr) << "nothing detected";
    EXPECT_EQ(configInfo(0, nullptr), nullptr);

    std::vector<TestPluginCall> applies = CallsOf(ReadTestPluginLog(dir_.Path(), L"vx_apply"), L"PluginApplyConfig");
    // Both apply calls are logged, the first with its settings text verbatim.
    ASSERT_EQ(applies.size(), 2u);
    EXPECT_EQ(applies[0].arguments, std::vector<std::wstring>{L"<plugin><a><![CDATA[9]]></a></plugin>"});
}

TEST_F(PluginExports, PageShowsItsSettingsAndSaveTakesWhatWasEntered) {
    LoadedLibrary library(Install(L"vx_page", "<answers><config><![CDATA[<plugin><c><![CDATA[entered]]]]><![CDATA[></c></plugin>]]></config></answers>"));
    auto create = library.Export<PluginCreateConfigWindowFn>("PluginCreateConfigWindow");
    auto save = library.Export<PluginSaveConfigFn>("PluginSaveConfig");
    auto getConfig = library.Export<PluginGetConfigFn>("PluginGetConfig");
    ASSERT_TRUE(create && save && getConfig);
    // A hidden STATIC popup is the pages' parent; destroying it at the end closes whatever page it
    // holds.
    HWND parent = CreateWindowExW(0, L"STATIC", L"host", WS_POPUP, 0, 0, 300, 200, nullptr, nullptr, nullptr, nullptr);
    ASSERT_NE(parent, nullptr);

    HWND first = create(parent, 1033, L"<plugin><c><![CDATA[one]]></c></plugin>");
    // The second creation closes the first page; GetConfig then shows the settings given to the
    // latest page.
    HWND second = create(parent, 1033, L"<plugin><c><![CDATA[two]]></c></plugin>");
    ASSERT_NE(second, nullptr);
    EXPECT_FALSE(IsWindow(first)) << "the earlier page is closed";
    EXPECT_EQ(GetParent(second), parent);
    EXPECT_EQ(std::wstring(getConfig()), L"<plugin>\n\t<c><![CDATA[two]]></c>\n</plugin>\n");
    // Saving reads the open page, whose answer in this plug-in is the config answer, so "entered"
    // replaces "two".
    EXPECT_EQ(save(), TRUE);
    EXPECT_EQ(std::wstring(getConfig()), L"<plugin>\n\t<c><![CDATA[entered]]></c>\n</plugin>\n");
    DestroyWindow(parent);
    EXPECT_EQ(save(), FALSE) << "the page went with its parent";
}

// The C runtime (msvcrt.dll) is one for the host and all its plug-ins.
TEST(PluginLanguageLocale, PluginLanguageLeavesTheHostsNumberFormatting) {
    TempDir dir;
    HostLanguageFiles files(L"vx_locale");
    ASSERT_TRUE(files.Set(1049, LanguageFile("\xD0\xA1\xD0\xB5\xD1\x82\xD1\x8C", "x").c_str()));
    ASSERT_TRUE(files.Set(1033, LanguageFile("Network", "x").c_str()));
    LoadedLibrary library(InstallTestPlugin(dir.Path(), files.Name()));
    auto getInfo = library.Export<PluginGetInfoFn>("PluginGetInfo");
    ASSERT_NE(getInfo, nullptr);
    // Saved because asking for a language changes the thread locale, and restored at the end for
    // the tests that follow.
    LCID threadLocale = GetThreadLocale();

    // Russian, English and Russian again: after each switch CRT formatting must still use a period
    // and the C locale must stay selected.
    for (DWORD id : {1049u, 1033u, 1049u}) {
        SCOPED_TRACE(id);
        ASSERT_NE(getInfo(id), nullptr);
        char number[32];
        // snprintf follows the CRT locale's decimal separator, so "1.5" shows the plug-in left
        // that locale alone.
        std::snprintf(number, sizeof number, "%.1f", 1.5);
        EXPECT_STREQ(number, "1.5");
        EXPECT_STREQ(std::setlocale(LC_ALL, nullptr), "C");
    }
    SetThreadLocale(threadLocale);
}

}  // namespace
