/*
 * One list, built once and shared, so default styles compare equal.
 */
#include "html/computed_style.h"

namespace vx::html {

FontFamilies DefaultFontFamilies() {
    static const FontFamilies families = std::make_shared<const std::vector<std::wstring>>(1, L"Tahoma");
    return families;
}

}  // namespace vx::html
