// Stands in for a client's reinstall command in the tests. It notes its
// command line in "<its own path>.ran" and, given a client key
// ("StartMenuInternet" or "Mail") and a client's key name, makes that client
// the machine's default as a real reinstall command does; then it releases
// the tests' semaphore "VeltrixTestReinstallRan" once.
#include <windows.h>

#include <string>

int wmain(int argc, wchar_t** argv) {
    wchar_t self[MAX_PATH] = {};
    ::GetModuleFileNameW(nullptr, self, MAX_PATH);
    HANDLE record = ::CreateFileW((std::wstring(self) + L".ran").c_str(), FILE_APPEND_DATA, FILE_SHARE_READ, nullptr,
                                  OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (record != INVALID_HANDLE_VALUE) {
        std::wstring line = std::wstring(::GetCommandLineW()) + L"\n";
        DWORD written = 0;
        ::WriteFile(record, line.data(), static_cast<DWORD>(line.size() * sizeof(wchar_t)), &written, nullptr);
        ::CloseHandle(record);
    }
    if (argc >= 3) {
        std::wstring clients = std::wstring(L"SOFTWARE\\Clients\\") + argv[1];
        HKEY key = nullptr;
        if (::RegCreateKeyExW(HKEY_LOCAL_MACHINE, clients.c_str(), 0, nullptr, 0, KEY_SET_VALUE, nullptr, &key,
                              nullptr) == ERROR_SUCCESS) {
            ::RegSetValueExW(key, L"", 0, REG_SZ, reinterpret_cast<const BYTE*>(argv[2]),
                             static_cast<DWORD>((::wcslen(argv[2]) + 1) * sizeof(wchar_t)));
            ::RegCloseKey(key);
        }
    }
    HANDLE ran = ::OpenSemaphoreW(SEMAPHORE_MODIFY_STATE, FALSE, L"VeltrixTestReinstallRan");
    if (ran != nullptr) {
        ::ReleaseSemaphore(ran, 1, nullptr);
        ::CloseHandle(ran);
    }
    return 0;
}
