// The printer plug-in library's one plug-in object.
#include "printer_plugin.h"

static vx::CPluginPrinter plugin;
