#pragma once
// CConfigStore: the settings of a plug-in whose configuration is a fixed set
// of named values. It keeps the configuration XML as a tree rooted at `plugin`
// and, beside it, each value by its element path below the root
// ("general/home_page", "proxy/http/port"). In the XML a value is the text of
// its element, read alike whether it stands as element text or as CDATA
// (xml_value.h); the store writes each value it sets as a CDATA section.
//
// Values set since the last Reset are both in the map and in the tree. Load of
// a text replaces the tree but only adds to the map, so the map can then hold
// paths the tree lacks.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

#include "xml/xml_node.h"

namespace vx {

class CConfigStore {
public:
    using ValueMap = std::map<std::wstring, std::wstring, std::less<>>;

    CConfigStore() = default;
    CConfigStore(const CConfigStore& other);
    CConfigStore& operator=(const CConfigStore& other);

    // The tree becomes an empty `plugin` element; the map is emptied.
    void Reset();
    // A null or empty text resets. Otherwise the text's root element becomes the
    // tree (a text that does not parse leaves no tree) and its values are added
    // to the map. Always 1.
    int Load(const wchar_t* xml);
    // Adds the values of the element and of its descendants to the map, under
    // their paths within the element's tree; a later element of the same path
    // wins. The `pid` and `enabled` that a profile adds to the top element are
    // no settings and are left out.
    void AddNodeValues(const xml::Node& element);
    // The tree as formatted XML without a declaration; resets first when there
    // is no tree.
    std::wstring ToXml();

    std::wstring GetString(std::wstring_view path, std::wstring_view defaultValue = {}) const;
    // The value's leading sign and digits as a number (0 when there are none),
    // or the default when the path has no value.
    int GetInt(std::wstring_view path, int defaultValue = 0) const;
    // Stores the value in the tree, creating missing elements and replacing the
    // element's text and CDATA by one CDATA section, and in the map.
    void SetString(std::wstring_view path, std::wstring value);
    void SetInt(std::wstring_view path, int value);

    // Resets this store, then fills it with the values of `compared` that
    // `reference` lacks or holds with another text (case counts); returns the
    // number of values this store then holds. Either argument may be this store.
    int Diff(const CConfigStore& reference, const CConfigStore& compared);

    const ValueMap& Values() const { return values; }
    bool HasDocument() const { return document != nullptr; }

private:
    void AddValues(const xml::Node& element, const std::wstring& path);
    // The tree side of SetString: the element of the path, created where
    // missing, with the value as its only text, a CDATA section.
    void SetInTree(std::wstring_view path, const std::wstring& value);
    // The element at a path of the document, its names folded (NamesEqual),
    // as a walk from the root by first children of each name finds it; null
    // when there is none. The index is made from the document on first use.
    xml::Node* FindElement(const std::wstring& foldedPath);

    ValueMap values;
    std::unique_ptr<xml::Node> document;  // released before the values
    std::unordered_map<std::wstring, xml::Node*> elements;
    bool elementsIndexed = false;
};

}  // namespace vx
