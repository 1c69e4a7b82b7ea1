/*
 * Builds the expected configuration XML for the registry plug-in's tests and manages a scratch
 * registry key for each process. RegistryItemXml writes one item, with the texts in CDATA and the
 * numbers in decimal. RegistryConfigXml wraps the items in plugin/registry as the plug-in writes
 * them, and RegistryProfileXml adds the pid and enabled tags a profile carries. TestRegistryKey
 * clears its sub-tree both when it is built and when it is destroyed. Read asks once for the size
 * and then for the data.
 */
#include "registry_config_text.h"

#include "os/reg_key.h"

namespace vx::testing {

namespace {

// A text holding "]]>" goes into two neighbouring sections.
std::wstring CData(const std::wstring& text) {
    std::wstring xml = L"<![CDATA[";
    for (wchar_t c : text) {
        xml += c;
        // Example: for "a]]>" the output has reached "<![CDATA[a]]>"; the insertion before the
        // last ">" gives "<![CDATA[a]]]]><![CDATA[>". No section then holds "]]>", and the joined
        // text is unchanged.
        if (c == L'>' && xml.size() >= 3 && xml.compare(xml.size() - 3, 3, L"]]>") == 0)
            xml.insert(xml.size() - 1, L"]]><![CDATA[");
    }
    return xml + L"]]>";
}

}  // namespace

std::wstring RegistryItemXml(const RegistryTestEntry& entry) {
    return L"\t\t<item>\n"
           L"\t\t\t<path>" + CData(entry.path) + L"</path>\n"
           L"\t\t\t<param>" + CData(entry.param) + L"</param>\n"
           L"\t\t\t<value>" + CData(entry.value) + L"</value>\n"
           L"\t\t\t<action>" + std::to_wstring(entry.action) + L"</action>\n"
           L"\t\t\t<type>" + std::to_wstring(entry.type) + L"</type>\n"
           L"\t\t\t<enabled>" + std::to_wstring(entry.enabled) + L"</enabled>\n"
           L"\t\t</item>\n";
}

std::wstring RegistryConfigXml(const std::vector<RegistryTestEntry>& entries) {
    std::wstring xml = L"<plugin>\n\t<registry>\n";
    for (const RegistryTestEntry& entry : entries) xml += RegistryItemXml(entry);
    return xml + L"\t</registry>\n</plugin>\n";
}

std::wstring RegistryProfileXml(const std::vector<RegistryTestEntry>& entries) {
    // The config test expects these profile-only tags to be gone once the plug-in has read the
    // profile.
    std::wstring xml = L"<plugin>\n\t<pid>{A8FFB84C-DAEE-493e-BB64-E0F0FABF67E4}</pid>\n\t<enabled>1</enabled>\n";
    xml += L"\t<registry>\n";
    for (const RegistryTestEntry& entry : entries) xml += RegistryItemXml(entry);
    xml += L"\t</registry>\n</plugin>\n";
    return xml;
}

// The process id keeps test processes that run at the same time apart; the first delete removes
// whatever an earlier process with the same id left behind.
TestRegistryKey::TestRegistryKey() : subKey_(L"Software\\VeltrixTests\\" + std::to_wstring(GetCurrentProcessId())) {
    ::RegDeleteTreeW(HKEY_CURRENT_USER, subKey_.c_str());
}

TestRegistryKey::~TestRegistryKey() { ::RegDeleteTreeW(HKEY_CURRENT_USER, subKey_.c_str()); }

std::wstring TestRegistryKey::SubKey(const std::wstring& below) const {
    // An empty `below` names the root key itself, with no trailing backslash.
    return below.empty() ? subKey_ : subKey_ + L"\\" + below;
}

std::wstring TestRegistryKey::Path(const std::wstring& below) const { return L"HKEY_CURRENT_USER\\" + SubKey(below); }

bool TestRegistryKey::KeyExists(const std::wstring& below) const {
    win::RegKey key;
    return key.Open(HKEY_CURRENT_USER, SubKey(below)) == ERROR_SUCCESS;
}

std::optional<RegistryValue> TestRegistryKey::Read(const std::wstring& name, const std::wstring& below) const {
    win::RegKey key;
    if (key.Open(HKEY_CURRENT_USER, SubKey(below)) != ERROR_SUCCESS) return std::nullopt;
    RegistryValue value;
    // This first query passes no buffer, so it only reports the byte count the data needs.
    DWORD size = 0;
    if (::RegQueryValueExW(key.Get(), name.c_str(), nullptr, &value.type, nullptr, &size) != ERROR_SUCCESS)
        return std::nullopt;
    value.bytes.resize(size);
    if (::RegQueryValueExW(key.Get(), name.c_str(), nullptr, &value.type, value.bytes.data(), &size) != ERROR_SUCCESS)
        return std::nullopt;
    // Trims the buffer to the byte count the second query reports.
    value.bytes.resize(size);
    return value;
}

std::vector<BYTE> UnitBytes(const std::wstring& text) {
    std::vector<BYTE> bytes;
    for (wchar_t unit : text) {
        // Low byte first: L"A" becomes 0x41, 0x00.
        bytes.push_back(static_cast<BYTE>(unit));
        bytes.push_back(static_cast<BYTE>(unit >> 8));
    }
    return bytes;
}

}  // namespace vx::testing
