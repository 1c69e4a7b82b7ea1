// The power plug-in library's one plug-in object.
#include "power_plugin.h"

namespace vx {
namespace {

CPluginPower plugin;

}  // namespace
}  // namespace vx
