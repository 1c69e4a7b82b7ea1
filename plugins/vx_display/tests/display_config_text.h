#pragma once
// The display plug-in's configuration as the tests write and read it.
#include <windows.h>

#include <string>

#include "plugin_sdk/config_store.h"
#include "display_settings.h"
#include "config_store_text.h"

namespace vx::testing {

// A profile's configuration of the plug-in as the host passes it, with the
// pid and enabled elements the plug-in ignores; each number as given.
std::wstring DisplayConfig(const std::wstring& change, const std::wstring& width, const std::wstring& height,
                           const std::wstring& bpp, const std::wstring& frequency);
std::wstring DisplayConfig(int change, const DISPLAY_MODE& mode);

// The values of a mode as detect and a backup write them, with the switch flag.
CConfigStore::ValueMap ModeValues(const std::wstring& change, const DISPLAY_MODE& mode);

// The display's mode now, as the system reports it.
DISPLAY_MODE ModeNow();

}  // namespace vx::testing
