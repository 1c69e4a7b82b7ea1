// The sound plug-in library's one plug-in object, on the default output
// endpoint's own volume.
#include "sound_plugin.h"

static vx::EndpointMasterVolume endpointVolume;
static vx::CPluginSound plugin(endpointVolume);
