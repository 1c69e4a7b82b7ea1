// The display plug-in library's one plug-in object.
#include "display_plugin.h"

static vx::CPluginDisplay plugin;
