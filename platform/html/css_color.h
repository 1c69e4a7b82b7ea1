#pragma once
// Colours as style sheets write them: #rgb, #rrggbb, rgb(), rgba(), the
// common colour names and transparent.
#include "html/computed_style.h"
#include "html/css_syntax.h"

namespace vx::html {

bool ParseColorToken(const ValueToken& token, Color& color);

}  // namespace vx::html
