// The display plug-in library's one plug-in object.
#include "display_plugin.h"

namespace vx {
namespace {

CPluginDisplay plugin;

}  // namespace
}  // namespace vx
