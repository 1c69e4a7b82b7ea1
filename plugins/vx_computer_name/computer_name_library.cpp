// The computer name plug-in library's one plug-in object, on the system's
// computer name and membership.
#include "computer_name_plugin.h"

static const vx::SystemComputerIdentity systemIdentity;
static vx::CPluginComputerName plugin(systemIdentity);
