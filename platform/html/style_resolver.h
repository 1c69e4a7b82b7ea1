#pragma once
// The cascade: finds the rules that match an element and computes its style
// from them, its style attribute, the style set on it at run time and what it
// inherits from its parent.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "html/computed_style.h"
#include "html/css_stylesheet.h"
#include "html/shared_styles.h"

namespace vx::html {

class Element;

class StyleResolver {
public:
    // Indexes the rules that apply under the media type. The engine's own
    // sheet comes first and yields to the others; the sheets must outlive
    // the resolver's use.
    void Build(const StyleSheet& engineSheet, const std::vector<StyleSheet>& pageSheets, std::wstring_view mediaType);

    // Computes the element's style; its parent's must be up to date. Pictures
    // named with relative addresses resolve against baseUrl.
    void Compute(Element& element, std::wstring_view baseUrl);

    // The state bits that some rule tests on an element other than the one
    // it styles (an ancestor, in ".a:hover .b"): a change of any other state
    // restyles the element alone, and what is below it only when its own
    // style changed.
    unsigned StatesSeenFromBelow() const { return statesSeenFromBelow_; }
    // Whether a style computed since the last build has a margin below zero.
    bool SawNegativeMargin() const { return sawNegativeMargin_; }

private:
    struct IndexedRule {
        const ComplexSelector* selector;
        const std::vector<Declaration>* declarations;
        uint64_t rank;  // origin, specificity, then order of appearance
        bool engineOrigin;
    };

    void Add(const StyleSheet& sheet, bool engineOrigin, std::wstring_view mediaType);
    void Collect(const std::vector<IndexedRule>& candidates, const Element& element);

    // Looked up by the names as the element holds them, without copies.
    struct NameHash {
        using is_transparent = void;
        size_t operator()(std::wstring_view name) const { return std::hash<std::wstring_view>()(name); }
    };
    using RulesByName = std::unordered_map<std::wstring, std::vector<IndexedRule>, NameHash, std::equal_to<>>;

    RulesByName byId_;
    RulesByName byClass_;
    RulesByName byTag_;
    std::vector<IndexedRule> universal_;
    uint32_t order_ = 0;
    unsigned statesSeenFromBelow_ = 0;
    bool sawNegativeMargin_ = false;
    std::vector<const IndexedRule*> matched_;
    MatchScratch scratch_;
    ComputedStyle computed_;  // the style being computed, before it is shared
    SharedStyles shared_;
};

}  // namespace vx::html
