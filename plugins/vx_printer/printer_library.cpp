// The printer plug-in library's one plug-in object.
#include "printer_plugin.h"

namespace vx {
namespace {

CPluginPrinter plugin;

}  // namespace
}  // namespace vx
