#pragma once
// The plug-in's configuration XML for a test's programs.
#include <initializer_list>
#include <string>

#include "autorun_settings.h"

namespace vx {

std::wstring Config(std::initializer_list<APPLICATION_PARAMS> entries);

}  // namespace vx
