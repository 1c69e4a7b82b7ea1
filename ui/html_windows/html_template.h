#pragma once
// Filling a page's templates: an element cloned from a template, its
// placeholders replaced by escaped texts, put at the end of a container.
#include <string>
#include <vector>

#include "html/htmlayout.h"
#include "page_text.h"

namespace vx {

class CLanguageTable;

// A template read once and filled many times: its HTML, and an empty copy
// of its element that stands in its place until the filled HTML replaces it.
class PageTemplate {
public:
    PageTemplate() = default;
    explicit PageTemplate(HELEMENT templateElement);
    ~PageTemplate();
    PageTemplate(const PageTemplate&) = delete;
    PageTemplate& operator=(const PageTemplate&) = delete;

    bool IsFrom(HELEMENT templateElement) const { return templateElement == source_; }
    // Puts the template's HTML with its placeholders filled at the end of
    // the container; the new element, or null.
    HELEMENT InsertInto(HELEMENT container, const std::vector<Placeholder>& placeholders) const;

private:
    HELEMENT source_ = nullptr;
    HELEMENT shell_ = nullptr;
    std::string html_;
};

// "$KEY" and the key's language text, escaped for the page (empty when the key has no text).
Placeholder LanguagePlaceholder(const CLanguageTable& language, const wchar_t* key);

}  // namespace vx
