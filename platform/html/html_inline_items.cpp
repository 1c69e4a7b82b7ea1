/*
 * Flattens a run of nodes into the item sequence the line breaker reads, in document order. Each
 * given node is visited with its parent as the style source; visiting an ordinary inline element
 * only pushes a stack frame, and the loop then drains that stack child by child, so nested spans
 * are entered without recursion. Text becomes words and collapsed spaces, or lines and breaks
 * under pre, styled by the element that holds it; br, floats, atomic and block-level elements
 * become single items; display none contributes nothing.
 */
#include "html/html_inline_items.h"

#include "html/html_layout_rules.h"
#include "html/html_text.h"

namespace vx::html::layout_rules {

void CollectInline(const std::vector<Node*>& nodes, std::vector<InlineItem>& items) {
    // Iterative walk over inline elements: a stack of (element, next index).
    struct Frame {
        Element* element;
        size_t next;
    };
    std::vector<Frame> stack;
    auto visit = [&](Node* node, Element* parent) {
        if (!node->IsElement()) {
            const auto& text = static_cast<TextNode*>(node)->Text();
            // Text with no parent element has no style to take, so it yields no items.
            if (!parent) return;
            const ComputedStyle& s = parent->CurrentStyle();
            const bool noWrap = s.whiteSpace != WhiteSpace::Normal;
            if (s.whiteSpace == WhiteSpace::Pre) {
                size_t start = 0;
                // The loop runs to i == size so the text after the last newline is still emitted:
                // L"a\r\nb" gives Word "a", Break, Word "b", while L"a\n" gives Word "a", Break
                // and nothing more.
                for (size_t i = 0; i <= text.size(); ++i) {
                    if (i == text.size() || text[i] == L'\n') {
                        std::wstring_view line = std::wstring_view(text).substr(start, i - start);
                        if (!line.empty() && line.back() == L'\r') line.remove_suffix(1);
                        if (!line.empty()) items.push_back({InlineItem::Kind::Word, parent, line, true});
                        if (i < text.size()) items.push_back({InlineItem::Kind::Break, parent, {}, true});
                        start = i + 1;
                    }
                }
                return;
            }
            size_t i = 0;
            while (i < text.size()) {
                if (IsHtmlSpace(text[i])) {
                    while (i < text.size() && IsHtmlSpace(text[i])) ++i;
                    // Whitespace collapses to one Space item, also across text nodes, because the
                    // check looks at the last item collected so far, whichever node it came from.
                    if (items.empty() || items.back().kind != InlineItem::Kind::Space)
                        items.push_back({InlineItem::Kind::Space, parent, L" ", noWrap});
                } else {
                    size_t start = i;
                    while (i < text.size() && !IsHtmlSpace(text[i])) ++i;
                    items.push_back({InlineItem::Kind::Word, parent, std::wstring_view(text).substr(start, i - start), noWrap});
                }
            }
            return;
        }
        Element* element = static_cast<Element*>(node);
        const ComputedStyle& s = element->CurrentStyle();
        if (s.display == Display::None) return;
        if (element->Tag() == L"br") {
            items.push_back({InlineItem::Kind::Break, element, {}});
        } else if (IsFloating(*element)) {
            items.push_back({InlineItem::Kind::Float, element, {}});
        } else if (IsAtomic(*element) || IsBlockLevel(s.display)) {
            items.push_back({InlineItem::Kind::Atomic, element, {}});
        } else {
            // Ordinary inline elements are not items themselves; their children are walked from
            // the stack after this visit returns.
            stack.push_back({element, 0});
        }
    };
    for (Node* node : nodes) {
        visit(node, node->Parent());
        while (!stack.empty()) {
            Frame& top = stack.back();
            if (top.next >= top.element->NodeCount()) {
                stack.pop_back();
                continue;
            }
            Element* parent = top.element;
            // next is advanced before visit because visit may push a frame, which can reallocate
            // the stack and leave top dangling.
            Node* child = parent->NodeAt(top.next++);
            visit(child, parent);
        }
    }
}

}  // namespace vx::html::layout_rules
