#include "record_fields.h"

#include <cwchar>

namespace vx {

std::wstring DecimalText(long long number) { return std::to_wstring(number); }

long long NumberOfText(const std::wstring& text) { return std::wcstoll(text.c_str(), nullptr, 10); }

const xml::Node* ConfigTopElement(const xml::ParseResult& parsed) {
    if (!parsed.root) return nullptr;
    if (parsed.root->IsElement()) return parsed.root.get();
    return parsed.root->ChildElementCount() == 1 ? parsed.root->ChildElement(0) : nullptr;
}

}  // namespace vx
