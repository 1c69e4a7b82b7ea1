// The routes plug-in library's one plug-in object, on the system's forward table.
#include "routes_plugin.h"

static const vx::SystemForwardTable systemTable;
static vx::CPluginRoute plugin(systemTable);
