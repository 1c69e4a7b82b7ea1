// The share folders plug-in library's one plug-in object, on the system's
// shares and folders.
#include "share_folders_plugin.h"

static vx::SystemShares systemShares;
static vx::CPluginShareFolders plugin(systemShares);
