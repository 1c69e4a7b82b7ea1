#pragma once
// Small helpers the engine's tests share.
#include <string_view>

#include "html/html_node.h"

namespace vx::html::fixture {

// The first element under (or being) root whose id is the given one.
inline Element* FindById(Element* root, std::wstring_view id) {
    for (Element* e = root; e; e = e->NextElementInTree(root))
        if (e->Id() && *e->Id() == id) return e;
    return nullptr;
}

}  // namespace vx::html::fixture
