#pragma once
// Profiles that hand the test plug-in a greeting of their own, and which
// greetings its applies were given: which profile an apply applied, as a
// test of a program that hosts the plug-in sees it.
#include <windows.h>

#include <string>
#include <vector>

#include "engine/profile_params.h"
#include "test_plugin_files.h"

namespace vx::testing {

// A profile whose only plug-in entry (the test plug-in's pid) greets with the profile's name.
inline PROFILE_PARAMS GreetingProfile(const std::wstring& pid, int32_t id, int32_t group, const std::wstring& name,
                                      uint16_t key = 0, uint16_t modifiers = 0) {
    PROFILE_PARAMS profile;
    profile.id = id;
    profile.group_id = group;
    profile.name = name;
    profile.hotkey_key = key;
    profile.hotkey_mod = modifiers;
    profile.plugins = L"<plugins><plugin><pid>" + pid + L"</pid><enabled>1</enabled><greeting>" + name +
                      L"</greeting></plugin></plugins>";
    return profile;
}

// The greeting of each apply of the copy, in order.
inline std::vector<std::wstring> AppliedGreetings(const std::wstring& folder, const wchar_t* copy) {
    std::vector<std::wstring> greetings;
    for (const TestPluginCall& call : CallsOf(ReadTestPluginLog(folder, copy), L"PluginApplyConfig")) {
        const std::wstring& xml = call.arguments.at(0);
        const size_t from = xml.find(L"<greeting>");
        const size_t to = xml.find(L"</greeting>");
        greetings.push_back(from == std::wstring::npos || to == std::wstring::npos ? std::wstring()
                                                                                   : xml.substr(from + 10, to - from - 10));
    }
    return greetings;
}

}  // namespace vx::testing
