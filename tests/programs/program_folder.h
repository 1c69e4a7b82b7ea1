#pragma once
// A portable install of the main program in a temporary folder: Veltrix.exe,
// a "portable" marker, the Default skin, and test plug-ins in plugins\.
#include <string>

#include "temp_dir.h"

namespace vx::testing {

class ProgramFolder {
public:
    ProgramFolder();
    const std::wstring& Path() const { return dir_.Path(); }
    std::wstring File(const wchar_t* name) const { return dir_.File(name); }
    std::wstring PluginsFolder() const { return dir_.Path() + L"plugins\\"; }
    // Runs Veltrix.exe with the command line; its exit code, or -1 when it did not end in time.
    int RunVeltrix(const std::wstring& arguments, unsigned timeoutMs = 30000) const;

private:
    TempDir dir_;
};

}  // namespace vx::testing
