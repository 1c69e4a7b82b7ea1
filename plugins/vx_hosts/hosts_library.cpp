// The library's one plug-in object, working on the system's hosts file.
#include "hosts_plugin.h"
#include "hosts_system.h"

static vx::CPluginHosts plugin(vx::SystemHostsFilePath);
