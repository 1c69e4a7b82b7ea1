/*
 * Writes text and number elements into configuration XML and reads numbers back from it, keeping
 * each number in 32 bits.
 */
#include "config_xml.h"

#include <cstdint>

namespace vx {

void AddTextElement(xml::Node& parent, const wchar_t* name, std::wstring text) {
    xml::Node* element = parent.AddElement(name);
    if (!text.empty()) element->AddText(std::move(text));
}

void AddNumberElement(xml::Node& parent, const wchar_t* name, long long number) {
    AddTextElement(parent, name, DecimalText(number));
}

int ChildNumber(const xml::Node& parent, const wchar_t* name) {
    // Casting through uint32_t first keeps only the low 32 bits, so 4294967295 comes back as -1.
    return static_cast<int>(static_cast<uint32_t>(NumberOfText(ChildValue(parent, name))));
}

void ReadNumber(const xml::Node& element, int& value) {
    std::wstring text = ElementValue(element);
    if (!text.empty()) value = static_cast<int>(static_cast<uint32_t>(NumberOfText(text)));
}

}  // namespace vx
