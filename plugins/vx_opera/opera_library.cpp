// The Opera plug-in library's one plug-in object.
#include "opera_plugin.h"

static vx::CPluginOpera plugin;
