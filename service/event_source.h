#pragma once
// The service's source in the application event log: its registry key and
// its entry in the log's "Sources" list.
#include <optional>
#include <string>

namespace vx {

extern const wchar_t kApplicationLogKey[];

// A REG_MULTI_SZ value (each string ended by a NUL, then one more NUL) with the
// name added as its last string; none when it already holds the name (ignoring case).
std::optional<std::wstring> AddToMultiString(const std::wstring& value, const std::wstring& name);

// Registers the source: its key with "EventMessageFile" and "TypesSupported",
// and its name in "Sources". Failures are not reported.
void RegisterEventSourceKey(const std::wstring& messageFile, const std::wstring& sourceName);
// Deletes the source's key; the name stays in "Sources".
void RemoveEventSourceKey(const std::wstring& sourceName);

}  // namespace vx
