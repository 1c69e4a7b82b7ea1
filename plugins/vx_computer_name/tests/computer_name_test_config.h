#pragma once
// Configurations of the computer name plug-in as the tests write them.
#include <string>
#include <utility>
#include <vector>

#include "config_store.h"

namespace vx::testing {

// A password and its protected text under the default pass phrase.
inline constexpr wchar_t kPassword[] = L"Secret-1";
inline constexpr wchar_t kProtectedPassword[] = L"e1cf4ae0e0361b745b2f3d97000a009a122fea37f652dadb";

// The XML of the values, set in this order; the password path takes the
// text to write in the XML as it stands.
std::wstring ConfigXml(const std::vector<std::pair<std::wstring, std::wstring>>& values);
// The values of an XML, as the store reads them (the password as written).
CConfigStore::ValueMap ValuesOf(const std::wstring& xml);
// The backup of an apply result; empty when it has none.
std::wstring BackupOf(const std::wstring& result);

}  // namespace vx::testing
