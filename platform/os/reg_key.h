#pragma once
// A registry key owned by this object (closed with it). Operations answer the
// system's status: ERROR_SUCCESS, ERROR_FILE_NOT_FOUND for a missing key or
// value, ERROR_UNSUPPORTED_TYPE for a value of another type, ...
#include <windows.h>

#include <string>
#include <utility>
#include <vector>

namespace vx::win {

class RegKey {
public:
    RegKey() = default;
    ~RegKey() { Close(); }
    RegKey(RegKey&& other) noexcept : key_(std::exchange(other.key_, nullptr)) {}
    RegKey& operator=(RegKey&& other) noexcept {
        if (this != &other) {
            Close();
            key_ = std::exchange(other.key_, nullptr);
        }
        return *this;
    }
    RegKey(const RegKey&) = delete;
    RegKey& operator=(const RegKey&) = delete;

    HKEY Get() const { return key_; }
    bool IsOpen() const { return key_ != nullptr; }
    void Close();

    LSTATUS Open(HKEY parent, const std::wstring& path, REGSAM access = KEY_READ);
    // Opens the key, creating it (and the keys above it) when missing.
    LSTATUS Create(HKEY parent, const std::wstring& path, REGSAM access = KEY_READ | KEY_WRITE);

    // REG_SZ or REG_EXPAND_SZ (not expanded); a value stored without its
    // terminating NUL reads whole.
    LSTATUS QueryString(const std::wstring& name, std::wstring& value) const;
    LSTATUS QueryDword(const std::wstring& name, DWORD& value) const;
    LSTATUS SetString(const std::wstring& name, const std::wstring& value, DWORD type = REG_SZ) const;
    LSTATUS SetDword(const std::wstring& name, DWORD value) const;
    // The bytes as they stand, under the given value type; no bytes make an
    // empty value.
    LSTATUS SetData(const std::wstring& name, DWORD type, const std::vector<BYTE>& data) const;
    LSTATUS DeleteValue(const std::wstring& name) const { return ::RegDeleteValueW(key_, name.c_str()); }

private:
    HKEY key_ = nullptr;
};

}  // namespace vx::win
