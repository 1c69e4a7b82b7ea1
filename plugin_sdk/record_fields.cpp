#include "record_fields.h"

#include <cstdint>
#include <cwchar>

namespace vx {

std::wstring DecimalText(long long number) { return std::to_wstring(number); }

namespace {

// The leading sign and digits; a number too large for a long long reads as
// its largest (or smallest) value, which no field's range holds.
long long LeadingNumber(const std::wstring& text) { return std::wcstoll(text.c_str(), nullptr, 10); }

}  // namespace

int32_t SignedNumberOfText(const std::wstring& text) {
    const long long number = LeadingNumber(text);
    return number >= INT32_MIN && number <= INT32_MAX ? static_cast<int32_t>(number) : 0;
}

uint32_t UnsignedNumberOfText(const std::wstring& text) {
    const long long number = LeadingNumber(text);
    return number >= 0 && number <= UINT32_MAX ? static_cast<uint32_t>(number) : 0;
}

const xml::Node* ConfigTopElement(const xml::ParseResult& parsed) {
    if (!parsed.root) return nullptr;
    if (parsed.root->IsElement()) return parsed.root.get();
    return parsed.root->ChildElementCount() == 1 ? parsed.root->ChildElement(0) : nullptr;
}

}  // namespace vx
