// The services plug-in library's one plug-in object, controlling the
// system's services.
#include "services_plugin.h"
#include "services_system.h"

namespace vx {
namespace {

SystemDependentServices systemDependents;
const ServiceControl systemControl(systemDependents);
CPluginServices plugin(systemControl);

}  // namespace
}  // namespace vx
