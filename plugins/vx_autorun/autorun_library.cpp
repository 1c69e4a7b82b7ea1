// The launch plug-in library's one plug-in object.
#include "autorun_plugin.h"

namespace vx {
namespace {

CPluginAutorun plugin;

}  // namespace
}  // namespace vx
