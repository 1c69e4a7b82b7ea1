#pragma once
// The lenient reader of pages as skins are written ("tag soup"): it accepts
// any text and never fails. Comments, document types and <?...?> declarations
// are skipped; void elements and "/>" close at once; unknown tags are ordinary
// elements; end tags close the nearest open element of their name and are
// ignored when there is none; the first of duplicated attributes wins; text
// in <style> and <script> is taken raw. Input nested deeper than the tree may
// be is flattened at the deepest level.
#include <string>
#include <string_view>

#include "html/html_node.h"

namespace vx::html {

// The page's text: UTF-8 after an optional byte-order mark; invalid bytes and
// NUL characters become U+FFFD.
std::wstring DecodePageText(std::string_view bytes);

// A whole page under one html root (the page's own, or one supplied).
NodeRef<Element> ParseDocument(std::wstring_view text);

// A fragment, appended to the container; containerDepth is the depth the
// container has (or will have) in its tree.
void ParseFragment(std::wstring_view text, Element& container, size_t containerDepth);

// Replaces the element's content by the fragment.
void SetInnerHtml(Element& element, std::wstring_view text);
// Replaces the element by the fragment's nodes; false when it has no parent.
// The element leaves the tree (and stays valid while somebody holds it).
bool SetOuterHtml(Element& element, std::wstring_view text);

}  // namespace vx::html
