// The services plug-in library's one plug-in object, controlling the
// system's services.
#include "services_plugin.h"
#include "services_system.h"

static vx::SystemDependentServices systemDependents;
static const vx::ServiceControl systemControl(systemDependents);
static vx::CPluginServices plugin(systemControl);
