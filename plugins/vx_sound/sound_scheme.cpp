/*
 * Reads and switches the current user's sound schemes in the registry. ListSoundSchemes walks the
 * subkeys of Names and resolves each display name through LookUpMuiCache, then LoadMuiString, then
 * the raw text. ApplySoundScheme writes the scheme key as the default of Schemes, then
 * ApplySoundSchemeEvents walks the Apps tree and copies each event's sound in that scheme into its
 * .Current key.
 */
#include "sound_scheme.h"

#include <cwchar>

#include "os/reg_key.h"

using vx::win::RegKey;

namespace vx {
namespace {

constexpr wchar_t kSchemesKey[] = L"AppEvents\\Schemes";
constexpr wchar_t kNamesKey[] = L"AppEvents\\Schemes\\Names";
constexpr wchar_t kAppsKey[] = L"AppEvents\\Schemes\\Apps";
constexpr wchar_t kCurrentSound[] = L".Current";
constexpr wchar_t kVistaMuiCacheKey[] = L"Software\\Classes\\Local Settings\\Software\\Microsoft\\Windows\\Shell\\MuiCache";
constexpr wchar_t kMuiCacheKey[] = L"Software\\Classes\\Local Settings\\MuiCache";
// The OS code whose cache lookup reads a single key.
constexpr unsigned kWindowsVista = 8;
// Longest registry name and value read, and longest resource string, in characters.
constexpr DWORD kMaxText = 8192;

// The names of the key's subkeys in index order.
std::vector<std::wstring> SubkeyNames(HKEY key) {
    std::vector<std::wstring> names;
    std::wstring name(kMaxText, L'\0');
    for (DWORD index = 0;; ++index) {
        // Reset on each pass because the call overwrites it with the name's length; an index that
        // fails with any other status is skipped.
        DWORD length = kMaxText;
        LSTATUS status = RegEnumKeyExW(key, index, name.data(), &length, nullptr, nullptr, nullptr, nullptr);
        if (status == ERROR_NO_MORE_ITEMS) break;
        if (status == ERROR_SUCCESS) names.emplace_back(name.c_str(), length);
    }
    return names;
}

bool ReadDefault(HKEY parent, const std::wstring& path, std::wstring& value) {
    RegKey key;
    return key.Open(parent, path) == ERROR_SUCCESS && key.QueryString(L"", value) == ERROR_SUCCESS;
}

}  // namespace

bool IsNoSoundsScheme(const std::wstring& key) { return lstrcmpiW(key.c_str(), L".none") == 0; }

int ListSoundSchemes(SoundSchemeList& schemes, unsigned osVersionCode) {
    schemes.clear();
    RegKey names;
    if (names.Open(HKEY_CURRENT_USER, kNamesKey) != ERROR_SUCCESS) return 0;
    // The cache is asked until it fails once: then it has nothing for the rest either.
    bool cacheAnswers = true;
    for (const std::wstring& key : SubkeyNames(names.Get())) {
        std::wstring raw;
        if (!ReadDefault(names.Get(), key, raw)) continue;
        SOUND_SCHEME scheme{key, {}};
        // After the first miss, later schemes skip the cache. Plain text has no comma, so
        // LoadMuiString fails and the raw text stays.
        if (cacheAnswers && !LookUpMuiCache(raw, scheme.display_name, osVersionCode)) cacheAnswers = false;
        if (scheme.display_name.empty() && !LoadMuiString(raw, scheme.display_name)) scheme.display_name = raw;
        // The no-sounds scheme heads the list wherever the registry lists it.
        if (IsNoSoundsScheme(key))
            schemes.insert(schemes.begin(), std::move(scheme));
        else
            schemes.push_back(std::move(scheme));
    }
    // 1 even when the list stays empty.
    return 1;
}

bool LookUpMuiCache(const std::wstring& raw, std::wstring& text, unsigned osVersionCode) {
    if (osVersionCode == kWindowsVista) {
        RegKey cache;
        return cache.Open(HKEY_CURRENT_USER, kVistaMuiCacheKey) == ERROR_SUCCESS &&
               cache.QueryString(raw, text) == ERROR_SUCCESS;
    }
    RegKey cache;
    if (cache.Open(HKEY_CURRENT_USER, kMuiCacheKey) != ERROR_SUCCESS) return false;
    for (const std::wstring& outer : SubkeyNames(cache.Get())) {
        RegKey outerKey;
        if (outerKey.Open(cache.Get(), outer) != ERROR_SUCCESS) continue;
        for (const std::wstring& inner : SubkeyNames(outerKey.Get())) {
            RegKey innerKey;
            if (innerKey.Open(outerKey.Get(), inner) == ERROR_SUCCESS && innerKey.QueryString(raw, text) == ERROR_SUCCESS)
                return true;
        }
    }
    return false;
}

bool LoadMuiString(const std::wstring& raw, std::wstring& text) {
    const size_t comma = raw.find(L',');
    if (comma == std::wstring::npos) return false;
    // For "@mmres.dll,-800" wcstol reads -800 and id becomes 800; a missing or positive number
    // gives 0 or less and fails.
    const long id = -std::wcstol(raw.c_str() + comma + 1, nullptr, 10);
    if (id <= 0 || id > 0xFFFF) return false;
    // The module name lies between the leading @ signs and the comma: "mmres.dll" in that example.
    const std::wstring named = raw.substr(raw.find_first_not_of(L'@'), comma - raw.find_first_not_of(L'@'));
    wchar_t path[MAX_PATH * 4] = {};
    if (ExpandEnvironmentStringsW(named.c_str(), path, MAX_PATH * 4) == 0) return false;
    HMODULE module = LoadLibraryExW(path, nullptr, LOAD_LIBRARY_AS_DATAFILE | LOAD_LIBRARY_AS_IMAGE_RESOURCE);
    if (!module) return false;
    std::wstring buffer(kMaxText, L'\0');
    int length = LoadStringW(module, static_cast<UINT>(id), buffer.data(), static_cast<int>(kMaxText));
    FreeLibrary(module);
    if (length <= 0) return false;
    text.assign(buffer.c_str(), length);
    return true;
}

bool GetCurrentSchemeKey(std::wstring& key) {
    return ReadDefault(HKEY_CURRENT_USER, kSchemesKey, key) && !key.empty();
}

bool IsSoundSchemeInstalled(const std::wstring& key) {
    // A backslash would reach a deeper path under Names, so it is refused, as is the empty key.
    if (key.empty() || key.find(L'\\') != std::wstring::npos) return false;
    RegKey scheme;
    return scheme.Open(HKEY_CURRENT_USER, std::wstring(kNamesKey) + L"\\" + key) == ERROR_SUCCESS;
}

int ApplySoundScheme(const std::wstring& key) {
    int written = 0;
    {
        RegKey schemes;
        // A failed open returns 0 before any event is touched.
        if (schemes.Open(HKEY_CURRENT_USER, kSchemesKey, KEY_SET_VALUE) != ERROR_SUCCESS) return 0;
        written = schemes.SetString(L"", key) == ERROR_SUCCESS ? 1 : 0;
    }
    ApplySoundSchemeEvents(HKEY_CURRENT_USER, kAppsKey, key);
    return written;
}

int ApplySoundSchemeEvents(HKEY parent, const std::wstring& path, const std::wstring& key) {
    RegKey node;
    if (node.Open(parent, path) != ERROR_SUCCESS) return 0;
    RegKey current;
    if (current.Open(node.Get(), kCurrentSound, KEY_SET_VALUE) == ERROR_SUCCESS) {
        std::wstring sound;
        // The no-sounds scheme writes an empty REG_SZ. Other schemes copy the event's subkey of
        // that name as REG_EXPAND_SZ, or as REG_SZ when it is empty, and an event without that
        // subkey keeps its .Current.
        if (IsNoSoundsScheme(key) || ReadDefault(node.Get(), key, sound))
            current.SetString(L"", sound, sound.empty() ? REG_SZ : REG_EXPAND_SZ);
        return 1;
    }
    // A node without a writable .Current holds events or further levels, so each child is walked;
    // an event node is not descended into.
    for (const std::wstring& child : SubkeyNames(node.Get())) ApplySoundSchemeEvents(node.Get(), child, key);
    return 1;
}

}  // namespace vx
