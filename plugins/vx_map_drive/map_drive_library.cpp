// The map drive plug-in library's one plug-in object, on the system's drives.
#include "map_drive_plugin.h"

static vx::SystemNetworkDrives systemDrives;
static vx::CPluginMapDrive plugin(systemDrives);
