// The sound plug-in library's one plug-in object, on the default output
// endpoint's own volume.
#include "sound_plugin.h"

namespace vx {
namespace {

EndpointMasterVolume endpointVolume;
CPluginSound plugin(endpointVolume);

}  // namespace
}  // namespace vx
