// The Opera plug-in library's one plug-in object.
#include "opera_plugin.h"

namespace vx {
namespace {

CPluginOpera plugin;

}  // namespace
}  // namespace vx
