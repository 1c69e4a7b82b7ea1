#pragma once
// CSS selectors as the engine supports them: type and *, #id, .class, [a] and
// [a=v], the state pseudo-classes :current :hover :focus :expanded :collapsed,
// the descendant and child combinators, and selector lists. Anything else
// makes the selector invalid, so a style rule using it is dropped whole.
//
// Tag and attribute names match without regard to case; ids, classes and
// attribute values match exactly.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace vx::html {

class Element;

struct AttributeCondition {
    std::wstring name;  // lower case
    bool hasValue = false;
    std::wstring value;
};

struct CompoundSelector {
    std::wstring tag;  // lower case; empty for any
    std::vector<std::wstring> ids;
    std::vector<std::wstring> classes;
    std::vector<AttributeCondition> attributes;
    unsigned states = 0;  // ElementState bits that must all be set
};

enum class Combinator : uint8_t { Descendant, Child };

struct ComplexSelector {
    std::vector<CompoundSelector> compounds;  // left to right
    std::vector<Combinator> combinators;      // combinators[i] joins compounds[i] and compounds[i + 1]
    uint32_t specificity = 0;                 // ids << 16 | classes, attributes and states << 8 | types
};

using SelectorList = std::vector<ComplexSelector>;

// A selector with more compounds than this is refused.
constexpr size_t kMaxCompounds = 32;

bool ParseSelectorList(std::wstring_view text, SelectorList& out);

// Working memory of the matcher, kept by callers that match often.
struct MatchScratch {
    std::vector<const Element*> ancestors;
    std::vector<char> reach;
    std::vector<char> next;
};

bool MatchesCompound(const CompoundSelector& compound, const Element& element);
bool Matches(const ComplexSelector& selector, const Element& element, MatchScratch& scratch);
bool Matches(const ComplexSelector& selector, const Element& element);
bool MatchesAny(const SelectorList& list, const Element& element, MatchScratch& scratch);

}  // namespace vx::html
