/*
 * Parses selector text into complex selectors with a specificity, and matches them against
 * elements. ParseSelectorList splits the text at commas. ParseComplex reads compounds joined by
 * combinators through ReadCompound, which counts ids, classes and types for the specificity.
 * Matching tests single compounds with MatchesCompound and walks a complex selector right to left
 * over the ancestor chain. It uses MatchScratch buffers that each call clears before use, so one
 * scratch can serve many calls in sequence.
 */
#include "html/css_selector.h"

#include <algorithm>

#include "html/css_syntax.h"
#include "html/html_node.h"
#include "html/html_text.h"

namespace vx::html {
namespace {

// Reads the identifier after ':' and sets its state bit. Names compare ignoring case, and an
// unknown name returns false, which makes the whole selector invalid.
bool ReadStatePseudoClass(CssScanner& scanner, unsigned& states) {
    std::wstring name;
    if (!scanner.ReadIdent(name)) return false;
    struct Entry {
        const wchar_t* name;
        unsigned state;
    };
    static constexpr Entry kStates[] = {{L"current", kStateCurrent},
                                        {L"hover", kStateHover},
                                        {L"focus", kStateFocus},
                                        {L"expanded", kStateExpanded},
                                        {L"collapsed", kStateCollapsed},
                                        {L"drop-target", kStateDropTarget}};
    for (const Entry& entry : kStates) {
        if (EqualsIgnoreCase(name, entry.name)) {
            states |= entry.state;
            return true;
        }
    }
    return false;
}

// [name] or [name=value], the value an identifier, a number or a quoted string.
bool ReadAttributeCondition(CssScanner& scanner, AttributeCondition& condition) {
    scanner.SkipSpace();
    if (!scanner.ReadName(condition.name)) return false;
    condition.name = AsciiLowerCopy(condition.name);
    scanner.SkipSpace();
    if (scanner.Peek() == L'=') {
        scanner.Advance();
        scanner.SkipSpace();
        condition.hasValue = true;
        wchar_t c = scanner.Peek();
        // The value keeps its case, since values match exactly; a quoted value may hold characters
        // a name cannot.
        if (c == L'"' || c == L'\'') scanner.ReadString(condition.value);
        else if (!scanner.ReadName(condition.value)) return false;
        scanner.SkipSpace();
    }
    // Anything else before ']' fails the condition, such as an operator like ~= that starts with a
    // character other than '='.
    if (scanner.Peek() != L']') return false;
    scanner.Advance();
    return true;
}

// Returns false when nothing was read, for example at '>' or at the end of the text, so an empty
// compound refuses the selector.
bool ReadCompound(CssScanner& scanner, CompoundSelector& compound, uint32_t& ids, uint32_t& classes,
                  uint32_t& types) {
    bool any = false;
    // '*' adds nothing to the specificity, while a type name counts as one type.
    if (scanner.Peek() == L'*') {
        scanner.Advance();
        any = true;
    } else if (scanner.AtIdentStart()) {
        scanner.ReadIdent(compound.tag);
        compound.tag = AsciiLowerCopy(compound.tag);
        ++types;
        any = true;
    }
    for (;;) {
        wchar_t c = scanner.Peek();
        if (scanner.AtEnd()) break;
        if (c == L'#') {
            scanner.Advance();
            std::wstring id;
            if (!scanner.ReadName(id)) return false;
            compound.ids.push_back(std::move(id));
            ++ids;
        } else if (c == L'.') {
            scanner.Advance();
            std::wstring name;
            if (!scanner.ReadName(name)) return false;
            compound.classes.push_back(std::move(name));
            ++classes;
        } else if (c == L'[') {
            scanner.Advance();
            AttributeCondition condition;
            if (!ReadAttributeCondition(scanner, condition)) return false;
            compound.attributes.push_back(std::move(condition));
            // Attribute conditions, like pseudo-classes, weigh as classes in the specificity.
            ++classes;
        } else if (c == L':') {
            scanner.Advance();
            if (!ReadStatePseudoClass(scanner, compound.states)) return false;
            ++classes;
        } else {
            break;
        }
        any = true;
    }
    return any;
}

bool ParseComplex(std::wstring_view text, ComplexSelector& selector) {
    CssScanner scanner(text);
    uint32_t ids = 0, classes = 0, types = 0;
    scanner.SkipSpace();
    for (;;) {
        // Checked before each compound, so 32 compounds pass and a 33rd refuses the selector.
        if (selector.compounds.size() == kMaxCompounds) return false;
        CompoundSelector compound;
        if (!ReadCompound(scanner, compound, ids, classes, types)) return false;
        selector.compounds.push_back(std::move(compound));
        // Whitespace alone between compounds means descendant, and '>' with or without spaces
        // means child. Any other character, such as '+', refuses the selector. A trailing '>'
        // fails because ReadCompound then finds nothing.
        bool space = scanner.SkipSpace();
        if (scanner.AtEnd()) break;
        if (scanner.Peek() == L'>') {
            scanner.Advance();
            scanner.SkipSpace();
            selector.combinators.push_back(Combinator::Child);
        } else if (space) {
            selector.combinators.push_back(Combinator::Descendant);
        } else {
            return false;
        }
    }
    // Each count is clamped to 255 so it cannot spill into the next field. For example, "ul#nav
    // li.item:hover" gives ids 1, classes 2 and types 2, so 0x010202.
    selector.specificity = std::min<uint32_t>(ids, 255) << 16 | std::min<uint32_t>(classes, 255) << 8 |
                           std::min<uint32_t>(types, 255);
    return true;
}

}  // namespace

// One invalid part empties the list and fails it whole. An empty part between commas, or a
// trailing comma, fails because ReadCompound reads nothing.
bool ParseSelectorList(std::wstring_view text, SelectorList& out) {
    out.clear();
    size_t pos = 0;
    for (;;) {
        size_t comma = FindCssDelimiter(text, pos, L",");
        std::wstring_view part = text.substr(pos, comma == std::wstring_view::npos ? std::wstring_view::npos : comma - pos);
        ComplexSelector selector;
        if (!ParseComplex(TrimSpace(part), selector)) {
            out.clear();
            return false;
        }
        out.push_back(std::move(selector));
        if (comma == std::wstring_view::npos) return true;
        pos = comma + 1;
    }
}

bool MatchesCompound(const CompoundSelector& compound, const Element& element) {
    if (!compound.tag.empty() && compound.tag != element.Tag()) return false;
    if ((element.State() & compound.states) != compound.states) return false;
    // The element has a single id, so every wanted id must equal it; "#a#b" matches nothing unless
    // a and b are the same.
    if (!compound.ids.empty()) {
        const std::wstring* id = element.Id();
        for (const std::wstring& wanted : compound.ids)
            if (!id || *id != wanted) return false;
    }
    for (const std::wstring& name : compound.classes)
        if (!element.HasClass(name)) return false;
    for (const AttributeCondition& condition : compound.attributes) {
        const std::wstring* value = element.GetAttribute(condition.name);
        // [name] needs only the attribute's presence; [name=v] also needs an exactly equal value.
        if (!value || (condition.hasValue && *value != condition.value)) return false;
    }
    return true;
}

// Right to left over the element's ancestors, keeping every ancestor where
// the selector's part so far can stand: linear in compounds times depth, so
// no page or selector can make matching explode.
bool Matches(const ComplexSelector& selector, const Element& element, MatchScratch& scratch) {
    // Expects at least one compound, which ParseComplex always yields.
    const size_t last = selector.compounds.size() - 1;
    if (!MatchesCompound(selector.compounds[last], element)) return false;
    if (last == 0) return true;
    std::vector<const Element*>& ancestors = scratch.ancestors;
    ancestors.clear();
    // ancestors[0] is the parent, and each higher index is farther up.
    for (const Element* up = element.Parent(); up; up = up->Parent()) ancestors.push_back(up);
    const size_t count = ancestors.size();
    // reach[j]: compounds from the current one rightwards match with the current at ancestors[j].
    std::vector<char>& reach = scratch.reach;
    std::vector<char>& next = scratch.next;
    reach.assign(count, 0);
    next.assign(count, 0);
    // Where only descendant combinators remain to the left, the lowest
    // ancestor that matches is as good as any higher one.
    size_t lowestSuffices = 0;
    while (lowestSuffices < last && selector.combinators[lowestSuffices] == Combinator::Descendant) ++lowestSuffices;
    bool fromElement = true;  // the compound to the right stands at the element itself
    // i runs from last-1 down to 0. After each step, reach[j] is true when compounds i onwards
    // match with compound i at ancestors[j].
    for (size_t i = last; i-- > 0;) {
        std::fill(next.begin(), next.end(), 0);
        bool any = false;
        if (selector.combinators[i] == Combinator::Child) {
            for (size_t j = 0; j < count; ++j) {
                // For a child combinator, compound i must sit directly above compound i+1. At the
                // first step that is the parent (j == 0); after that it is ancestors[j] whenever
                // reach[j-1] is set.
                bool below = fromElement ? j == 0 : (j > 0 && reach[j - 1]);
                if (below && MatchesCompound(selector.compounds[i], *ancestors[j])) next[j] = any = true;
            }
        } else {
            // For a descendant combinator, every ancestor above the lowest reached position
            // qualifies. lowest is one past the first reached index, or 0 at the first step.
            size_t lowest = 0;
            if (!fromElement) {
                while (lowest < count && !reach[lowest]) ++lowest;
                ++lowest;
            }
            for (size_t j = lowest; j < count; ++j) {
                if (MatchesCompound(selector.compounds[i], *ancestors[j])) {
                    next[j] = any = true;
                    // When only descendant combinators lie to the left of compound i, its first,
                    // lowest match leaves the most room above, so higher matches are not needed.
                    // In "a b > c d" this holds for b and a.
                    if (i <= lowestSuffices) break;
                }
            }
        }
        // No ancestor can hold compound i, so the selector cannot match.
        if (!any) return false;
        reach.swap(next);
        fromElement = false;
    }
    return true;
}

bool Matches(const ComplexSelector& selector, const Element& element) {
    // A fresh scratch allocates on every call; callers that match often pass their own.
    MatchScratch scratch;
    return Matches(selector, element, scratch);
}

bool MatchesAny(const SelectorList& list, const Element& element, MatchScratch& scratch) {
    // Stops at the first matching selector, and the one scratch serves each selector in turn.
    return std::any_of(list.begin(), list.end(), [&](const ComplexSelector& s) { return Matches(s, element, scratch); });
}

}  // namespace vx::html
