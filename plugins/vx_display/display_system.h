#pragma once
// The display modes of the primary display, as its driver lists them, and
// the switch between them. A switch is dynamic: it is not written to the
// registry, so the next start of the computer brings back the stored mode.
#include <optional>
#include <vector>

#include "display_settings.h"

namespace vx {

// Every mode the driver reports: the registry's mode, the current mode, then
// the driver's modes in its order (a mode may come more than once), up to the
// first that cannot be read. False, and an empty list, when even the
// registry's mode cannot be read.
bool EnumDisplayModes(std::vector<DISPLAY_MODE>& modes);

// The mode the display shows now; none when it cannot be read.
std::optional<DISPLAY_MODE> GetCurrentDisplayMode();

// Switches to the driver's mode whose depth, width, height and frequency all
// equal the given ones (a frequency of 0 or 1 leaves the rate to the driver).
// False when the driver has no such mode or refuses the switch.
bool SetDisplayMode(const DISPLAY_MODE& mode);

}  // namespace vx
