#include "html/html_document.h"

#include <algorithm>

#include "file/file_io.h"
#include "html/engine_style.h"
#include "html/html_parser.h"
#include "html/html_text.h"
#include "html/html_url.h"

namespace vx::html {
namespace {

bool IsStyleSheetLink(const Element& link) {
    const std::wstring* rel = link.GetAttribute(L"rel");
    if (!rel) return false;
    size_t i = 0;
    while (i < rel->size()) {
        while (i < rel->size() && IsHtmlSpace((*rel)[i])) ++i;
        size_t start = i;
        while (i < rel->size() && !IsHtmlSpace((*rel)[i])) ++i;
        if (EqualsIgnoreCase(std::wstring_view(*rel).substr(start, i - start), L"stylesheet")) return true;
    }
    return false;
}

std::wstring MediaOf(const Element& element) {
    const std::wstring* media = element.GetAttribute(L"media");
    return media ? *media : std::wstring();
}

constexpr size_t kMaxResized = 64;

bool SameFonts(const FontFamilies& a, const FontFamilies& b) { return a == b || (a && b && *a == *b); }

// Whether two styles lay an element out alike.
bool SameGeometry(const ComputedStyle& a, const ComputedStyle& b) {
    for (int i = 0; i < 4; ++i)
        if (!(a.margin[i] == b.margin[i]) || !(a.padding[i] == b.padding[i]) || a.borderWidth[i] != b.borderWidth[i] ||
            a.borderStyle[i] != b.borderStyle[i])
            return false;
    return a.display == b.display && a.width == b.width && a.height == b.height && a.minWidth == b.minWidth &&
           a.minHeight == b.minHeight && SameFonts(a.fontFamily, b.fontFamily) && a.fontSize == b.fontSize &&
           a.fontWeight == b.fontWeight && a.fontStyle == b.fontStyle && a.textAlign == b.textAlign &&
           a.verticalAlign == b.verticalAlign && a.lineHeight == b.lineHeight && a.whiteSpace == b.whiteSpace &&
           a.textOverflow == b.textOverflow && a.overflowX == b.overflowX && a.overflowY == b.overflowY && a.behavior == b.behavior &&
           a.floating == b.floating && a.clear == b.clear;
}

}  // namespace

Document::Document() : root_(Element::Create(L"html")) {
    root_->SetOwnDocument(this);
    resolver_.Build(EngineStyleSheet(), sheets_, mediaType_);
    UpdateStyles();
}

Document::~Document() {
    SetFocus(nullptr);
    root_->SetOwnDocument(nullptr);
}

void Document::SetMediaType(std::wstring_view mediaType) {
    mediaType_ = mediaType;
    resolver_.Build(EngineStyleSheet(), sheets_, mediaType_);
    root_->MarkStyleDirty();
}

bool Document::Load(std::string_view bytes, std::wstring_view baseUrl) {
    if (loading_) return false;
    loading_ = true;
    SetFocus(nullptr);
    NodeRef<Element> root = ParseDocument(DecodePageText(bytes));
    root_->SetOwnDocument(nullptr);
    root_ = std::move(root);
    root_->SetOwnDocument(this);
    Changed();
    baseUrl_ = baseUrl;
    // The old sheets serve until the new ones are read: the host may look at
    // the page while it answers.
    std::vector<StyleSheet> sheets = ReadStyleSheets();
    sheets_ = std::move(sheets);
    resolver_.Build(EngineStyleSheet(), sheets_, mediaType_);
    root_->MarkStyleDirty();
    UpdateStyles();
    loading_ = false;
    return true;
}

std::vector<StyleSheet> Document::ReadStyleSheets() {
    // Gathered first and held: the host may change the page while it answers.
    std::vector<NodeRef<Element>> sources;
    for (Element* element = root_.get(); element; element = element->NextElementInTree(root_.get()))
        if (element->Tag() == L"style" || (element->Tag() == L"link" && IsStyleSheetLink(*element)))
            sources.emplace_back(element);
    std::vector<StyleSheet> sheets;
    for (const NodeRef<Element>& element : sources) {
        if (element->Tag() == L"style") {
            sheets.push_back(ParseStyleSheet(element->InnerText(), baseUrl_));
        } else {
            const std::wstring* href = element->GetAttribute(L"href");
            if (!href) continue;
            std::wstring url = ResolveUrl(baseUrl_, *href);
            std::string bytes;
            if (!LoadResource(url, bytes)) continue;
            sheets.push_back(ParseStyleSheet(DecodePageText(bytes), url));
        }
        sheets.back().media = MediaOf(*element);
    }
    return sheets;
}

void Document::SetFocus(Element* element) {
    if (element == focus_ || (element && element->OwnerDocument() != this)) return;
    if (focus_) focus_->SetState(0, kStateFocus);
    focus_ = element;
    if (focus_) focus_->SetState(kStateFocus, 0);
}

void Document::OnTextReplaced(Element& element) {
    resized_.emplace_back(&element);
    if (resized_.size() >= kMaxResized) Changed();
}

void Document::OnNodeInserted(Node& node) {
    // An element that joins is laid out alone, where it can be.
    if (node.IsElement() && inserted_.size() + 1 < kMaxResized) inserted_.emplace_back(static_cast<Element*>(&node));
    else Changed();
}

void Document::OnNodeRemoving(const Node& node) {
    const Element* element = node.IsElement() ? static_cast<const Element*>(&node) : nullptr;
    // One that leaves before it was laid out leaves nothing to take out.
    auto joined = std::find_if(inserted_.begin(), inserted_.end(),
                               [&](const NodeRef<Element>& each) { return each.get() == element; });
    if (element && joined != inserted_.end()) inserted_.erase(joined);
    // An element that leaves is taken out of the layout alone, where it can be.
    else if (element && removed_.size() + 1 < kMaxResized) removed_.emplace_back(const_cast<Element*>(element));
    else Changed();
    if (focus_ && node.IsElement() && static_cast<const Element&>(node).IsInclusiveAncestorOf(focus_)) SetFocus(nullptr);
}

// Top down, into the parts of the tree that were marked, iteratively. An
// element marked alone takes the elements below along only when its own
// style changed (they inherit from it).
void Document::UpdateStyles() {
    if (!root_->styleDirty_ && !root_->ownStyleDirty_ && !root_->descendantStyleDirty_) return;
    std::vector<std::pair<Element*, bool>> pending{{root_.get(), false}};
    // A change already due for a whole layout needs no watching.
    bool watching = true;
    while (!pending.empty()) {
        auto [element, forced] = pending.back();
        pending.pop_back();
        forced = forced || element->styleDirty_;
        if (forced || element->ownStyleDirty_) {
            // Only a few elements are watched; past that the whole page is laid out again.
            const SharedStyle before = element->style_;
            resolver_.Compute(*element, baseUrl_);
            // Equal styles are one shared style: a change is a different one.
            const bool changed = before != element->style_;
            if (changed) forced = true;
            if (watching && changed && !SameGeometry(*before, *element->style_)) {
                resized_.emplace_back(element);
                if (resized_.size() == kMaxResized) {
                    Changed();
                    watching = false;
                }
            }
        }
        const bool descend = forced || element->descendantStyleDirty_;
        element->styleDirty_ = false;
        element->ownStyleDirty_ = false;
        element->descendantStyleDirty_ = false;
        if (!descend) continue;
        for (size_t i = element->NodeCount(); i-- > 0;) {
            Node* node = element->NodeAt(i);
            if (node->IsElement()) pending.emplace_back(static_cast<Element*>(node), forced);
        }
    }
}

bool Document::LoadResource(const std::wstring& url, std::string& bytes) {
    bytes.clear();
    if (host_ && host_->LoadResource(url, bytes)) return true;
    bytes.clear();
    std::wstring path;
    return FilePathFromUrl(url, path) && ReadFileBytes(path, bytes);
}

}  // namespace vx::html
