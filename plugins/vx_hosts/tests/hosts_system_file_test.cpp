// The library as it ships, on the system's own hosts file, which the test puts
// back as it found it.
#include <gtest/gtest.h>

#include "hosts_settings.h"
#include "hosts_system.h"
#include "plugin_library.h"
#include "temp_dir.h"

namespace vx {
namespace {

using vx::testing::PluginLibrary;

// Keeps a file's bytes from construction and writes them back on destruction, so the file returns
// to its first state even when an ASSERT ends the test early.
class RestoreFileOnExit {
public:
    explicit RestoreFileOnExit(std::wstring path) : path_(std::move(path)), bytes_(vx::testing::ReadBytes(path_)) {}
    ~RestoreFileOnExit() { vx::testing::WriteBytes(path_, bytes_); }

private:
    std::wstring path_;
    std::string bytes_;
};

// Loads the built library and checks that its info for language 0 carries its identity, type,
// SYSTEM run mode, name, order and configuration capabilities.
TEST(HostsLibrary, DescribesItselfAsTheHostsPluginRunAsSystem) {
    PluginLibrary plugin(vx::testing::BuiltPluginPath());
    ASSERT_TRUE(plugin.Loaded()) << plugin.LoadError();
    std::wstring info = plugin.GetInfo(0).value_or(L"");
    for (const wchar_t* part :
         {L"<pid>{5CAC60EC-7177-44c3-B8E7-9AD37416C765}</pid>", L"<type>{64E42D04-C1C2-40f4-876B-4F8B60471907}</type>",
          L"<run_as>SYSTEM</run_as>", L"<name>Hosts</name><order>100</order>",
          L"<config><name>Hosts</name><description>Entries of the hosts file</description><order>200</order>"
          L"<can_apply>1</can_apply><can_detect>1</can_detect></config>"})
        EXPECT_NE(info.find(part), std::wstring::npos) << ::testing::PrintToString(std::wstring(part));
    // Asking with 1049 must give the description in Russian.
    info = plugin.GetInfo(1049).value_or(L"");
    EXPECT_NE(info.find(L"<description>Записи файла hosts</description>"), std::wstring::npos);
}

TEST(HostsLibrary, AppliesAndRestoresTheSystemHostsFile) {
    std::wstring path = SystemHostsFilePath();
    const std::wstring tail = L"\\system32\\drivers\\etc\\hosts";
    // The path must end in the usual hosts location and the file must exist before anything is
    // changed.
    ASSERT_GT(path.size(), tail.size());
    ASSERT_EQ(path.substr(path.size() - tail.size()), tail);
    ASSERT_TRUE(vx::testing::FileExists(path));
    // It is created before the first change, so the file is put back whatever follows.
    RestoreFileOnExit restore(path);

    PluginLibrary plugin(vx::testing::BuiltPluginPath());
    ASSERT_TRUE(plugin.Loaded()) << plugin.LoadError();
    std::optional<std::wstring> before = plugin.DetectConfig();
    std::optional<std::wstring> result =
        plugin.ApplyConfig(WriteSettingsXml({{L"veltrix-test.example", L"10.11.12.13", 1}}));
    ASSERT_TRUE(result);
    EXPECT_EQ(plugin.DetectConfig(),
              L"<plugin><hosts><host><name>veltrix-test.example</name><ip>10.11.12.13</ip><enable>1</enable></host>"
              L"</hosts></plugin>");

    // The apply result carries a backup element, and its inner text wrapped in plugin is the
    // configuration that undoes the apply; 8 is the length of "<backup>".
    size_t start = result->find(L"<backup>") + 8;
    std::wstring backup = L"<plugin>" + result->substr(start, result->rfind(L"</backup>") - start) + L"</plugin>";
    ASSERT_TRUE(plugin.ApplyConfig(backup));
    // Applying the backup must bring back exactly what was detected before the apply.
    EXPECT_EQ(plugin.DetectConfig(), before);
}

}  // namespace
}  // namespace vx
