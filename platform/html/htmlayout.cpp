/*
 * Implements the engine's public calls on top of View and Element. Calls that set up or load a
 * window's page use ViewOf, which makes the view when it is missing, while the other window calls
 * use FindView and fail or return null when there is none. Element calls refuse a null handle and
 * hand the rest to the element, turning UTF-8 names, tags and HTML into UTF-16 and back. Selector
 * calls parse the selector list first, then walk elements in document order with
 * NextElementInTree, matching with one MatchScratch reused for every element.
 */
#include "html/htmlayout.h"

#include <vector>

#include "html/css_selector.h"
#include "html/html_node.h"
#include "html/html_parser.h"
#include "html/html_view.h"
#include "html/html_writer.h"
#include "text/text_encoding.h"

using vx::html::Element;
using vx::html::NodeRef;

namespace {

// True once the selector parses, whether or not anything matched and whether the callback stopped
// early. The walk starts at the element after root, so root itself is never a candidate.
bool SelectElements(HELEMENT root, std::wstring_view selector, const HTMLElementCallback& each) {
    vx::html::SelectorList list;
    if (!root || !vx::html::ParseSelectorList(selector, list)) return false;
    // Found first, then handed out: the callback may change the tree.
    std::vector<NodeRef<Element>> found;
    vx::html::MatchScratch scratch;
    for (Element* e = root->NextElementInTree(root); e; e = e->NextElementInTree(root))
        if (vx::html::MatchesAny(list, *e, scratch)) found.emplace_back(e);
    for (const NodeRef<Element>& element : found)
        if (each(element.get())) break;
    return true;
}

// level is 0 at the element itself, so depth 2 tests the element and its parent and then stops;
// with depth 0 the climb ends only past the topmost ancestor.
HELEMENT SelectParent(HELEMENT element, std::wstring_view selector, unsigned depth) {
    vx::html::SelectorList list;
    if (!element || !vx::html::ParseSelectorList(selector, list)) return nullptr;
    vx::html::MatchScratch scratch;
    unsigned level = 0;
    for (Element* e = element; e && (depth == 0 || level < depth); e = e->Parent(), ++level)
        if (vx::html::MatchesAny(list, *e, scratch)) return e;
    return nullptr;
}

}  // namespace

// ViewOf makes the window's view if needed, so a callback can be set before any page is loaded.
bool HTMLayoutSetCallback(HWND hwnd, HTMLHostCallback callback) {
    std::shared_ptr<vx::html::View> view = vx::html::ViewOf(hwnd);
    if (!view) return false;
    view->SetCallback(std::move(callback));
    return true;
}

// FindView: a window without a view has no request being asked, so the answer is false there.
bool HTMLayoutDataReady(HWND hwnd, std::wstring_view uri, std::string_view data) {
    std::shared_ptr<vx::html::View> view = vx::html::FindView(hwnd);
    return view && view->DataReady(uri, data);
}

bool HTMLayoutSetMediaType(HWND hwnd, std::wstring_view mediaType) {
    std::shared_ptr<vx::html::View> view = vx::html::ViewOf(hwnd);
    if (!view) return false;
    view->GetDocument().SetMediaType(mediaType);
    return true;
}

bool HTMLayoutLoadHtml(HWND hwnd, std::string_view html) { return HTMLayoutLoadHtmlEx(hwnd, html, {}); }

bool HTMLayoutLoadHtmlEx(HWND hwnd, std::string_view html, std::wstring_view baseUrl) {
    std::shared_ptr<vx::html::View> view = vx::html::ViewOf(hwnd);  // held while the host answers requests
    return view && view->Load(html, baseUrl);
}

HELEMENT HTMLayoutGetRootElement(HWND hwnd) {
    std::shared_ptr<vx::html::View> view = vx::html::FindView(hwnd);
    return view ? view->GetDocument().Root() : nullptr;
}

HELEMENT HTMLayoutGetFocusElement(HWND hwnd) {
    std::shared_ptr<vx::html::View> view = vx::html::FindView(hwnd);
    return view ? view->GetDocument().Focus() : nullptr;
}

// Needs both a view showing the element's owner document and the element inside that document's
// tree; an element taken out of the page but still owned by its document fails the ancestor test.
bool HTMLayoutSetFocusElement(HELEMENT element) {
    std::shared_ptr<vx::html::View> view = element ? vx::html::ViewShowing(element->OwnerDocument()) : nullptr;
    if (!view || !view->GetDocument().Root()->IsInclusiveAncestorOf(element)) return false;
    view->Input().FocusElement(*element);
    return true;
}

bool HTMLayoutSelectElements(HELEMENT root, std::string_view selector, const HTMLElementCallback& each) {
    return SelectElements(root, vx::Utf8ToWide(selector), each);
}

bool HTMLayoutSelectElementsW(HELEMENT root, std::wstring_view selector, const HTMLElementCallback& each) {
    return SelectElements(root, selector, each);
}

// Same walk as the select functions, but it returns at the first match instead of collecting.
HELEMENT HTMLayoutSelectFirstW(HELEMENT root, std::wstring_view selector) {
    vx::html::SelectorList list;
    if (!root || !vx::html::ParseSelectorList(selector, list)) return nullptr;
    vx::html::MatchScratch scratch;
    for (Element* e = root->NextElementInTree(root); e; e = e->NextElementInTree(root))
        if (vx::html::MatchesAny(list, *e, scratch)) return e;
    return nullptr;
}

HELEMENT HTMLayoutSelectParent(HELEMENT element, std::string_view selector, unsigned depth) {
    return SelectParent(element, vx::Utf8ToWide(selector), depth);
}

HELEMENT HTMLayoutSelectParentW(HELEMENT element, std::wstring_view selector, unsigned depth) {
    return SelectParent(element, selector, depth);
}

HELEMENT HTMLayoutGetParentElement(HELEMENT element) { return element ? element->Parent() : nullptr; }

unsigned HTMLayoutGetChildrenCount(HELEMENT element) {
    return element ? static_cast<unsigned>(element->ChildCount()) : 0;
}

HELEMENT HTMLayoutGetNthChild(HELEMENT element, unsigned n) { return element ? element->Child(n) : nullptr; }

bool HTMLayoutGetElementTag(HELEMENT element, std::string& tag) {
    if (!element) return false;
    tag = vx::WideToUtf8(element->Tag());
    return true;
}

HELEMENT HTMLayoutCloneElement(HELEMENT element) {
    if (!element) return nullptr;
    NodeRef<Element> clone = element->Clone();
    // The use is taken while clone still refers to the element, so the returned handle stays valid
    // after clone goes out of scope; the caller must unuse it.
    clone->Use();
    return clone.get();
}

bool HTMLayoutInsertElement(HELEMENT element, HELEMENT parent, unsigned index) {
    return element && parent && parent->InsertChild(element, index);
}

bool HTMLayoutDeleteElement(HELEMENT element) {
    // An element with no parent cannot be removed, since removal goes through the parent.
    if (!element || !element->Parent()) return false;
    element->Parent()->RemoveNode(element);
    return true;
}

bool HTMLayout_UseElement(HELEMENT element) {
    if (!element) return false;
    element->Use();
    return true;
}

bool HTMLayout_UnuseElement(HELEMENT element) { return element && element->Unuse(); }

bool HTMLayoutGetAttributeByName(HELEMENT element, std::string_view name, std::wstring& value) {
    const std::wstring* found = element ? element->GetAttribute(vx::Utf8ToWide(name)) : nullptr;
    if (!found) return false;
    value = *found;
    return true;
}

bool HTMLayoutSetAttributeByName(HELEMENT element, std::string_view name, std::wstring_view value) {
    // An empty name is refused; the value is copied into an owned string for the element.
    if (!element || name.empty()) return false;
    element->SetAttribute(vx::Utf8ToWide(name), std::wstring(value));
    return true;
}

bool HTMLayoutRemoveAttribute(HELEMENT element, std::string_view name) {
    return element && element->RemoveAttribute(vx::Utf8ToWide(name));
}

unsigned HTMLayoutGetAttributeCount(HELEMENT element) {
    return element ? static_cast<unsigned>(element->Attributes().size()) : 0;
}

bool HTMLayoutGetNthAttribute(HELEMENT element, unsigned n, std::string& name, std::wstring& value) {
    // n is checked against the attribute count before indexing; the name comes back as UTF-8, the
    // value as UTF-16.
    if (!element || n >= element->Attributes().size()) return false;
    name = vx::WideToUtf8(element->Attributes()[n].name);
    value = element->Attributes()[n].value;
    return true;
}

bool HTMLayoutSetElementInnerText16(HELEMENT element, std::wstring_view text) {
    if (!element) return false;
    element->SetInnerText(text);
    return true;
}

bool HTMLayoutGetElementInnerText16(HELEMENT element, std::wstring& text) {
    if (!element) return false;
    text = element->InnerText();
    return true;
}

bool HTMLayoutGetElementHtml(HELEMENT element, HTMLPart part, std::string& html) {
    if (!element) return false;
    html = vx::WideToUtf8(part == HTMLPart::Outer ? vx::html::OuterHtml(*element) : vx::html::InnerHtml(*element));
    return true;
}

bool HTMLayoutSetElementHtml(HELEMENT element, HTMLPart part, std::string_view html) {
    if (!element) return false;
    std::wstring text = vx::html::DecodePageText(html);
    // Outer passes on SetOuterHtml's answer; Inner always succeeds once the element is non-null.
    if (part == HTMLPart::Outer) return vx::html::SetOuterHtml(*element, text);
    vx::html::SetInnerHtml(*element, text);
    return true;
}

bool HTMLayoutSetStyleAttribute(HELEMENT element, std::string_view name, std::wstring_view value) {
    return element && element->SetStyleProperty(vx::Utf8ToWide(name), value);
}

// This and ValueClear both reset to a default VALUE: Undefined type with empty text.
void ValueInit(VALUE& value) { value = VALUE{}; }

bool ValueStringDataSet(VALUE& value, std::wstring_view text) {
    value.type = VALUE::Type::String;
    value.text = text;
    return true;
}

void ValueClear(VALUE& value) { value = VALUE{}; }

bool HTMLayoutControlSetValue(HELEMENT element, const VALUE& value) {
    // Only a String value is taken; when SetControlValue refuses it, the function returns false
    // before any redraw.
    if (!element || value.type != VALUE::Type::String || !element->SetControlValue(value.text)) return false;
    // An element that no view shows still succeeds, with nothing to redraw.
    if (std::shared_ptr<vx::html::View> view = vx::html::ViewShowing(element->OwnerDocument())) {
        // A select shows its current option as its caption, laid out anew; a
        // list only marks its current option, a change of state that is
        // restyled in place.
        if (element->CurrentStyle().behavior != vx::html::Behavior::Listview) view->Invalidate();
        // Both cases repaint the whole client area without erasing.
        InvalidateRect(view->Window(), nullptr, FALSE);
    }
    return true;
}
