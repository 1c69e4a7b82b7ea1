/*
 * Tests event-log source registration. AddToMultiString appends a name to a REG_MULTI_SZ value
 * unless the name is already there, ignoring case. The register and remove pair edits the Sources
 * value under the application log key and the source's own key with its message file. The second
 * test writes under HKEY_LOCAL_MACHINE, so it needs rights to that hive.
 */
#include <gtest/gtest.h>

#include <windows.h>

#include "event_source.h"
#include "os/reg_key.h"

using namespace vx;

namespace {

// Builds a double-NUL terminated multi-string: Multi({L"A", L"B"}) gives A\0B\0\0, five
// characters.
std::wstring Multi(std::initializer_list<const wchar_t*> strings) {
    std::wstring value;
    for (const wchar_t* s : strings) value += std::wstring(s) + L'\0';
    return value + L'\0';
}

}  // namespace

TEST(EventSource, TheNameIsAddedToSourcesOnce) {
    const std::wstring longName(300, L'x');
    const struct {
        const char* label;
        std::wstring value;
        // nullopt stands for no change needed, because the name is already listed.
        std::optional<std::wstring> expected;
    } cases[] = {
        {"added after the others", Multi({L"Application", L"Wine"}), Multi({L"Application", L"Wine", L"Veltrix Service"})},
        {"an empty list", std::wstring(1, L'\0'), Multi({L"Veltrix Service"})},
        {"a value without its closing NUL", std::wstring(L"Wine"), Multi({L"Wine", L"Veltrix Service"})},
        {"already there in other letters", Multi({L"VELTRIX service", L"Wine"}), std::nullopt},
        {"a list longer than the name", Multi({longName.c_str(), longName.c_str()}),
         Multi({longName.c_str(), longName.c_str(), L"Veltrix Service"})},
    };
    // AddToMultiString's result per case: a missing closing NUL is supplied, an empty list gets
    // the name alone, and two 300-character entries are kept whole before the name.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        EXPECT_EQ(AddToMultiString(c.value, L"Veltrix Service"), c.expected);
    }
}

TEST(EventSource, RegisteringTwiceAfterARemovalListsTheSourceOnce) {
    // The process id makes the source name unique, so separate test processes do not share one
    // key.
    const std::wstring name = L"Veltrix Source Test " + std::to_wstring(GetCurrentProcessId());
    win::RegKey log;
    ASSERT_EQ(log.Create(HKEY_LOCAL_MACHINE, kApplicationLogKey), ERROR_SUCCESS);
    // Many sources before ours: the value written back is larger than the one read.
    std::wstring many;
    for (int i = 0; i < 200; ++i) many += L"Earlier source " + std::to_wstring(i) + L'\0';
    many += L'\0';
    ASSERT_EQ(RegSetValueExW(log.Get(), L"Sources", 0, REG_MULTI_SZ, reinterpret_cast<const BYTE*>(many.data()),
                             static_cast<DWORD>(many.size() * sizeof(wchar_t))),
              ERROR_SUCCESS);

    // Register, remove, register again: the removal must take the name out of Sources so that the
    // second registration adds it back exactly once.
    RegisterEventSourceKey(L"C:\\Veltrix\\VXService.exe", name);
    RemoveEventSourceKey(name);
    RegisterEventSourceKey(L"C:\\Veltrix\\VXService.exe", name);

    DWORD bytes = 0;
    ASSERT_EQ(RegQueryValueExW(log.Get(), L"Sources", nullptr, nullptr, nullptr, &bytes), ERROR_SUCCESS);
    std::wstring value(bytes / sizeof(wchar_t), L'\0');
    ASSERT_EQ(RegQueryValueExW(log.Get(), L"Sources", nullptr, nullptr, reinterpret_cast<BYTE*>(value.data()), &bytes),
              ERROR_SUCCESS);
    // Expected: the 200 earlier entries with the list's final NUL dropped, then the name, its NUL
    // and a new closing NUL.
    EXPECT_EQ(value, many.substr(0, many.size() - 1) + name + L'\0' + L'\0') << "the earlier sources intact, ours once";

    win::RegKey source;
    ASSERT_EQ(source.Open(HKEY_LOCAL_MACHINE, kApplicationLogKey + name), ERROR_SUCCESS);
    std::wstring file;
    EXPECT_EQ(source.QueryString(L"EventMessageFile", file), ERROR_SUCCESS);
    EXPECT_EQ(file, L"C:\\Veltrix\\VXService.exe");
    source.Close();
    RemoveEventSourceKey(name);
    EXPECT_NE(source.Open(HKEY_LOCAL_MACHINE, kApplicationLogKey + name), ERROR_SUCCESS);
}
