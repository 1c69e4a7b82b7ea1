#pragma once
// Configurations of the computer name plug-in as the tests write them.
#include "config_store_text.h"

namespace vx::testing {

// A password and its protected text under the default pass phrase.
inline constexpr wchar_t kPassword[] = L"Secret-1";
inline constexpr wchar_t kProtectedPassword[] = L"e1cf4ae0e0361b745b2f3d97000a009a122fea37f652dadb";

// ConfigXml, ValuesOf and BackupOf (config_store_text.h) take and give the
// password as the XML holds it.

}  // namespace vx::testing
