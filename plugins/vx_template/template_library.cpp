// The template plug-in library's one plug-in object.
#include "template_plugin.h"

static vx::CPluginTemplate plugin;
