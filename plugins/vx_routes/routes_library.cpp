// The routes plug-in library's one plug-in object, on the system's forward table.
#include "routes_plugin.h"

namespace vx {
namespace {

const SystemForwardTable systemTable;
CPluginRoute plugin(systemTable);

}  // namespace
}  // namespace vx
