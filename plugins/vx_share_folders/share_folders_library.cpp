// The share folders plug-in library's one plug-in object, on the system's
// shares and folders.
#include "share_folders_plugin.h"

namespace vx {
namespace {

SystemShares systemShares;
CPluginShareFolders plugin(systemShares);

}  // namespace
}  // namespace vx
