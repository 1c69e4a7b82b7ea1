#pragma once
// One loaded page: its tree, its style sheets and the styles computed from
// them, the media type it is styled for, and the resources it names.
#include <string>
#include <string_view>
#include <vector>

#include "html/css_stylesheet.h"
#include "html/html_node.h"
#include "html/style_resolver.h"

namespace vx::html {

// What the document's owner answers when the page names a resource.
class ResourceHost {
public:
    virtual ~ResourceHost() = default;
    // Fills bytes with the data of the address; false leaves it to the engine.
    virtual bool LoadResource(const std::wstring& url, std::string& bytes) = 0;
};

class Document {
public:
    Document();
    ~Document();
    Document(const Document&) = delete;
    Document& operator=(const Document&) = delete;

    // "screen" unless set; the page's styles follow a change at once.
    void SetMediaType(std::wstring_view mediaType);
    // Not owned; null for none.
    void SetHost(ResourceHost* host) { host_ = host; }

    // Replaces the page with one read from UTF-8 bytes. Its style elements and
    // linked style sheets are read, relative addresses resolve against
    // baseUrl, and the styles are computed. Elements of the old page that are
    // still held stay valid, detached. False (nothing done) when called while
    // a load of this document runs, from the host's answer to a request.
    bool Load(std::string_view bytes, std::wstring_view baseUrl);

    Element* Root() const { return root_.get(); }

    // The element that has the keyboard focus (carries the focus state); null for none.
    Element* Focus() const { return focus_; }
    void SetFocus(Element* element);

    // Recomputes the styles of the elements whose style may have changed.
    void UpdateStyles();
    // See StyleResolver.
    unsigned StatesSeenFromBelow() const { return resolver_.StatesSeenFromBelow(); }
    bool SawNegativeMargin() const { return resolver_.SawNegativeMargin(); }

    // The data of a resource: from the host, or else from the file that a
    // file: address or an absolute path names.
    bool LoadResource(const std::wstring& url, std::string& bytes);

    // Told by the tree before a node leaves it.
    void OnNodeRemoving(const Node& node);
    // Told by the tree when text joined it.
    void OnTreeChanged() { Changed(); }
    // Told by the tree when a node joined it.
    void OnNodeInserted(Node& node);
    // Told by an element whose text, and nothing else it held, was replaced:
    // the element alone is laid out again, as after a change of its style.
    void OnTextReplaced(Element& element);
    // Grows whenever the tree changed: what was laid out for an older
    // generation is out of date.
    unsigned Generation() const { return generation_; }
    // The elements whose style changed in a way that moves or sizes things
    // since the last call (text, boxes, fonts; not colours or pictures).
    std::vector<NodeRef<Element>> TakeResized() { return std::move(resized_); }
    // The elements that left the page, and those that joined it (in that
    // order) since the last call, while the page was not changed otherwise.
    std::vector<NodeRef<Element>> TakeRemoved() { return std::move(removed_); }
    std::vector<NodeRef<Element>> TakeInserted() { return std::move(inserted_); }
    const std::wstring& BaseUrl() const { return baseUrl_; }

private:
    std::vector<StyleSheet> ReadStyleSheets();
    // The whole page is to be laid out again; what was watched no longer matters.
    void Changed() {
        ++generation_;
        resized_.clear();
        removed_.clear();
        inserted_.clear();
    }

    std::wstring mediaType_ = L"screen";
    ResourceHost* host_ = nullptr;
    std::wstring baseUrl_;
    NodeRef<Element> root_;
    Element* focus_ = nullptr;
    std::vector<StyleSheet> sheets_;
    StyleResolver resolver_;
    bool loading_ = false;
    unsigned generation_ = 0;
    std::vector<NodeRef<Element>> resized_;
    std::vector<NodeRef<Element>> removed_;
    std::vector<NodeRef<Element>> inserted_;
};

}  // namespace vx::html
