// The library's one plug-in object, working on the system's connections and WMI.
#include "network_connection_manager.h"
#include "network_plugin.h"
#include "network_wmi.h"

static vx::SystemConnectionManager systemConnections;
static vx::SystemWmiConnector systemWmi;
static vx::CPluginNetwork plugin(systemConnections, systemWmi);
