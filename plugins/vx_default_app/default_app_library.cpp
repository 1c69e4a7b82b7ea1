// The default applications plug-in library's one plug-in object.
#include "default_app_plugin.h"

static vx::CPluginDefaultApp plugin;
