// The map drive plug-in library's one plug-in object, on the system's drives.
#include "map_drive_plugin.h"

namespace vx {
namespace {

SystemNetworkDrives systemDrives;
CPluginMapDrive plugin(systemDrives);

}  // namespace
}  // namespace vx
