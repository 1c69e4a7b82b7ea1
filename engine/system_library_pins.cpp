#include "system_library_pins.h"

#include <cwchar>
#include <mutex>
#include <set>
#include <string>

namespace vx {
namespace {

// The names in the module's import directory, as the loader resolved them.
template <class Visit>
void ForEachImportedName(HMODULE module, Visit visit) {
    auto* base = reinterpret_cast<const BYTE*>(module);
    auto* dos = reinterpret_cast<const IMAGE_DOS_HEADER*>(base);
    if (dos->e_magic != IMAGE_DOS_SIGNATURE) return;
    auto* nt = reinterpret_cast<const IMAGE_NT_HEADERS*>(base + dos->e_lfanew);
    if (nt->Signature != IMAGE_NT_SIGNATURE) return;
    const IMAGE_DATA_DIRECTORY& directory = nt->OptionalHeader.DataDirectory[IMAGE_DIRECTORY_ENTRY_IMPORT];
    if (directory.VirtualAddress == 0 || directory.Size == 0) return;
    for (auto* entry = reinterpret_cast<const IMAGE_IMPORT_DESCRIPTOR*>(base + directory.VirtualAddress);
         entry->Name != 0; ++entry)
        visit(reinterpret_cast<const char*>(base + entry->Name));
}

bool IsInFolder(const wchar_t* file, DWORD fileLength, const wchar_t* folder, UINT folderLength) {
    return folderLength > 0 && folderLength < MAX_PATH && fileLength > folderLength && file[folderLength] == L'\\' &&
           _wcsnicmp(file, folder, folderLength) == 0;
}

// The system folder, or on 64-bit Windows the one that holds the 32-bit
// system libraries, which is where their modules are reported to live.
bool IsInSystemFolder(HMODULE library) {
    wchar_t file[MAX_PATH], system[MAX_PATH], wow64[MAX_PATH];
    DWORD fileLength = GetModuleFileNameW(library, file, MAX_PATH);
    if (fileLength == 0 || fileLength >= MAX_PATH) return false;
    return IsInFolder(file, fileLength, system, GetSystemDirectoryW(system, MAX_PATH)) ||
           IsInFolder(file, fileLength, wow64, GetSystemWow64DirectoryW(wow64, MAX_PATH));
}

}  // namespace

void PinSystemImportsOf(HMODULE module) {
    static std::mutex lock;
    static std::set<HMODULE> pinned;
    if (!module) return;
    std::lock_guard<std::mutex> hold(lock);
    ForEachImportedName(module, [](const char* name) {
        // Already loaded with the module: taking a reference loads nothing new.
        HMODULE library = GetModuleHandleA(name);
        if (!library || pinned.contains(library) || !IsInSystemFolder(library)) return;
        HMODULE reference = nullptr;
        if (GetModuleHandleExW(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS, reinterpret_cast<LPCWSTR>(library),
                               &reference))
            pinned.insert(library);
    });
}

}  // namespace vx
