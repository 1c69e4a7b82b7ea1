#pragma once
// The configuration texts of the plug-ins whose settings live in a
// configuration store, as their tests write and read them.
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "plugin_sdk/config_store.h"

namespace vx::testing {

// The configuration XML holding the values, set in the order given.
std::wstring ConfigXml(const std::vector<std::pair<std::wstring, std::wstring>>& values);
// The values of a configuration XML by path, as the store reads them; none for no text.
CConfigStore::ValueMap ValuesOf(const std::optional<std::wstring>& xml);
// The backup of an apply result as the configuration a restore applies;
// empty when there is no result or it has none.
std::wstring BackupOf(const std::optional<std::wstring>& result);

}  // namespace vx::testing
