/*
 * Wraps the power-scheme calls of PowrProf in two paths. The newer, GUID-based functions are
 * looked up at run time by PowrProfModule. The older, index-based functions are called directly.
 * Listing, reading the active scheme and activating a scheme all work by friendly name, compared
 * exactly, letter case included. Each new-path function returns false when a function it needs is
 * missing, and the callers then try the old path.
 */
#include "power_system.h"

#include <powrprof.h>

#include "os/library_function.h"

namespace vx {
namespace {

// PowerEnumerate's access flag for the schemes themselves.
constexpr int kAccessScheme = 16;
// Bytes of the buffer a friendly name is read into.
constexpr DWORD kNameBufferBytes = 1024;

bool ReadFriendlyName(const PowrProfModule& module, const GUID& scheme, std::wstring& name) {
    // The buffer holds 512 wide characters plus one more that the call never reaches, so the name
    // stays terminated even when all 1024 bytes are filled. On failure, name is left unchanged.
    wchar_t buffer[kNameBufferBytes / sizeof(wchar_t) + 1] = {};
    DWORD size = kNameBufferBytes;
    if (module.powerReadFriendlyName(nullptr, &scheme, nullptr, nullptr, reinterpret_cast<UCHAR*>(buffer), &size) !=
        ERROR_SUCCESS)
        return false;
    name = buffer;
    return true;
}

// Called once for each scheme that EnumPwrSchemes reports; list is the vector passed as its
// LPARAM. A null name or description is stored as an empty string, and returning TRUE keeps the
// enumeration going.
BOOLEAN CALLBACK AddOldScheme(UINT index, DWORD, LPWSTR name, DWORD, LPWSTR description, PPOWER_POLICY,
                              LPARAM list) {
    reinterpret_cast<std::vector<PWR_SCHEME_INFO>*>(list)->push_back(
        {index, name ? name : L"", description ? description : L""});
    return TRUE;
}

}  // namespace

PowrProfModule::PowrProfModule() : module_(LoadLibraryW(L"PowrProf.dll")) {
    // The functions below check each of these pointers for null before they call it.
    powerEnumerate = win::FindFunction<PowerEnumerateFn>(module_, "PowerEnumerate");
    powerReadFriendlyName = win::FindFunction<PowerReadFriendlyNameFn>(module_, "PowerReadFriendlyName");
    powerGetActiveScheme = win::FindFunction<PowerGetActiveSchemeFn>(module_, "PowerGetActiveScheme");
    powerSetActiveScheme = win::FindFunction<PowerSetActiveSchemeFn>(module_, "PowerSetActiveScheme");
}

PowrProfModule::~PowrProfModule() {
    if (module_) FreeLibrary(module_);
}

// Succeeds whenever both functions exist, even when no scheme is listed, so the old path is not
// tried then. A scheme whose name cannot be read is skipped.
bool ListPowerSchemesNew(const PowrProfModule& module, std::vector<POWER_SCHEME_INFO>& schemes) {
    schemes.clear();
    if (!module.powerEnumerate || !module.powerReadFriendlyName) return false;
    GUID guid{};
    DWORD size = sizeof(guid);
    for (ULONG index = 0;
         module.powerEnumerate(nullptr, nullptr, nullptr, kAccessScheme, index, reinterpret_cast<UCHAR*>(&guid),
                               &size) == ERROR_SUCCESS;
         ++index, size = sizeof(guid)) {
        POWER_SCHEME_INFO scheme{guid, {}};
        if (ReadFriendlyName(module, guid, scheme.name)) schemes.push_back(std::move(scheme));
    }
    return true;
}

bool ListPowerSchemesOld(std::vector<PWR_SCHEME_INFO>& schemes) {
    schemes.clear();
    return EnumPwrSchemes(AddOldScheme, reinterpret_cast<LPARAM>(&schemes)) != FALSE;
}

bool ListPowerSchemeNames(const PowrProfModule& module, std::vector<std::wstring>& names) {
    names.clear();
    std::vector<POWER_SCHEME_INFO> schemes;
    if (ListPowerSchemesNew(module, schemes)) {
        for (const POWER_SCHEME_INFO& scheme : schemes) names.push_back(scheme.name);
        return true;
    }
    std::vector<PWR_SCHEME_INFO> oldSchemes;
    if (!ListPowerSchemesOld(oldSchemes)) return false;
    for (const PWR_SCHEME_INFO& scheme : oldSchemes) names.push_back(scheme.name);
    return true;
}

bool GetActiveSchemeNameNew(const PowrProfModule& module, std::wstring& name) {
    if (!module.powerGetActiveScheme || !module.powerReadFriendlyName) return false;
    GUID* active = nullptr;
    // The system allocates the GUID, and it is freed with LocalFree whether or not the name can be
    // read.
    if (module.powerGetActiveScheme(nullptr, &active) != ERROR_SUCCESS || !active) return false;
    bool read = ReadFriendlyName(module, *active, name);
    LocalFree(active);
    return read;
}

bool GetActiveSchemeNameOld(std::wstring& name) {
    UINT active = 0;
    if (!GetActivePwrScheme(&active)) return false;
    std::vector<PWR_SCHEME_INFO> schemes;
    // A failed listing leaves the vector empty, so the search finds nothing and returns false.
    ListPowerSchemesOld(schemes);
    for (const PWR_SCHEME_INFO& scheme : schemes) {
        if (scheme.index == active) {
            name = scheme.name;
            return true;
        }
    }
    return false;
}

bool SetActiveSchemeNew(const PowrProfModule& module, const std::wstring& name) {
    if (!module.powerSetActiveScheme) return false;
    std::vector<POWER_SCHEME_INFO> schemes;
    if (!ListPowerSchemesNew(module, schemes)) return false;
    for (const POWER_SCHEME_INFO& scheme : schemes) {
        // Only the first scheme with an exactly matching name is activated. When no name matches,
        // false lets the caller fall back to the old path.
        if (scheme.name == name) return module.powerSetActiveScheme(nullptr, &scheme.guid) == ERROR_SUCCESS;
    }
    return false;
}

bool SetActiveSchemeOld(const std::wstring& name) {
    std::vector<PWR_SCHEME_INFO> schemes;
    ListPowerSchemesOld(schemes);
    for (const PWR_SCHEME_INFO& scheme : schemes) {
        if (scheme.name == name) return SetActivePwrScheme(scheme.index, nullptr, nullptr) != FALSE;
    }
    return false;
}

}  // namespace vx
