/*
 * Reads and writes the map drive settings XML and picks drive letters. WriteSettingsXml puts the
 * unmap flag and one mapping element per record under plugin/mappings, through a field table that
 * stores each password protected and wrapped in random characters, and ReadSettingsXml reverses
 * this. LettersInUse and FirstFreeLetter together give an automatic letter: the first one,
 * counting in the chosen direction, that is found neither among the system's drives nor among the
 * records.
 */
#include "map_drive_settings.h"

#include <algorithm>
#include <memory>

#include "plugin_sdk/record_fields.h"
#include "stored_password.h"

namespace vx {
namespace {

// The random characters around a mapping's password, before and after it.
constexpr size_t kLeadingRandomUnits = 4;
constexpr size_t kTrailingRandomUnits = 2;

// The protected text of the password wrapped in random characters; none when
// either cannot be made.
std::optional<std::wstring> ProtectMappingPassword(const std::wstring& password) {
    // Both random parts are made before wrapping, and when either fails nothing is written for the
    // password.
    std::optional<std::wstring> trailing = MakeRandomText(kTrailingRandomUnits);
    std::optional<std::wstring> leading = MakeRandomText(kLeadingRandomUnits);
    if (!trailing || !leading) return std::nullopt;
    std::wstring wrapped = *leading + password + *trailing;
    std::wstring protectedText;
    bool protectedOk = EncryptPassword(wrapped, protectedText);
    // The plain wrapped password is wiped as soon as protection has been tried, whether or not it
    // worked.
    SecureZeroMemory(wrapped.data(), wrapped.size() * sizeof(wchar_t));
    if (!protectedOk) return std::nullopt;
    return protectedText;
}

std::wstring UnwrapMappingPassword(const std::wstring& protectedText) {
    std::wstring wrapped = PasswordOrEmpty(protectedText);
    // A text shorter than the 4 + 2 random units holds no password and gives an empty one;
    // otherwise, a 10-unit text gives units 4 to 7 as the password.
    if (wrapped.size() < kLeadingRandomUnits + kTrailingRandomUnits) return std::wstring();
    return wrapped.substr(kLeadingRandomUnits, wrapped.size() - kLeadingRandomUnits - kTrailingRandomUnits);
}

// The password, protected, as its element's text; no element when it cannot be protected.
RecordField<DRIVE_MAPPINGS> PasswordField() {
    return {L"password",
            [](DRIVE_MAPPINGS& mapping, const std::wstring& value, bool, MissingNumbers) {
                // An empty element leaves the mapping's password as it was.
                if (!value.empty()) mapping.password = UnwrapMappingPassword(value);
            },
            [](xml::Node& parent, const DRIVE_MAPPINGS& mapping) {
                // When protection fails the element is left out, so the written mapping carries no
                // password.
                if (std::optional<std::wstring> password = ProtectMappingPassword(mapping.password))
                    parent.AddElement(L"password")->AddText(std::move(*password));
            }};
}

// Write and Read both use this one table, so a field added here is written and read alike.
const RecordFields<DRIVE_MAPPINGS> kMappingFields{{
    TextField(L"letter", &DRIVE_MAPPINGS::letter),
    TextField(L"path", &DRIVE_MAPPINGS::path),
    NumberField(L"letter_choose_mode", &DRIVE_MAPPINGS::letter_choose_mode),
    NumberField(L"enabled", &DRIVE_MAPPINGS::enabled),
    NumberField(L"mount", &DRIVE_MAPPINGS::mount),
    NumberField(L"use_login", &DRIVE_MAPPINGS::use_login),
    TextField(L"login", &DRIVE_MAPPINGS::login),
    PasswordField(),
}};

}  // namespace

std::wstring WriteSettingsXml(int unmapCurrentDrives, const MappingList& mappings) {
    std::unique_ptr<xml::Node> root = xml::Node::NewElement(L"plugin");
    xml::Node* list = root->AddElement(L"mappings");
    // The flag is written even when it is 0.
    list->AddElement(L"unmap_current_drives")->AddText(DecimalText(unmapCurrentDrives));
    for (const DRIVE_MAPPINGS& mapping : mappings) kMappingFields.Write(*list, L"mapping", mapping);
    return xml::ToXmlString(*root);
}

bool ReadSettingsXml(const wchar_t* xml, int& unmapCurrentDrives, MappingList& mappings) {
    // The list is cleared first, so every failed read leaves it empty.
    mappings.clear();
    if (!xml) return false;
    xml::ParseResult parsed = xml::ParseText(xml);
    const xml::Node* top = ConfigTopElement(parsed);
    const xml::Node* list = top ? top->Child(L"mappings") : nullptr;
    if (!list) return false;
    // A missing or valueless flag leaves unmapCurrentDrives as the caller had it.
    if (const xml::Node* flag = list->Child(L"unmap_current_drives"); flag && HoldsValue(*flag))
        unmapCurrentDrives = SignedNumberOfText(ElementValue(*flag));
    for (const xml::Node& element : list->Elements(L"mapping")) {
        DRIVE_MAPPINGS mapping = kMappingFields.Read(element);
        // The account is a mapping's only with its use_login.
        if (!element.Child(L"use_login")) {
            mapping.login.clear();
            mapping.password.clear();
        }
        mappings.push_back(std::move(mapping));
    }
    return true;
}

// Bit i of logicalDrives stands for letter A plus i, so 0x5 gives A: and C:; record letters are
// added as they are, so the list may hold duplicates.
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
        // Any mode other than kFirstFreeFromA counts down from Z.
        wchar_t letter = mode == kFirstFreeFromA ? static_cast<wchar_t>(L'A' + i) : static_cast<wchar_t>(L'Z' - i);
        std::wstring candidate{letter, L':'};
        if (std::find(inUse.begin(), inUse.end(), candidate) == inUse.end()) return candidate;
    }
    // None when all 26 letters are in use.
    return std::nullopt;
}

}  // namespace vx
