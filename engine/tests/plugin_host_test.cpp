/*
 * Drives the plug-in host through the HostTest fixture: each test installs fake libraries with
 * scripted answers, runs discovery, then checks the descriptors the host keeps and the exports it
 * wraps. Discovery turns each library's info XML into a PLUGIN_DESCRIPTOR and passes over
 * libraries it cannot use. A later library with a repeated pid replaces the earlier one, and the
 * enabled switch comes from settings. Free-standing tests cover pid tagging of config XML, the
 * order comparison and the version read.
 */
#include <gtest/gtest.h>

#include <windows.h>

#include "host_fixture.h"

using namespace vx;
using namespace vx::testing;

namespace {

// Wraps a whole info document as CDATA in the answers envelope that Install takes, for tests that
// write the info themselves instead of going through PluginAnswers.
std::string RawInfo(const std::string& info) { return "<answers><info><![CDATA[" + info + "]]></info></answers>"; }

// Has no order element and gives run_as as the word System; the test expects order 0xFFFFFFFF,
// config_order -1 and can_detect 0 from it.
const char kInfoWithoutOrder[] =
    "<?xml version=\"1.0\"?><plugin><pid>{C}</pid><type>{T}</type><run_as>System</run_as><name>no order</name>"
    "<config><name>page</name><can_apply>1</can_apply></config></plugin>";

}  // namespace

TEST_F(HostTest, DiscoveryKeepsOnlyUsablePlugins) {
    Install(L"a", PluginAnswers("{A}", "<order>20</order>"));
    Install(L"b", PluginAnswers("{B}", "<run_as>1</run_as>"));
    Install(L"c", RawInfo(kInfoWithoutOrder));
    // Holds only pid, type and name; the count of three below shows that discovery drops it.
    Install(L"lacking", RawInfo("<?xml version=\"1.0\"?><plugin><pid>{L}</pid><type>{T}</type><name>n</name></plugin>"));
    // Is found after a.dll and shares its pid, so its descriptor, with order 5, replaces a's.
    Install(L"zz_same_pid_as_a", PluginAnswers("{A}", "<order>5</order>"));
    wchar_t system[MAX_PATH];
    GetSystemDirectoryW(system, MAX_PATH);
    // A real system library that lacks the plug-in exports, copied under a .dll name, has to be
    // passed over.
    ASSERT_TRUE(CopyFileW((std::wstring(system) + L"\\version.dll").c_str(), (pluginsFolder + L"noexports.dll").c_str(), FALSE));
    ASSERT_TRUE(CreateDirectoryW((pluginsFolder + L"folder.dll").c_str(), nullptr));
    settings.SetInt(L"plugins/b.dll/enabled", 0);

    // Discovery succeeds even though four of the seven entries are not kept: a.dll is replaced,
    // and lacking, noexports and the folder are dropped.
    ASSERT_EQ(Discover(), 1);
    ASSERT_EQ(std::distance(host.PluginsBegin(), host.PluginsEnd()), 3);

    PLUGIN_DESCRIPTOR* a = host.FindPlugin(L"{A}");
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->file_name, L"zz_same_pid_as_a.dll") << "a later library with the same pid replaces the earlier";
    EXPECT_EQ(a->order, 5u);
    EXPECT_EQ(a->run_as_system, 0);
    EXPECT_EQ(a->enabled, 1);
    EXPECT_EQ(a->can_apply, 1);
    PLUGIN_DESCRIPTOR* b = host.FindPlugin(L"{B}");
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->run_as_system, 1);
    EXPECT_EQ(b->enabled, 0) << "switched off in the settings, still listed";
    PLUGIN_DESCRIPTOR* c = host.FindPlugin(L"{C}");
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->run_as_system, 1) << "\"System\" in any letter case";
    EXPECT_EQ(c->order, 0xFFFFFFFFu);
    EXPECT_EQ(c->config_order, -1);
    EXPECT_EQ(c->can_detect, 0);
    EXPECT_EQ(host.FindPluginByPath(pluginsFolder + L"A.DLL"), nullptr) << "a was replaced and freed";

    // Every plug-in found can be called at once, the last one found included.
    for (auto it = host.PluginsBegin(); it != host.PluginsEnd(); ++it) {
        std::wstring xml;
        std::wstring html;
        EXPECT_EQ(host.GetConfigInfo(it->first, L"<plugin/>", html), 1) << it->second.file_name;
    }
}

TEST_F(HostTest, RunAsValuesReadAsSystemOrUser) {
    Install(L"one", PluginAnswers("{1}", "<run_as>1</run_as>"));
    Install(L"zero", PluginAnswers("{0}", "<run_as>0</run_as>"));
    Install(L"two", PluginAnswers("{2}", "<run_as>2</run_as>"));
    ASSERT_EQ(Discover(), 1);
    EXPECT_EQ(host.FindPlugin(L"{1}")->run_as_system, 1);
    EXPECT_EQ(host.FindPlugin(L"{0}")->run_as_system, 0);
    EXPECT_EQ(host.FindPlugin(L"{2}")->run_as_system, 0);
    EXPECT_EQ(IsRunAsSystem(L""), 0);
}

TEST_F(HostTest, ARescanAddsOnlyNewLibraries) {
    Install(L"a", PluginAnswers("{A}"));
    ASSERT_EQ(Discover(), 1);
    Install(L"b", PluginAnswers("{B}"));
    ASSERT_EQ(Discover(), 1);
    EXPECT_NE(host.FindPlugin(L"{B}"), nullptr);
    // There were two discoveries, yet a.dll logged only one load and one info call: the rescan
    // leaves a library it already knows alone.
    EXPECT_EQ(CallsOf(ReadTestPluginLog(pluginsFolder, L"a"), L"PluginGetInfo").size(), 1u);
    EXPECT_EQ(CallsOf(ReadTestPluginLog(pluginsFolder, L"a"), L"load").size(), 1u);
}

TEST_F(HostTest, ExportWrappers) {
    Install(L"a", PluginAnswers("{A}", "<detect><![CDATA[<plugin><v>now</v><pid>{old}</pid></plugin>]]></detect>"));
    Install(L"quiet", PluginAnswers("{Q}"));
    ASSERT_EQ(Discover(), 1);
    // With the modules unloaded, the calls below have to load a.dll and quiet.dll again.
    host.UnloadModules();

    std::wstring xml = L"untouched";
    EXPECT_EQ(host.DetectPluginConfig(L"{A}", xml), 1);
    // The detected pid {old} is replaced by {A}, and the text comes back re-indented, in the
    // layout the TagConfigWithPid cases below expect.
    EXPECT_EQ(xml, L"<plugin>\n\t<v>now</v>\n\t<pid>{A}</pid>\n</plugin>\n") << "loaded on demand, stamped with its pid";
    EXPECT_EQ(host.DetectPluginConfig(L"{Q}", xml), 1);
    EXPECT_EQ(xml, L"") << "nothing detected is a successful detect";
    EXPECT_EQ(host.SetConfig(L"{A}", L"<plugin><general><x><![CDATA[1]]></x></general></plugin>"), 1);
    EXPECT_EQ(host.GetConfig(L"{A}", xml), 1);
    EXPECT_NE(xml.find(L"<pid>{A}</pid>"), std::wstring::npos);
    EXPECT_EQ(host.GetConfig(L"{none}", xml), 0);
    HWND window = nullptr;
    EXPECT_EQ(host.CreateConfigWindow(L"{none}", nullptr, L"", window), 0);
}

// TagConfigWithPid replaces an existing pid, appends one when there is none, expands a
// self-closing root and re-indents the result. On XML it cannot parse, it returns 0 and leaves the
// text as it was.
TEST(TagConfigWithPid, SetsOrAddsThePid) {
    struct Case {
        const wchar_t* in;
        int result;
        const wchar_t* out;
    } cases[] = {
        {L"<plugin><a>1</a><pid>{old}</pid></plugin>", 1, L"<plugin>\n\t<a>1</a>\n\t<pid>{P}</pid>\n</plugin>\n"},
        {L"<plugin><a>1</a></plugin>", 1, L"<plugin>\n\t<a>1</a>\n\t<pid>{P}</pid>\n</plugin>\n"},
        {L"<plugin/>", 1, L"<plugin>\n\t<pid>{P}</pid>\n</plugin>\n"},
        {L"<plugin><a>", 0, L"<plugin><a>"},
    };
    for (const auto& c : cases) {
        std::wstring xml = c.in;
        EXPECT_EQ(TagConfigWithPid(xml, L"{P}"), c.result);
        EXPECT_EQ(xml, c.out);
    }
}

TEST(PluginOrder, AbsentOrderSortsLast) {
    PLUGIN_DESCRIPTOR absent, first, almostLast;
    first.order = 1;
    almostLast.order = 0xFFFFFFFE;
    // An absent order, 0xFFFFFFFF, sorts after even 0xFFFFFFFE; two absent orders compare as 1,
    // not 0.
    EXPECT_EQ(ComparePluginOrder(first, absent), -1);
    EXPECT_EQ(ComparePluginOrder(almostLast, absent), -1);
    EXPECT_EQ(ComparePluginOrder(absent, first), 1);
    EXPECT_EQ(ComparePluginOrder(absent, absent), 1);
}

TEST(PluginDescriptor, ReadsTheLibraryVersionOnce) {
    wchar_t self[MAX_PATH];
    GetModuleFileNameW(nullptr, self, MAX_PATH);
    PLUGIN_DESCRIPTOR descriptor;
    // Points the descriptor at the test executable, whose version resource the test expects to
    // read as 1.2.3.4.
    descriptor.SetPath(self);
    EXPECT_EQ(descriptor.GetVersion(), L"1.2.3.4");
    EXPECT_EQ(descriptor.version, L"1.2.3.4");
}
