/*
 * Registers the service's event source in the registry: a key under the application log holding
 * the message file and the supported types, plus the source's name in the log's Sources
 * multi-string. Helpers split a REG_MULTI_SZ value into its strings, read it whole at its current
 * size and rebuild it with the name appended, unless the name is already there. Removal deletes
 * only the key.
 */
#include "event_source.h"

#include <windows.h>

#include <vector>

#include "os/reg_key.h"

namespace vx {

// It ends in a backslash, so a source name can be appended to form the source's key path.
const wchar_t kApplicationLogKey[] = L"SYSTEM\\CurrentControlSet\\Services\\EventLog\\Application\\";

namespace {

// The strings of a REG_MULTI_SZ value, without the closing empty string.
std::vector<std::wstring> SplitMultiString(const std::wstring& value) {
    std::vector<std::wstring> strings;
    // For L"a\0bc\0\0" the loop takes "a" from 0 to 1, then "bc" from 2 to 4, then meets the empty
    // string at 5 and stops; a value lacking its closing NULs still yields its last string through
    // the npos case.
    for (size_t start = 0; start < value.size();) {
        size_t end = value.find(L'\0', start);
        if (end == std::wstring::npos) end = value.size();
        if (end == start) break;  // the closing empty string
        strings.push_back(value.substr(start, end - start));
        start = end + 1;
    }
    return strings;
}

// The whole value as stored (its size asked first, so the buffer fits whatever is there).
std::optional<std::wstring> QueryMultiString(HKEY key, const wchar_t* name) {
    DWORD type = 0, bytes = 0;
    if (RegQueryValueExW(key, name, nullptr, &type, nullptr, &bytes) != ERROR_SUCCESS || type != REG_MULTI_SZ)
        return std::nullopt;
    // The buffer is sized from the byte count plus one spare character; the second call reports
    // the bytes actually stored, and the string is cut to them.
    std::wstring value(bytes / sizeof(wchar_t) + 1, L'\0');
    bytes = static_cast<DWORD>(value.size() * sizeof(wchar_t));
    if (RegQueryValueExW(key, name, nullptr, &type, reinterpret_cast<BYTE*>(value.data()), &bytes) != ERROR_SUCCESS)
        return std::nullopt;
    value.resize(bytes / sizeof(wchar_t));
    return value;
}

}  // namespace

std::optional<std::wstring> AddToMultiString(const std::wstring& value, const std::wstring& name) {
    std::vector<std::wstring> strings = SplitMultiString(value);
    for (const std::wstring& existing : strings)
        if (_wcsicmp(existing.c_str(), name.c_str()) == 0) return std::nullopt;
    strings.push_back(name);
    std::wstring joined;
    // Each string gets its own NUL, then the final empty string: {"a", "b"} becomes a\0b\0\0.
    for (const std::wstring& s : strings) joined += s + L'\0';
    joined += L'\0';
    return joined;
}

void RegisterEventSourceKey(const std::wstring& messageFile, const std::wstring& sourceName) {
    win::RegKey log;
    // Without the log key open for writing, nothing at all is registered.
    if (log.Open(HKEY_LOCAL_MACHINE, kApplicationLogKey, KEY_READ | KEY_WRITE) != ERROR_SUCCESS) return;
    win::RegKey source;
    if (source.Create(log.Get(), sourceName) == ERROR_SUCCESS) {
        source.SetString(L"EventMessageFile", messageFile);
        source.SetDword(L"TypesSupported", EVENTLOG_ERROR_TYPE | EVENTLOG_WARNING_TYPE | EVENTLOG_INFORMATION_TYPE);
    }
    // A missing Sources value, or one that is not REG_MULTI_SZ, is left alone, though the source
    // key may already have been made.
    std::optional<std::wstring> sources = QueryMultiString(log.Get(), L"Sources");
    if (!sources) return;
    if (std::optional<std::wstring> extended = AddToMultiString(*sources, sourceName))
        RegSetValueExW(log.Get(), L"Sources", 0, REG_MULTI_SZ, reinterpret_cast<const BYTE*>(extended->data()),
                       static_cast<DWORD>(extended->size() * sizeof(wchar_t)));
}

void RemoveEventSourceKey(const std::wstring& sourceName) {
    RegDeleteKeyW(HKEY_LOCAL_MACHINE, (kApplicationLogKey + sourceName).c_str());
}

}  // namespace vx
