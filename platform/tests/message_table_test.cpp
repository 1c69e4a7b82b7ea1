#include <gtest/gtest.h>

#include <windows.h>

#include <string>

#include "build_messages.h"

// The build compiles message tables into a program's resources; the system reads them back.
TEST(MessageTable, TheSystemFormatsACompiledMessage) {
    DWORD_PTR inserts[] = {reinterpret_cast<DWORD_PTR>(L"Veltrix")};
    wchar_t text[256] = {};
    DWORD length = FormatMessageW(FORMAT_MESSAGE_FROM_HMODULE | FORMAT_MESSAGE_ARGUMENT_ARRAY, GetModuleHandleW(nullptr),
                                  MSG_BUILD_CHECK, MAKELANGID(LANG_ENGLISH, SUBLANG_ENGLISH_US), text, 256,
                                  reinterpret_cast<va_list*>(inserts));
    ASSERT_GT(length, 0u) << GetLastError();
    EXPECT_EQ(std::wstring(text), L"Message table entry with an insert: Veltrix.\r\n");
}
