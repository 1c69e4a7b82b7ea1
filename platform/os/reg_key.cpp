/*
 * Wraps the registry calls for one key held in key_. Open and Create replace whatever key was
 * held. The Query methods fill the caller's variable only when the value's type and size match.
 * The Set methods write through the same key, and every method passes the system's status straight
 * back.
 */
#include "os/reg_key.h"

#include <vector>

namespace vx::win {

void RegKey::Close() {
    if (key_ != nullptr) ::RegCloseKey(key_);
    // Clearing key_ makes a second Close, or the destructor after it, do nothing.
    key_ = nullptr;
}

LSTATUS RegKey::Open(HKEY parent, const std::wstring& path, REGSAM access) {
    // Whatever key was held is closed first, so a failed Open leaves the object with no key.
    Close();
    HKEY opened = nullptr;
    LSTATUS status = ::RegOpenKeyExW(parent, path.c_str(), 0, access, &opened);
    if (status == ERROR_SUCCESS) key_ = opened;
    return status;
}

LSTATUS RegKey::Create(HKEY parent, const std::wstring& path, REGSAM access) {
    Close();
    HKEY created = nullptr;
    LSTATUS status = ::RegCreateKeyExW(parent, path.c_str(), 0, nullptr, REG_OPTION_NON_VOLATILE, access, nullptr,
                                       &created, nullptr);
    if (status == ERROR_SUCCESS) key_ = created;
    return status;
}

LSTATUS RegKey::QueryString(const std::wstring& name, std::wstring& value) const {
    // The value may change between asking its size and reading it: try again.
    for (int attempt = 0; attempt < 4; ++attempt) {
        DWORD type = 0;
        DWORD size = 0;
        LSTATUS status = ::RegQueryValueExW(key_, name.c_str(), nullptr, &type, nullptr, &size);
        if (status != ERROR_SUCCESS) return status;
        if (type != REG_SZ && type != REG_EXPAND_SZ) return ERROR_UNSUPPORTED_TYPE;
        // One zeroed element more than the reported size, so a string stored without its NUL still
        // ends in one; a 7-byte value gets 4 elements, 8 bytes.
        std::vector<wchar_t> buffer(size / sizeof(wchar_t) + 1, L'\0');
        DWORD room = static_cast<DWORD>(buffer.size() * sizeof(wchar_t));
        status = ::RegQueryValueExW(key_, name.c_str(), nullptr, &type, reinterpret_cast<BYTE*>(buffer.data()), &room);
        // The value grew since its size was asked: measure again.
        if (status == ERROR_MORE_DATA) continue;
        if (status != ERROR_SUCCESS) return status;
        if (type != REG_SZ && type != REG_EXPAND_SZ) return ERROR_UNSUPPORTED_TYPE;
        // Trailing NULs are dropped: "ab" stored with its NUL is 6 bytes, room 6, length 3, then
        // 2.
        size_t length = room / sizeof(wchar_t);
        while (length > 0 && buffer[length - 1] == L'\0') --length;
        value.assign(buffer.data(), length);
        return ERROR_SUCCESS;
    }
    // All four attempts found the value grown.
    return ERROR_MORE_DATA;
}

LSTATUS RegKey::QueryDword(const std::wstring& name, DWORD& value) const {
    DWORD type = 0;
    DWORD data = 0;
    DWORD size = sizeof(data);
    LSTATUS status = ::RegQueryValueExW(key_, name.c_str(), nullptr, &type, reinterpret_cast<BYTE*>(&data), &size);
    // A value longer than four bytes, such as an 8-byte REG_QWORD, overflows the buffer and is
    // reported as the wrong type.
    if (status == ERROR_MORE_DATA) return ERROR_UNSUPPORTED_TYPE;
    if (status != ERROR_SUCCESS) return status;
    if (type != REG_DWORD || size != sizeof(data)) return ERROR_UNSUPPORTED_TYPE;
    value = data;
    return ERROR_SUCCESS;
}

LSTATUS RegKey::SetString(const std::wstring& name, const std::wstring& value, DWORD type) const {
    // The size counts the terminating NUL: "abc" is written as 8 bytes.
    auto size = static_cast<DWORD>((value.size() + 1) * sizeof(wchar_t));
    return ::RegSetValueExW(key_, name.c_str(), 0, type, reinterpret_cast<const BYTE*>(value.c_str()), size);
}

LSTATUS RegKey::SetDword(const std::wstring& name, DWORD value) const {
    return ::RegSetValueExW(key_, name.c_str(), 0, REG_DWORD, reinterpret_cast<const BYTE*>(&value), sizeof(value));
}

LSTATUS RegKey::SetData(const std::wstring& name, DWORD type, const std::vector<BYTE>& data) const {
    // An empty vector may have no address, so the call gets the address of a local byte while the
    // size passed stays 0.
    const BYTE none = 0;
    return ::RegSetValueExW(key_, name.c_str(), 0, type, data.empty() ? &none : data.data(),
                            static_cast<DWORD>(data.size()));
}

}  // namespace vx::win
