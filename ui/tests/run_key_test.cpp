// The Run value that starts the program with Windows.
#include <gtest/gtest.h>

#include "main_window/run_key.h"
#include "os/reg_key.h"

namespace vx {
namespace {

TEST(RunKey, WrittenQuotedAndRemoved) {
    const std::wstring name = L"Veltrix run key test";
    const std::wstring path = L"C:\\Program Files (x86)\\Veltrix\\Veltrix.exe";
    win::RegKey run;
    // UpdateRunKey(true) must write the path under the current user's Run key wrapped in double
    // quotes, so a path with blanks such as Program Files (x86) reads as one command.
    ASSERT_TRUE(UpdateRunKey(true, name, path));
    ASSERT_EQ(run.Open(HKEY_CURRENT_USER, L"Software\\Microsoft\\Windows\\CurrentVersion\\Run"), ERROR_SUCCESS);
    std::wstring value;
    ASSERT_EQ(run.QueryString(name, value), ERROR_SUCCESS);
    EXPECT_EQ(value, L"\"" + path + L"\"");
    ASSERT_TRUE(UpdateRunKey(false, name, path));
    // After UpdateRunKey(false) the query must fail, which shows the value was removed and not
    // just emptied.
    EXPECT_NE(run.QueryString(name, value), ERROR_SUCCESS);
}

}  // namespace
}  // namespace vx
