// The registry plug-in library's one plug-in object.
#include "registry_plugin.h"

namespace vx {
namespace {

CPluginRegistry plugin;

}  // namespace
}  // namespace vx
