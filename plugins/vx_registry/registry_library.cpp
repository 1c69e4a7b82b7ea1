// The registry plug-in library's one plug-in object.
#include "registry_plugin.h"

static vx::CPluginRegistry plugin;
