#pragma once
// The engine's own style sheet: how elements look when the page says nothing.
#include "html/css_stylesheet.h"

namespace vx::html {

const StyleSheet& EngineStyleSheet();

}  // namespace vx::html
