// The computer name plug-in library's one plug-in object, on the system's
// computer name and membership.
#include "computer_name_plugin.h"

namespace vx {
namespace {

const SystemComputerIdentity systemIdentity;
CPluginComputerName plugin(systemIdentity);

}  // namespace
}  // namespace vx
