// The shipped plug-in libraries loaded, called and freed again and again in one
// process, as the main program does at every apply and the service at every
// request: each free gives back what the load took.
#include <gtest/gtest.h>

#include <windows.h>

#include <string>
#include <vector>

#include "built_path.h"
#include "engine/plugin_descriptor.h"
#include "plugin_library.h"
#include "test_plugin_files.h"
#include "tls_indexes.h"

using namespace vx::testing;

namespace {

// The system libraries that the main program imports stay loaded, as they do
// in it: only the plug-in library and what it alone imports come and go.
class ShippedPlugins : public ::testing::Test {
protected:
    LoadedLibrary commonControls{L"comctl32.dll"};
    LoadedLibrary com{L"ole32.dll"};
    LoadedLibrary shell{L"shell32.dll"};
};

// One load, the calls of a host that change nothing on the machine, and the free.
void LoadCallAndFree(const std::wstring& path) {
    PluginLibrary library(path);
    ASSERT_TRUE(library.Loaded()) << "error " << library.LoadError();
    std::optional<std::wstring> info = library.GetInfo(1033);
    ASSERT_TRUE(info && info->find(L"<pid>") != std::wstring::npos);
    library.DetectConfig();
}

// The probe's exit code for the library (0: the heaps are whole after the
// free), or -1 when it did not end. It runs with Wine's heap checks on: freed
// blocks are filled and checked, so a library that writes to memory it has
// freed is caught, however rarely the write would crash a real host.
int UnloadUnderHeapChecks(const std::wstring& library) {
    std::wstring commandLine = L"\"" + WindowsPathOfBuilt(VX_UNLOAD_HEAP_PROBE) + L"\" \"" + library + L"\"";
    SetEnvironmentVariableW(L"WINEDEBUG", L"warn+heap");
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process{};
    const BOOL started =
        CreateProcessW(nullptr, commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &process);
    SetEnvironmentVariableW(L"WINEDEBUG", nullptr);
    if (!started) return -1;
    DWORD code = static_cast<DWORD>(-1);
    if (WaitForSingleObject(process.hProcess, 60000) == WAIT_OBJECT_0) GetExitCodeProcess(process.hProcess, &code);
    else TerminateProcess(process.hProcess, code);
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    return static_cast<int>(code);
}

}  // namespace

// The runtime a library gives back at its free is used by nothing of the
// library afterwards.
TEST_F(ShippedPlugins, EachLeavesTheHeapsWholeWhenFreed) {
    for (const std::wstring& path : ShippedPluginPaths()) {
        SCOPED_TRACE(::testing::PrintToString(path));
        EXPECT_EQ(UnloadUnderHeapChecks(path), 0);
    }
}

TEST_F(ShippedPlugins, EachGivesBackItsTlsIndexesWhenFreed) {
    const std::vector<std::wstring> plugins = ShippedPluginPaths();
    ASSERT_FALSE(plugins.empty());
    for (const std::wstring& path : plugins) {
        SCOPED_TRACE(::testing::PrintToString(path));
        LoadCallAndFree(path);
        const int freeIndexes = FreeTlsIndexCount();
        for (int i = 0; i < 3; ++i) LoadCallAndFree(path);
        EXPECT_EQ(FreeTlsIndexCount(), freeIndexes);
    }
}

// More cycles than the process has TLS indexes.
TEST_F(ShippedPlugins, OneIsLoadedCalledAndFreed1500Times) {
    const std::wstring path = WindowsPathOfBuilt(VX_REGISTRY_DLL);
    LoadCallAndFree(path);
    const int freeIndexes = FreeTlsIndexCount();
    for (int i = 0; i < 1500 && !HasFatalFailure(); ++i) LoadCallAndFree(path);
    EXPECT_EQ(FreeTlsIndexCount(), freeIndexes);
}

// The host keeps the system libraries a plug-in imports loaded once it has
// freed the plug-in, so the next load does not load them again; the plug-in
// library itself goes.
TEST_F(ShippedPlugins, TheHostKeepsTheSystemLibrariesTheyImportLoaded) {
    const struct {
        const wchar_t* plugin;
        std::vector<const wchar_t*> libraries;
    } imports[] = {
        // Libraries that others load too come first.
        {L"vx_share_folders.dll", {L"netapi32.dll"}},
        {L"vx_map_drive.dll", {L"mpr.dll"}},    {L"vx_power.dll", {L"powrprof.dll"}},
        {L"vx_sound.dll", {L"winmm.dll"}},      {L"vx_printer.dll", {L"winspool.drv"}},
        {L"vx_chrome.dll", {L"wininet.dll", L"rasapi32.dll"}},
    };
    for (const auto& import : imports) {
        SCOPED_TRACE(::testing::PrintToString(std::wstring(import.plugin)));
        for (const wchar_t* library : import.libraries) ASSERT_EQ(GetModuleHandleW(library), nullptr);
        std::wstring path;
        for (const std::wstring& shipped : ShippedPluginPaths())
            if (shipped.ends_with(std::wstring(L"\\") + import.plugin)) path = shipped;
        ASSERT_FALSE(path.empty());

        vx::PLUGIN_DESCRIPTOR plugin;
        plugin.SetPath(path);
        ASSERT_EQ(plugin.LoadInfo(1033), 1);
        plugin.FreeModule();
        EXPECT_EQ(GetModuleHandleW(path.c_str()), nullptr);
        for (const wchar_t* library : import.libraries) EXPECT_NE(GetModuleHandleW(library), nullptr) << library;
    }
}
