/*
 * Turns a page template into live content and builds language placeholders. InsertFromTemplate
 * reads a clone's outer HTML, inserts the clone at the container's end, then replaces it in place
 * with the filled HTML.
 */
#include "html_template.h"

#include "language_table.h"
#include "text/text_encoding.h"

namespace vx {

HELEMENT InsertFromTemplate(HELEMENT templateElement, HELEMENT container, const std::vector<Placeholder>& placeholders) {
    HELEMENT clone = HTMLayoutCloneElement(templateElement);
    if (!clone) return nullptr;
    std::string html;
    HELEMENT inserted = nullptr;
    const unsigned index = HTMLayoutGetChildrenCount(container);
    // Every step must succeed; the element found at the old child count is the one the filled HTML
    // produced, otherwise the result stays null.
    if (HTMLayoutGetElementHtml(clone, HtmlPart::Outer, html) && HTMLayoutInsertElement(clone, container, index) &&
        HTMLayoutSetElementHtml(clone, HtmlPart::Outer, FillPlaceholders(html, placeholders)))
        inserted = HTMLayoutGetNthChild(container, index);
    HTMLayout_UnuseElement(clone);
    return inserted;
}

Placeholder LanguagePlaceholder(const CLanguageTable& language, const wchar_t* key) {
    return {"$" + WideToUtf8(key), EscapeHtml(std::string_view(language.TranslateHtml(key)))};
}

}  // namespace vx
