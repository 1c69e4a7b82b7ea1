#pragma once
// The entries of the backup that an apply of the plug-in answers with.
#include <optional>
#include <string>

#include "services_settings.h"

namespace vx::testing {

// The entries of an apply result's <backup>; none when there is no result or no backup.
ServiceList BackupOf(const wchar_t* result);
ServiceList BackupOf(const std::optional<std::wstring>& result);

}  // namespace vx::testing
