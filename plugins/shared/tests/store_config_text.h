#pragma once
// Configurations of the plug-ins that keep their settings in a CConfigStore,
// as their tests write and read them.
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "config_store.h"

namespace vx::testing {

// The XML of the values, set in this order.
std::wstring StoreConfigXml(const std::vector<std::pair<std::wstring, std::wstring>>& values);
// The values of an XML, as the store reads them; none for no text.
CConfigStore::ValueMap StoreValuesOf(const std::optional<std::wstring>& xml);
// The backup of an apply result as a configuration XML; empty when it has none.
std::wstring BackupOfApplyResult(const std::optional<std::wstring>& result);

}  // namespace vx::testing
