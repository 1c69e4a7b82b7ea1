/*
 * Reads a style sheet's text into rules and a flat list of @media blocks, and decides whether a
 * rule holds for a media type. ParseStyleSheet walks the comment-free text once, keeping a stack
 * of the indices of the @media blocks it is inside. Each block records its parent's index and each
 * rule records its innermost block's index. RuleApplies later follows those indices outward,
 * testing every query with MediaMatches along with the sheet's own media.
 */
#include "html/css_stylesheet.h"

#include "html/css_syntax.h"
#include "html/html_text.h"

namespace vx::html {

StyleSheet ParseStyleSheet(std::wstring_view source, std::wstring_view baseUrl) {
    StyleSheet sheet;
    // Comments are removed first so that the delimiter searches below never see braces or
    // semicolons inside them.
    const std::wstring stripped = StripCssComments(source);
    const std::wstring_view text = stripped;
    std::vector<int> open;  // @media blocks we are inside
    size_t pos = 0;
    while (pos < text.size()) {
        while (pos < text.size() && IsHtmlSpace(text[pos])) ++pos;
        if (pos >= text.size()) break;
        if (text[pos] == L'}') {
            // A closing brace leaves the innermost @media block; one with no block open is simply
            // stepped over.
            if (!open.empty()) open.pop_back();
            ++pos;
            continue;
        }
        if (text[pos] == L'@') {
            size_t end = FindCssDelimiter(text, pos, L"{;");
            if (end == std::wstring_view::npos) break;
            std::wstring_view prelude = text.substr(pos + 1, end - pos - 1);
            CssScanner scanner(prelude);
            std::wstring keyword;
            scanner.ReadIdent(keyword);
            // A statement at-rule ends at its semicolon and is skipped without effect.
            if (text[end] == L';') {
                pos = end + 1;
            } else if (EqualsIgnoreCase(keyword, L"media") && open.size() < kMaxMediaNesting) {
                sheet.mediaBlocks.push_back(
                    {std::wstring(TrimSpace(prelude.substr(scanner.Position()))), open.empty() ? -1 : open.back()});
                open.push_back(static_cast<int>(sheet.mediaBlocks.size() - 1));
                pos = end + 1;
            } else {
                // Any other block at-rule, or an @media block past kMaxMediaNesting, is skipped
                // whole together with everything nested in it.
                pos = FindBlockEnd(text, end + 1) + 1;
            }
            continue;
        }
        size_t brace = FindCssDelimiter(text, pos, L"{}");
        if (brace == std::wstring_view::npos) break;
        if (text[brace] == L'}') {  // a stray closing brace ends whatever came before it
            // Leaving pos on the brace lets the '}' branch above close the open block on the next
            // pass.
            pos = brace;
            continue;
        }
        size_t end = FindBlockEnd(text, brace + 1);
        StyleRule rule;
        rule.mediaBlock = open.empty() ? -1 : open.back();
        if (ParseSelectorList(text.substr(pos, brace - pos), rule.selectors)) {
            ParseDeclarationBlock(text.substr(brace + 1, end - brace - 1), baseUrl, rule.declarations);
            // A rule whose selectors do not parse, or with no readable declaration, is dropped.
            if (!rule.declarations.empty()) sheet.rules.push_back(std::move(rule));
        }
        pos = end + 1;
    }
    return sheet;
}

bool MediaMatches(std::wstring_view query, std::wstring_view mediaType) {
    query = TrimSpace(query);
    if (query.empty()) return true;
    size_t pos = 0;
    for (;;) {
        size_t comma = query.find(L',', pos);
        std::wstring_view part = query.substr(pos, comma == std::wstring_view::npos ? std::wstring_view::npos : comma - pos);
        std::vector<std::wstring_view> words;
        size_t i = 0;
        while (i < part.size()) {
            while (i < part.size() && IsHtmlSpace(part[i])) ++i;
            size_t start = i;
            while (i < part.size() && !IsHtmlSpace(part[i])) ++i;
            if (i > start) words.push_back(part.substr(start, i - start));
        }
        size_t w = 0;
        bool negate = false;
        // A leading only is skipped; a leading not inverts the result of the single type that
        // follows.
        if (w < words.size() && (EqualsIgnoreCase(words[w], L"only") || EqualsIgnoreCase(words[w], L"not"))) {
            negate = EqualsIgnoreCase(words[w], L"not");
            ++w;
        }
        // Only one media type can match; a part with more words, such as one adding "and (color)",
        // never holds.
        if (w + 1 == words.size()) {
            bool match = EqualsIgnoreCase(words[w], L"all") || EqualsIgnoreCase(words[w], mediaType);
            // E.g. "not print" for screen: negate is true and match is false, so they differ and
            // the list holds.
            if (match != negate) return true;
        }
        if (comma == std::wstring_view::npos) return false;
        pos = comma + 1;
    }
}

bool RuleApplies(const StyleSheet& sheet, const StyleRule& rule, std::wstring_view mediaType) {
    if (!MediaMatches(sheet.media, mediaType)) return false;
    // Walks from the innermost block outward through parent indices until -1.
    for (int block = rule.mediaBlock; block >= 0; block = sheet.mediaBlocks[static_cast<size_t>(block)].parent)
        if (!MediaMatches(sheet.mediaBlocks[static_cast<size_t>(block)].query, mediaType)) return false;
    return true;
}

}  // namespace vx::html
