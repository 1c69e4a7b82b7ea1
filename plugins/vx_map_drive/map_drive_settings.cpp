#include "map_drive_settings.h"

#include <algorithm>
#include <memory>

#include "config_xml.h"
#include "stored_password.h"

namespace vx {
namespace {

// The random characters around a mapping's password, before and after it.
constexpr size_t kLeadingRandomUnits = 4;
constexpr size_t kTrailingRandomUnits = 2;

// The protected text of the password wrapped in random characters.
std::optional<std::wstring> ProtectMappingPassword(const std::wstring& password) {
    std::wstring trailing = MakeRandomText(kTrailingRandomUnits);
    std::wstring wrapped = MakeRandomText(kLeadingRandomUnits) + password + trailing;
    std::wstring protectedText;
    bool protectedOk = EncryptPassword(wrapped, protectedText);
    SecureZeroMemory(wrapped.data(), wrapped.size() * sizeof(wchar_t));
    if (!protectedOk) return std::nullopt;
    return protectedText;
}

std::wstring UnwrapMappingPassword(const std::wstring& protectedText) {
    std::wstring wrapped = PasswordOrEmpty(protectedText);
    if (wrapped.size() < kLeadingRandomUnits + kTrailingRandomUnits) return std::wstring();
    return wrapped.substr(kLeadingRandomUnits, wrapped.size() - kLeadingRandomUnits - kTrailingRandomUnits);
}

DRIVE_MAPPINGS ReadMapping(const xml::Node& element) {
    DRIVE_MAPPINGS mapping;
    const xml::Node* login = nullptr;
    const xml::Node* password = nullptr;
    bool hasUseLogin = false;
    for (size_t i = 0; i < element.NodeCount(); ++i) {
        const xml::Node& child = *element.NodeAt(i);
        if (!child.IsElement()) continue;
        const std::wstring& name = child.Name();
        if (xml::NamesEqual(name, L"letter")) mapping.letter = ElementValue(child);
        else if (xml::NamesEqual(name, L"path")) mapping.path = ElementValue(child);
        else if (xml::NamesEqual(name, L"letter_choose_mode")) ReadNumber(child, mapping.letter_choose_mode);
        else if (xml::NamesEqual(name, L"enabled")) ReadNumber(child, mapping.enabled);
        else if (xml::NamesEqual(name, L"mount")) ReadNumber(child, mapping.mount);
        else if (xml::NamesEqual(name, L"use_login")) {
            hasUseLogin = true;
            ReadNumber(child, mapping.use_login);
        } else if (xml::NamesEqual(name, L"login")) login = &child;
        else if (xml::NamesEqual(name, L"password")) password = &child;
    }
    if (hasUseLogin) {
        if (login) mapping.login = ElementValue(*login);
        if (password) {
            std::wstring text = ElementValue(*password);
            if (!text.empty()) mapping.password = UnwrapMappingPassword(text);
        }
    }
    return mapping;
}

}  // namespace

std::wstring WriteSettingsXml(int unmapCurrentDrives, const MappingList& mappings) {
    std::unique_ptr<xml::Node> root = xml::Node::NewElement(L"plugin");
    xml::Node* list = root->AddElement(L"mappings");
    AddNumberElement(*list, L"unmap_current_drives", unmapCurrentDrives);
    for (const DRIVE_MAPPINGS& mapping : mappings) {
        xml::Node* element = list->AddElement(L"mapping");
        AddTextElement(*element, L"letter", mapping.letter);
        AddTextElement(*element, L"path", mapping.path);
        AddNumberElement(*element, L"letter_choose_mode", mapping.letter_choose_mode);
        AddNumberElement(*element, L"enabled", mapping.enabled);
        AddNumberElement(*element, L"mount", mapping.mount);
        AddNumberElement(*element, L"use_login", mapping.use_login);
        AddTextElement(*element, L"login", mapping.login);
        if (std::optional<std::wstring> password = ProtectMappingPassword(mapping.password))
            AddTextElement(*element, L"password", std::move(*password));
    }
    return xml::ToXmlString(*root);
}

bool ReadSettingsXml(const wchar_t* xml, int& unmapCurrentDrives, MappingList& mappings) {
    mappings.clear();
    if (!xml) return false;
    xml::ParseResult parsed = xml::ParseText(xml);
    const xml::Node* top = ConfigTopElement(parsed);
    const xml::Node* list = top ? top->Child(L"mappings") : nullptr;
    if (!list) return false;
    for (size_t i = 0; i < list->NodeCount(); ++i) {
        const xml::Node& element = *list->NodeAt(i);
        if (!element.IsElement()) continue;
        if (xml::NamesEqual(element.Name(), L"unmap_current_drives")) ReadNumber(element, unmapCurrentDrives);
        else if (xml::NamesEqual(element.Name(), L"mapping")) mappings.push_back(ReadMapping(element));
    }
    return true;
}

std::vector<std::wstring> LettersInUse(DWORD logicalDrives, const MappingList& records) {
    std::vector<std::wstring> letters;
    for (int i = 0; i < 26; ++i)
        if (logicalDrives & (1u << i)) letters.push_back({static_cast<wchar_t>(L'A' + i), L':'});
    for (const DRIVE_MAPPINGS& record : records)
        if (!record.letter.empty()) letters.push_back(record.letter);
    return letters;
}

std::optional<std::wstring> FirstFreeLetter(int mode, const std::vector<std::wstring>& inUse) {
    for (int i = 0; i < 26; ++i) {
        wchar_t letter = mode == kFirstFreeFromA ? static_cast<wchar_t>(L'A' + i) : static_cast<wchar_t>(L'Z' - i);
        std::wstring candidate{letter, L':'};
        if (std::find(inUse.begin(), inUse.end(), candidate) == inUse.end()) return candidate;
    }
    return std::nullopt;
}

}  // namespace vx
