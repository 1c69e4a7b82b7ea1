#pragma once
// Test-side handling of the test plug-in (test_plugin.cpp tells what it answers
// and logs): copies of it in a folder, their answers and their call logs.
#include <windows.h>

#include <string>
#include <string_view>
#include <vector>

#include "built_path.h"

namespace vx::testing {

// The test plug-in as built, as a Windows path.
std::wstring BuiltTestPluginPath();

// Copies the test plug-in into the folder as <name>.dll and writes its answers
// (an XML text, written as UTF-8) beside it; returns the library's path, or an
// empty text when the copy failed. Without answers the copy answers its defaults.
std::wstring InstallTestPlugin(const std::wstring& folder, std::wstring_view name, std::string_view answersXml = {});
bool WriteTestPluginAnswers(const std::wstring& folder, std::wstring_view name, std::string_view answersXml);

// One logged call: the export ("PluginApplyConfig", ...) or "load"/"unload",
// the file name of the calling program, whether the calling thread had COM
// initialised, when it came (the machine's performance counter, so the calls
// in the logs of different copies and processes can be put in order) and the
// arguments as text (a null text reads "(null)").
struct TestPluginCall {
    std::wstring call;
    std::wstring program;
    bool com = false;
    long long time = 0;
    std::vector<std::wstring> arguments;
};

// A library loaded for the lifetime of the object.
class LoadedLibrary {
public:
    explicit LoadedLibrary(const std::wstring& path)
        : module_(LoadLibraryW(path.c_str())), error_(module_ ? 0 : GetLastError()) {}
    ~LoadedLibrary() {
        if (module_) FreeLibrary(module_);
    }
    LoadedLibrary(const LoadedLibrary&) = delete;
    LoadedLibrary& operator=(const LoadedLibrary&) = delete;

    HMODULE Module() const { return module_; }
    DWORD LoadError() const { return error_; }
    template <class Function>
    Function Export(const char* name) const {
        return reinterpret_cast<Function>(reinterpret_cast<void*>(GetProcAddress(module_, name)));
    }

private:
    HMODULE module_;
    DWORD error_;
};

// The calls logged so far; a line still being written is not one yet.
std::vector<TestPluginCall> ReadTestPluginLog(const std::wstring& folder, std::wstring_view name);
// The calls of the log named like `call`, in order.
std::vector<TestPluginCall> CallsOf(const std::vector<TestPluginCall>& log, std::wstring_view call);

}  // namespace vx::testing
