/*
 * Turns an entry's path into an open registry key. The text before the first backslash picks one
 * of four roots by case-insensitive name, and the rest is the sub-key. Opening for write is tried
 * first; only the set-values use then falls back to creating the key.
 */
#include "registry_system.h"

#include <cwchar>
#include <string>

namespace vx {

HKEY RootKeyFromName(std::wstring_view name) {
    static const struct {
        const wchar_t* name;
        HKEY key;
    } kRoots[] = {
        {L"HKEY_LOCAL_MACHINE", HKEY_LOCAL_MACHINE},
        {L"HKEY_CURRENT_USER", HKEY_CURRENT_USER},
        {L"HKEY_USERS", HKEY_USERS},
        {L"HKEY_CLASSES_ROOT", HKEY_CLASSES_ROOT},
    };
    // Copied because _wcsicmp needs a null-terminated string, which a string_view need not be.
    const std::wstring text(name);
    for (const auto& root : kRoots)
        if (_wcsicmp(text.c_str(), root.name) == 0) return root.key;
    return nullptr;
}

LSTATUS OpenRegistryKey(std::wstring_view path, RegistryKeyUse use, win::RegKey& key) {
    size_t separator = path.find(L'\\');
    // A bare root such as HKEY_CURRENT_USER has no separator and is refused.
    if (separator == std::wstring_view::npos) return ERROR_BAD_PATHNAME;
    HKEY root = RootKeyFromName(path.substr(0, separator));
    if (!root) return ERROR_BAD_PATHNAME;
    const std::wstring subKey(path.substr(separator + 1));
    LSTATUS opened = key.Open(root, subKey, KEY_WRITE);
    // For a delete, a missing key's error is returned as it is, so the key is never created.
    if (opened == ERROR_SUCCESS || use == RegistryKeyUse::DeleteValues) return opened;
    return key.Create(root, subKey, KEY_READ | KEY_SET_VALUE | KEY_CREATE_SUB_KEY);
}

}  // namespace vx
