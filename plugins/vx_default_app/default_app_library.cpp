// The default applications plug-in library's one plug-in object.
#include "default_app_plugin.h"

namespace vx {
namespace {

CPluginDefaultApp plugin;

}  // namespace
}  // namespace vx
