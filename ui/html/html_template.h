#pragma once
// Filling a page's templates: an element cloned from a template, its
// placeholders replaced by escaped texts, put at the end of a container.
#include <string>
#include <vector>

#include "html/htmlayout.h"
#include "page_text.h"

namespace vx {

class CLanguageTable;

// Clones the template element, fills the placeholders of its HTML and puts
// the result at the end of the container; the new element, or null.
HELEMENT InsertFromTemplate(HELEMENT templateElement, HELEMENT container, const std::vector<Placeholder>& placeholders);

// "$KEY" and the key's language text, escaped for the page (empty when the key has no text).
Placeholder LanguagePlaceholder(const CLanguageTable& language, const wchar_t* key);

}  // namespace vx
