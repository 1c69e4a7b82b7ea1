// A stand-in for the system's PowrProf.dll in the power plug-in's tests:
// schemes the test sets up, the functions of both generations of the
// interface answering from them, and a count of the calls to the older ones.
// Built without VX_FAKE_POWER_NEW_FUNCTIONS it offers only the older
// functions, as Windows XP does. The test places it beside its program and
// has Wine prefer it to the built-in library.
#include <windows.h>
#include <powrprof.h>

#include <string>
#include <vector>

namespace {

std::vector<std::wstring> schemes;
UINT active = 0;
LONG olderCalls = 0;

GUID SchemeGuid(size_t index) {
    return GUID{static_cast<unsigned long>(0x5C4E0000 + index), 0x1D2A, 0x4B3C, {0x9A, 0, 0, 0, 0, 0, 0, 0x42}};
}

int SchemeOf(const GUID* guid) {
    for (size_t i = 0; guid && i < schemes.size(); ++i) {
        GUID known = SchemeGuid(i);
        if (IsEqualGUID(known, *guid)) return static_cast<int>(i);
    }
    return -1;
}

}  // namespace

extern "C" {

// The schemes, one name per line, in enumeration order, and the index of
// the active one; the call count starts again.
__declspec(dllexport) void WINAPI FakePowerSetUp(const wchar_t* names, UINT activeIndex) {
    schemes.clear();
    std::wstring all = names;
    for (size_t start = 0; start < all.size();) {
        size_t end = all.find(L'\n', start);
        if (end == std::wstring::npos) end = all.size();
        schemes.push_back(all.substr(start, end - start));
        start = end + 1;
    }
    active = activeIndex;
    olderCalls = 0;
}

__declspec(dllexport) UINT WINAPI FakePowerActiveIndex() { return active; }
__declspec(dllexport) LONG WINAPI FakePowerOlderCalls() { return olderCalls; }

#ifdef VX_FAKE_POWER_NEW_FUNCTIONS
__declspec(dllexport) DWORD WINAPI PowerEnumerate(HKEY, const GUID*, const GUID*, POWER_DATA_ACCESSOR, ULONG index,
                                                  UCHAR* buffer, DWORD* size) {
    if (index >= schemes.size()) return ERROR_NO_MORE_ITEMS;
    if (!buffer || *size < sizeof(GUID)) {
        *size = sizeof(GUID);
        return ERROR_MORE_DATA;
    }
    GUID guid = SchemeGuid(index);
    CopyMemory(buffer, &guid, sizeof(guid));
    return ERROR_SUCCESS;
}

__declspec(dllexport) DWORD WINAPI PowerReadFriendlyName(HKEY, const GUID* scheme, const GUID*, const GUID*,
                                                         UCHAR* buffer, DWORD* size) {
    int index = SchemeOf(scheme);
    if (index < 0) return ERROR_FILE_NOT_FOUND;
    const std::wstring& name = schemes[index];
    DWORD needed = static_cast<DWORD>((name.size() + 1) * sizeof(wchar_t));
    if (!buffer || *size < needed) {
        *size = needed;
        return ERROR_MORE_DATA;
    }
    CopyMemory(buffer, name.c_str(), needed);
    *size = needed;
    return ERROR_SUCCESS;
}

__declspec(dllexport) DWORD WINAPI PowerGetActiveScheme(HKEY, GUID** scheme) {
    if (active >= schemes.size()) return ERROR_FILE_NOT_FOUND;
    *scheme = static_cast<GUID*>(LocalAlloc(LMEM_FIXED, sizeof(GUID)));
    **scheme = SchemeGuid(active);
    return ERROR_SUCCESS;
}

__declspec(dllexport) DWORD WINAPI PowerSetActiveScheme(HKEY, const GUID* scheme) {
    int index = SchemeOf(scheme);
    if (index < 0) return ERROR_INVALID_PARAMETER;
    active = static_cast<UINT>(index);
    return ERROR_SUCCESS;
}
#endif

__declspec(dllexport) BOOLEAN WINAPI EnumPwrSchemes(PWRSCHEMESENUMPROC callback, LPARAM parameter) {
    ++olderCalls;
    POWER_POLICY policy{};
    std::wstring description;
    for (size_t i = 0; i < schemes.size(); ++i) {
        std::wstring name = schemes[i];
        DWORD nameBytes = static_cast<DWORD>((name.size() + 1) * sizeof(wchar_t));
        if (!callback(static_cast<UINT>(i), nameBytes, name.data(), sizeof(wchar_t), description.data(), &policy,
                      parameter))
            break;
    }
    return TRUE;
}

__declspec(dllexport) BOOLEAN WINAPI GetActivePwrScheme(PUINT index) {
    ++olderCalls;
    *index = active;
    return TRUE;
}

__declspec(dllexport) BOOLEAN WINAPI SetActivePwrScheme(UINT index, PGLOBAL_POWER_POLICY, PPOWER_POLICY) {
    ++olderCalls;
    if (index >= schemes.size()) return FALSE;
    active = index;
    return TRUE;
}

}  // extern "C"
