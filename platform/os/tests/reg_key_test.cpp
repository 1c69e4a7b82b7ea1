// Registry keys under HKEY_CURRENT_USER, created and removed by the test.
#include <gtest/gtest.h>

#include <windows.h>

#include <vector>

#include "os/reg_key.h"

using namespace vx::win;

namespace {

// Key under HKEY_CURRENT_USER that each test creates in SetUp and deletes with all its values in
// TearDown, so every test starts from an empty key.
constexpr wchar_t kTestKey[] = L"Software\\VeltrixTests\\OsLayer";

class RegKeyTest : public ::testing::Test {
protected:
    // An ASSERT in SetUp stops the test before its body runs, so no test body ever works on a key
    // that could not be created.
    void SetUp() override { ASSERT_EQ(key_.Create(HKEY_CURRENT_USER, kTestKey), ERROR_SUCCESS); }
    // The fixture's own handle is closed first, then RegDeleteTreeW removes the key with every
    // value and subkey the test left in it.
    void TearDown() override {
        key_.Close();
        ::RegDeleteTreeW(HKEY_CURRENT_USER, kTestKey);
    }
    RegKey key_;
};

}  // namespace

TEST_F(RegKeyTest, StringsAndNumbersGoInAndComeBack) {
    EXPECT_EQ(key_.SetString(L"Veltrix", L"\"C:\\Program Files\\Veltrix\\Veltrix.exe\""), ERROR_SUCCESS);
    EXPECT_EQ(key_.SetDword(L"count", 35558), ERROR_SUCCESS);

    RegKey reader;
    ASSERT_EQ(reader.Open(HKEY_CURRENT_USER, kTestKey), ERROR_SUCCESS);
    std::wstring text;
    EXPECT_EQ(reader.QueryString(L"Veltrix", text), ERROR_SUCCESS);
    EXPECT_EQ(text, L"\"C:\\Program Files\\Veltrix\\Veltrix.exe\"");
    DWORD number = 0;
    EXPECT_EQ(reader.QueryDword(L"count", number), ERROR_SUCCESS);
    EXPECT_EQ(number, 35558u);

    // Wrong types and missing values are told apart, and change nothing.
    EXPECT_EQ(reader.QueryDword(L"Veltrix", number), ERROR_UNSUPPORTED_TYPE);
    // A DWORD value asked for as a string is refused with ERROR_UNSUPPORTED_TYPE rather than
    // converted, and a missing name gives ERROR_FILE_NOT_FOUND.
    EXPECT_EQ(reader.QueryString(L"count", text), ERROR_UNSUPPORTED_TYPE);
    EXPECT_EQ(reader.QueryString(L"absent", text), ERROR_FILE_NOT_FOUND);
    EXPECT_EQ(number, 35558u);
    EXPECT_EQ(text, L"\"C:\\Program Files\\Veltrix\\Veltrix.exe\"");

    EXPECT_EQ(key_.DeleteValue(L"Veltrix"), ERROR_SUCCESS);
    // The reader holds its own handle, yet it sees a deletion made through key_, because both
    // handles name the same registry key.
    EXPECT_EQ(reader.QueryString(L"Veltrix", text), ERROR_FILE_NOT_FOUND);
    EXPECT_EQ(key_.DeleteValue(L"Veltrix"), ERROR_FILE_NOT_FOUND);
}

TEST_F(RegKeyTest, AStringStoredWithoutItsEndReadsWhole) {
    // "raw" is stored as 3 wide characters, 6 bytes, with no terminating NUL. "odd" is stored as 5
    // bytes: two whole characters and half of a third. The reads expect "abc" and "ab", so the
    // half character is dropped and REG_EXPAND_SZ comes back as a string.
    const wchar_t raw[] = L"abc";
    ASSERT_EQ(::RegSetValueExW(key_.Get(), L"raw", 0, REG_SZ, reinterpret_cast<const BYTE*>(raw), 3 * sizeof(wchar_t)),
              ERROR_SUCCESS);
    ASSERT_EQ(::RegSetValueExW(key_.Get(), L"odd", 0, REG_EXPAND_SZ, reinterpret_cast<const BYTE*>(raw), 5),
              ERROR_SUCCESS);
    std::wstring text;
    EXPECT_EQ(key_.QueryString(L"raw", text), ERROR_SUCCESS);
    EXPECT_EQ(text, L"abc");
    EXPECT_EQ(key_.QueryString(L"odd", text), ERROR_SUCCESS);
    EXPECT_EQ(text, L"ab");
}

TEST_F(RegKeyTest, OpeningAMissingKeyFailsAndAKeyMovesItsHandle) {
    RegKey missing;
    EXPECT_EQ(missing.Open(HKEY_CURRENT_USER, L"Software\\VeltrixTests\\Absent"), ERROR_FILE_NOT_FOUND);
    EXPECT_FALSE(missing.IsOpen());

    // After the move the source reports closed, and the handle it gave up still writes.
    RegKey moved = std::move(key_);
    EXPECT_FALSE(key_.IsOpen());
    ASSERT_TRUE(moved.IsOpen());
    EXPECT_EQ(moved.SetDword(L"n", 1), ERROR_SUCCESS);
}

TEST_F(RegKeyTest, BytesGoInAsTheyStandUnderTheGivenType) {
    const std::vector<BYTE> bytes{0x01, 0x00, 0xFF};
    EXPECT_EQ(key_.SetData(L"bytes", REG_BINARY, bytes), ERROR_SUCCESS);
    // An empty byte list under REG_SZ stores zero bytes; the size check below shows no terminator
    // is added.
    EXPECT_EQ(key_.SetData(L"empty", REG_SZ, {}), ERROR_SUCCESS);

    BYTE data[8] = {};
    DWORD type = 0;
    // size is in and out: the buffer's capacity going in, the stored byte count coming out. It is
    // reset before the second query.
    DWORD size = sizeof data;
    ASSERT_EQ(::RegQueryValueExW(key_.Get(), L"bytes", nullptr, &type, data, &size), ERROR_SUCCESS);
    EXPECT_EQ(type, static_cast<DWORD>(REG_BINARY));
    EXPECT_EQ(std::vector<BYTE>(data, data + size), bytes);
    size = sizeof data;
    ASSERT_EQ(::RegQueryValueExW(key_.Get(), L"empty", nullptr, &type, data, &size), ERROR_SUCCESS);
    EXPECT_EQ(type, static_cast<DWORD>(REG_SZ));
    EXPECT_EQ(size, 0u);
}
