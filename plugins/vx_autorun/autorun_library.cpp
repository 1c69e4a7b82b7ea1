// The launch plug-in library's one plug-in object.
#include "autorun_plugin.h"

static vx::CPluginAutorun plugin;
