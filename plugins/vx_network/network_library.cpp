// The library's one plug-in object, working on the system's connections and WMI.
#include "network_connections.h"
#include "network_plugin.h"
#include "network_wmi.h"

namespace vx {
namespace {

SystemConnectionManager systemConnections;
SystemWmiConnector systemWmi;
CPluginNetwork plugin(systemConnections, systemWmi);

}  // namespace
}  // namespace vx
