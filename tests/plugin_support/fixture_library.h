#pragma once
// What the tests of a plug-in's test build share: the build takes the fakes
// it works on through an export of its own, and its apply results carry the
// backup that a restore applies.
#include <gtest/gtest.h>

#include <windows.h>

#include <optional>
#include <string>
#include <utility>

namespace vx::testing {

// Calls the export `name`, of type Export, of the library at `path` that the
// test has loaded (a test build handed its fakes, or nulls to let them go);
// a test failure when the library is not loaded or has no such export.
template <class Export, class... Args>
void CallFixtureExport(const std::wstring& path, const char* name, Args&&... args) {
    HMODULE module = GetModuleHandleW(path.c_str());
    auto function =
        module ? reinterpret_cast<Export>(reinterpret_cast<void*>(GetProcAddress(module, name))) : nullptr;
    ASSERT_NE(function, nullptr);
    function(std::forward<Args>(args)...);
}

// The backup of an apply result as the configuration that restores it: what
// <backup> holds, within <plugin>; empty when there is no backup.
std::wstring RestoreConfigOf(const std::optional<std::wstring>& applyResult);

}  // namespace vx::testing
