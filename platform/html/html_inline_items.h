#pragma once
// Inline content as the line breaker sees it: the words, spaces, boxes and
// breaks of a run of nodes, in order.
#include <string_view>
#include <vector>

#include "html/html_node.h"

namespace vx::html::layout_rules {

// One piece of inline content: a word, a space, a picture or inline block,
// or a forced line break.
struct InlineItem {
    enum class Kind { Word, Space, Atomic, Float, Break } kind;
    Element* element;  // whose text, or the atomic element
    std::wstring_view text;  // within the text node, which outlives the layout pass
    bool noWrap = false;
};

void CollectInline(const std::vector<Node*>& nodes, std::vector<InlineItem>& items);

}  // namespace vx::html::layout_rules
