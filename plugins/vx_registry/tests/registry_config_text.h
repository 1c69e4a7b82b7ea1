#pragma once
// Profiles for the registry plug-in's tests, and the test's own registry key:
// HKEY_CURRENT_USER\Software\VeltrixTests\<process id>, removed with the object.
#include <windows.h>

#include <optional>
#include <string>
#include <vector>

namespace vx::testing {

struct RegistryTestEntry {
    std::wstring path;
    std::wstring param;
    std::wstring value;
    int action = 0;
    DWORD type = REG_SZ;
    int enabled = 1;
};

// One `item` of the configuration XML, in the form the plug-in writes it.
std::wstring RegistryItemXml(const RegistryTestEntry& entry);
// A profile's configuration of the plug-in, with the tags the profile engine adds.
std::wstring RegistryProfileXml(const std::vector<RegistryTestEntry>& entries);
// The configuration as the plug-in writes it (PluginGetConfig).
std::wstring RegistryConfigXml(const std::vector<RegistryTestEntry>& entries);

struct RegistryValue {
    DWORD type = 0;
    std::vector<BYTE> bytes;
};

class TestRegistryKey {
public:
    TestRegistryKey();
    ~TestRegistryKey();
    TestRegistryKey(const TestRegistryKey&) = delete;
    TestRegistryKey& operator=(const TestRegistryKey&) = delete;

    // Below HKEY_CURRENT_USER: "Software\VeltrixTests\<pid>" and a sub-key of it.
    std::wstring SubKey(const std::wstring& below = {}) const;
    // The path a profile gives: "HKEY_CURRENT_USER\Software\VeltrixTests\<pid>...".
    std::wstring Path(const std::wstring& below = {}) const;

    bool KeyExists(const std::wstring& below = {}) const;
    // None when the key or the value is missing.
    std::optional<RegistryValue> Read(const std::wstring& name, const std::wstring& below = {}) const;

private:
    std::wstring subKey_;
};

// The UTF-16 code units of a text as bytes, least significant first.
std::vector<BYTE> UnitBytes(const std::wstring& text);

}  // namespace vx::testing
