#pragma once
// The power schemes of the system. Two generations of the power-management
// interface of PowrProf.dll are used: the functions of Windows Vista and
// later, looked up by name in the library loaded for one operation, and the
// older index-based ones, linked at load time. Every operation tries the
// newer functions first and falls back to the older ones.
#include <windows.h>

#include <string>
#include <vector>

namespace vx {

// One scheme as the newer interface lists it.
struct POWER_SCHEME_INFO {
    GUID guid{};
    std::wstring name;
};

// One scheme as the older interface lists it.
struct PWR_SCHEME_INFO {
    UINT index = 0;
    std::wstring name;
    std::wstring description;  // empty when the system gives none
};

// PowrProf.dll loaded for one operation (list, detect, apply) and freed with
// this object, with the newer functions it offers (null where it has none).
class PowrProfModule {
public:
    PowrProfModule();
    ~PowrProfModule();
    PowrProfModule(const PowrProfModule&) = delete;
    PowrProfModule& operator=(const PowrProfModule&) = delete;

    using PowerEnumerateFn = DWORD(WINAPI*)(HKEY, const GUID*, const GUID*, int, ULONG, UCHAR*, DWORD*);
    using PowerReadFriendlyNameFn = DWORD(WINAPI*)(HKEY, const GUID*, const GUID*, const GUID*, UCHAR*, DWORD*);
    using PowerGetActiveSchemeFn = DWORD(WINAPI*)(HKEY, GUID**);
    using PowerSetActiveSchemeFn = DWORD(WINAPI*)(HKEY, const GUID*);

    PowerEnumerateFn powerEnumerate = nullptr;
    PowerReadFriendlyNameFn powerReadFriendlyName = nullptr;
    PowerGetActiveSchemeFn powerGetActiveScheme = nullptr;
    PowerSetActiveSchemeFn powerSetActiveScheme = nullptr;

private:
    HMODULE module_;
};

// The schemes of the newer interface in enumeration order (a scheme whose
// name cannot be read is left out); false without PowerEnumerate or
// PowerReadFriendlyName. No scheme at all is an empty list and true.
bool ListPowerSchemesNew(const PowrProfModule& module, std::vector<POWER_SCHEME_INFO>& schemes);
// The schemes of the older interface; false when they cannot be listed.
bool ListPowerSchemesOld(std::vector<PWR_SCHEME_INFO>& schemes);
// The scheme names of the newer interface when it lists, else of the older.
bool ListPowerSchemeNames(const PowrProfModule& module, std::vector<std::wstring>& names);

// The friendly name of the active scheme.
bool GetActiveSchemeNameNew(const PowrProfModule& module, std::wstring& name);
bool GetActiveSchemeNameOld(std::wstring& name);

// Activates the first scheme whose name equals the given one exactly; false
// when none does or the system refuses.
bool SetActiveSchemeNew(const PowrProfModule& module, const std::wstring& name);
bool SetActiveSchemeOld(const std::wstring& name);

}  // namespace vx
