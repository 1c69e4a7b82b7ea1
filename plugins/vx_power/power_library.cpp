// The power plug-in library's one plug-in object.
#include "power_plugin.h"

static vx::CPluginPower plugin;
