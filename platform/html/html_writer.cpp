/*
 * Turns an element tree back into HTML text: OuterHtml wraps the element's content in its own
 * start and end tags, InnerHtml writes the content alone, and text is escaped except inside
 * raw-text elements.
 */
#include "html/html_writer.h"

#include <vector>

#include "html/html_tags.h"

namespace vx::html {
namespace {

// Quotes are escaped only in attribute values, where they would end the double-quoted value; in
// text they are written as they are. Any other character, the apostrophe among them, passes
// unchanged.
void AppendEscaped(std::wstring_view text, bool inAttribute, std::wstring& out) {
    for (wchar_t c : text) {
        switch (c) {
            case L'&': out += L"&amp;"; break;
            case L'<': out += L"&lt;"; break;
            case L'>': out += L"&gt;"; break;
            case L'"':
                if (inAttribute) out += L"&quot;";
                else out.push_back(c);
                break;
            default: out.push_back(c);
        }
    }
}

void AppendStartTag(const Element& element, std::wstring& out) {
    out.push_back(L'<');
    out += element.Tag();
    for (const Attribute& attribute : element.Attributes()) {
        out.push_back(L' ');
        out += attribute.name;
        out += L"=\"";
        AppendEscaped(attribute.value, true, out);
        out.push_back(L'"');
    }
    out.push_back(L'>');
}

// An element that has nodes always gets an end tag, even a void one; only an empty void element
// goes without one.
bool HasEndTag(const Element& element) { return element.NodeCount() > 0 || !IsVoidElement(element.Tag()); }

// Iterative, so that no tree depth can exhaust the stack.
void AppendContent(const Element& root, std::wstring& out) {
    struct Frame {
        const Element* element;
        size_t next;
    };
    std::vector<Frame> stack{{&root, 0}};
    while (!stack.empty()) {
        Frame& frame = stack.back();
        if (frame.next == frame.element->NodeCount()) {
            const Element* done = frame.element;
            stack.pop_back();
            // The root's own end tag is left to OuterHtml, so InnerHtml gets the content alone.
            if (done != &root && HasEndTag(*done)) out += L"</" + done->Tag() + L">";
            continue;
        }
        // next is advanced here, before any push_back, because push_back may reallocate the stack
        // and leave frame dangling.
        const Node* node = frame.element->NodeAt(frame.next++);
        if (!node->IsElement()) {
            const std::wstring& text = static_cast<const TextNode*>(node)->Text();
            if (IsRawTextElement(frame.element->Tag())) out += text;
            else AppendEscaped(text, false, out);
            continue;
        }
        const auto* child = static_cast<const Element*>(node);
        AppendStartTag(*child, out);
        stack.push_back({child, 0});
    }
}

}  // namespace

std::wstring OuterHtml(const Element& element) {
    std::wstring out;
    AppendStartTag(element, out);
    AppendContent(element, out);
    if (HasEndTag(element)) out += L"</" + element.Tag() + L">";
    return out;
}

std::wstring InnerHtml(const Element& element) {
    std::wstring out;
    AppendContent(element, out);
    return out;
}

}  // namespace vx::html
