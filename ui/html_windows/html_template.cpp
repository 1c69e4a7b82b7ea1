/*
 * A PageTemplate keeps its element's outer HTML and an emptied clone of it. InsertInto puts a copy
 * of that shell into the container, replaces it with the filled HTML and returns the new element.
 */
#include "html_template.h"

#include "engine/language_table.h"
#include "text/text_encoding.h"

namespace vx {

PageTemplate::PageTemplate(HELEMENT templateElement) : source_(templateElement) {
    if (!source_) return;
    // Kept in use for the template's lifetime and released in the destructor together with the
    // shell.
    HTMLayout_UseElement(source_);
    HTMLayoutGetElementHtml(source_, HTMLPart::Outer, html_);
    shell_ = HTMLayoutCloneElement(source_);
    HTMLayoutSetElementHtml(shell_, HTMLPart::Inner, "");
}

PageTemplate::~PageTemplate() {
    if (shell_) HTMLayout_UnuseElement(shell_);
    if (source_) HTMLayout_UnuseElement(source_);
}

HELEMENT PageTemplate::InsertInto(HELEMENT container, const std::vector<Placeholder>& placeholders) const {
    HELEMENT clone = HTMLayoutCloneElement(shell_);
    if (!clone) return nullptr;
    HELEMENT inserted = nullptr;
    const unsigned index = HTMLayoutGetChildrenCount(container);
    if (HTMLayoutInsertElement(clone, container, index) &&
        HTMLayoutSetElementHtml(clone, HTMLPart::Outer, FillPlaceholders(html_, placeholders)))
        inserted = HTMLayoutGetNthChild(container, index);
    HTMLayout_UnuseElement(clone);
    return inserted;
}

Placeholder LanguagePlaceholder(const CLanguageTable& language, const wchar_t* key) {
    std::string placeholder("$");
    placeholder += WideToUtf8(key);
    return {placeholder, EscapeHtml(std::string_view(language.TranslateHtml(key)))};
}

}  // namespace vx
