#pragma once
// Style sheets: rules with their selectors and declarations, and the @media
// blocks they stand in. Unknown at-rules, rules with selectors the engine does
// not support and declarations it cannot read are skipped; reading never fails.
#include <string>
#include <string_view>
#include <vector>

#include "html/css_declaration.h"
#include "html/css_selector.h"

namespace vx::html {

// @media blocks nested deeper than this are skipped with their rules.
constexpr size_t kMaxMediaNesting = 16;

struct MediaBlock {
    std::wstring query;
    int parent = -1;  // enclosing block, -1 for none
};

struct StyleRule {
    SelectorList selectors;
    std::vector<Declaration> declarations;
    int mediaBlock = -1;  // innermost enclosing @media block, -1 for none
};

struct StyleSheet {
    std::wstring media;  // the media the whole sheet is for (a media attribute); empty for all
    std::vector<MediaBlock> mediaBlocks;
    std::vector<StyleRule> rules;
};

// Relative addresses in url() are resolved against baseUrl (the sheet's own
// address, or the page's for a style element).
StyleSheet ParseStyleSheet(std::wstring_view text, std::wstring_view baseUrl);

// Whether a media query list ("screen", "screen, print", "not print", "all")
// holds for the media type. Queries with media features never hold.
bool MediaMatches(std::wstring_view query, std::wstring_view mediaType);

// Whether the rule applies under the media type: the sheet's media and every
// enclosing @media block must hold.
bool RuleApplies(const StyleSheet& sheet, const StyleRule& rule, std::wstring_view mediaType);

}  // namespace vx::html
