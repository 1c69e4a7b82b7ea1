#include "config_xml.h"

#include <cstdint>
#include <cwchar>

namespace vx {

void AddTextElement(xml::Node& parent, const wchar_t* name, std::wstring text) {
    xml::Node* element = parent.AddElement(name);
    if (!text.empty()) element->AddText(std::move(text));
}

int ChildNumber(const xml::Node& parent, const wchar_t* name) {
    return static_cast<int>(std::wcstol(ChildValue(parent, name).c_str(), nullptr, 10));
}

void ReadNumber(const xml::Node& element, int& value) {
    std::wstring text = ElementValue(element);
    if (!text.empty()) value = static_cast<int>(std::wcstol(text.c_str(), nullptr, 10));
}

void ReadUnsignedNumber(const xml::Node& element, int& value) {
    std::wstring text = ElementValue(element);
    if (!text.empty()) value = static_cast<int>(static_cast<uint32_t>(std::wcstoul(text.c_str(), nullptr, 10)));
}

const xml::Node* TopElement(const xml::ParseResult& parsed) {
    if (!parsed.root) return nullptr;
    if (parsed.root->IsElement()) return parsed.root.get();
    return parsed.root->ChildElementCount() == 1 ? parsed.root->ChildElement(0) : nullptr;
}

}  // namespace vx
