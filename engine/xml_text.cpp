/*
 * Looks through a possibly null element to its first text and copies it out.
 */
#include "xml_text.h"

namespace vx {

int GetNodeText(const xml::Node* element, std::wstring& text) {
    if (!element) return 0;
    const std::wstring_view* first = element->FirstText();
    if (!first) return 0;
    text = *first;
    return 1;
}

}  // namespace vx
