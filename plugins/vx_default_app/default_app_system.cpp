/*
 * Reads the browser and mail clients registered below HKEY_LOCAL_MACHINE and switches the user's
 * default in one of two ways. SetDefaultApplication hands a name to the system's association
 * interface. SetDefaultClientLegacy finds clients by display name through ListClients and
 * ReadClientInfo, clears the user's own choice and associations below HKEY_CURRENT_USER, and
 * starts each reinstall command through RunCommandHidden, which quotes an unquoted program path
 * with blanks via CommandLineToRun. No state is kept between calls; every read opens its keys
 * anew.
 */
#include "default_app_system.h"

#include <shlobj.h>
#include <shlwapi.h>
#include <shobjidl.h>

#include <span>

#include "os/com_ptr.h"
#include "os/reg_key.h"

namespace vx {
namespace {

using vx::win::RegKey;

// Size in characters of the expansion buffer; an expansion that does not fit falls back to the
// command as given.
constexpr DWORD kMaxExpandedCommand = 2048;
constexpr CLSID kApplicationAssociationRegistration = {
    0x591209C7, 0x767B, 0x42B2, {0x9F, 0xBA, 0x44, 0xEE, 0x46, 0x15, 0xF2, 0xC7}};

// Where a user's own choice of client of the kind lives, below
// HKEY_CURRENT_USER: the user's client key, and the associations a legacy
// switch removes before the client's reinstall command sets them anew.
constexpr const wchar_t* kBrowserAssociations[] = {L"Software\\Classes\\http", L"Software\\Classes\\https",
                                                   L"Software\\Classes\\ftp", L"Software\\Classes\\.htm",
                                                   L"Software\\Classes\\.html"};
constexpr const wchar_t* kMailAssociations[] = {L"Software\\Classes\\mailto"};

// One kind's user keys: the client key whose default value is deleted, and the association keys
// deleted with their subkeys.
struct UserChoiceKeys {
    const wchar_t* clientsPath;
    std::span<const wchar_t* const> associations;
};

// Any kind other than kBrowser gets the mail keys.
UserChoiceKeys UserChoiceKeysOf(ClientKind kind) {
    if (kind == ClientKind::kBrowser) return {L"Software\\Clients\\StartMenuInternet", kBrowserAssociations};
    return {L"Software\\Clients\\Mail", kMailAssociations};
}

bool ReadValue(HKEY parent, const std::wstring& path, const std::wstring& valueName, std::wstring& value) {
    RegKey key;
    return key.Open(parent, path) == ERROR_SUCCESS && key.QueryString(valueName, value) == ERROR_SUCCESS;
}

// The recursion is bounded by followLocalizedName: the second call passes false, so a
// LocalizedString naming another key without a default value ends in false instead of a further
// lookup.
bool ReadClient(HKEY clientsKey, const std::wstring& clientName, CLIENT_INFO& record, bool followLocalizedName) {
    RegKey client;
    if (client.Open(clientsKey, clientName) != ERROR_SUCCESS) return false;
    if (client.QueryString(L"", record.display_name) != ERROR_SUCCESS) {
        std::wstring localized;
        if (!followLocalizedName || client.QueryString(L"LocalizedString", localized) != ERROR_SUCCESS) return false;
        return ReadClient(clientsKey, localized, record, false);
    }
    // A client lacking either command is dropped even after its display name was read, so the
    // record may be partly filled when false is returned.
    return ReadValue(clientsKey, clientName + L"\\shell\\open\\command\\", L"", record.open_command) &&
           ReadValue(clientsKey, clientName + L"\\InstallInfo\\", L"ReinstallCommand", record.reinstall_command);
}

// Directories do not count, so a front part of a command that names a folder is never quoted as
// the program.
bool IsExistingFile(const std::wstring& path) {
    DWORD attributes = ::GetFileAttributesW(path.c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) == 0;
}

}  // namespace

const wchar_t* ClientsPathOf(ClientKind kind) {
    return kind == ClientKind::kBrowser ? L"SOFTWARE\\Clients\\StartMenuInternet" : L"SOFTWARE\\Clients\\Mail";
}

bool ReadClientInfo(HKEY clientsKey, const std::wstring& clientName, CLIENT_INFO& record) {
    return ReadClient(clientsKey, clientName, record, true);
}

void ListClients(ClientKind kind, std::vector<CLIENT_INFO>& clients) {
    clients.clear();
    RegKey clientsKey;
    if (clientsKey.Open(HKEY_LOCAL_MACHINE, ClientsPathOf(kind)) != ERROR_SUCCESS) return;
    // 8192 characters; a subkey name that does not fit makes RegEnumKeyExW return ERROR_MORE_DATA,
    // and that index is skipped, not retried with a bigger buffer.
    std::vector<wchar_t> name(8192);
    for (DWORD index = 0;; ++index) {
        DWORD length = static_cast<DWORD>(name.size());
        LSTATUS status =
            ::RegEnumKeyExW(clientsKey.Get(), index, name.data(), &length, nullptr, nullptr, nullptr, nullptr);
        if (status == ERROR_MORE_DATA) continue;
        if (status != ERROR_SUCCESS) break;
        CLIENT_INFO client;
        // Rejected clients, such as one without a reinstall command, are left out; key_name is the
        // enumerated name, even when the display name came through LocalizedString.
        if (!ReadClientInfo(clientsKey.Get(), std::wstring(name.data(), length), client)) continue;
        client.key_name.assign(name.data(), length);
        clients.push_back(std::move(client));
    }
}

bool GetDefaultClient(ClientKind kind, CLIENT_INFO& record) {
    RegKey clientsKey;
    std::wstring defaultName;
    if (clientsKey.Open(HKEY_LOCAL_MACHINE, ClientsPathOf(kind)) != ERROR_SUCCESS ||
        clientsKey.QueryString(L"", defaultName) != ERROR_SUCCESS)
        return false;
    return ReadClientInfo(clientsKey.Get(), defaultName, record);
}

std::wstring CommandLineToRun(const std::wstring& command) {
    std::vector<wchar_t> buffer(kMaxExpandedCommand);
    DWORD length = ::ExpandEnvironmentStringsW(command.c_str(), buffer.data(), kMaxExpandedCommand);
    // ExpandEnvironmentStringsW returns the size it needs including the terminator; 0 on failure
    // or more than the buffer keeps the unexpanded command.
    std::wstring expanded = length > 0 && length <= kMaxExpandedCommand ? std::wstring(buffer.data()) : command;
    if (expanded.empty() || expanded.front() == L'"') return expanded;
    // The whole line is tried first, then each shorter front part ending before a blank. E.g.
    // C:\Program Files\App\app.exe -url: the whole line is no file, C:\Program Files\App\app.exe
    // is one and holds a blank, so the result is "C:\Program Files\App\app.exe" -url. The loop
    // ends when rfind finds no earlier blank.
    for (size_t end = expanded.size(); end != std::wstring::npos && end > 0; end = expanded.rfind(L' ', end - 1)) {
        std::wstring program = expanded.substr(0, end);
        if (program.find(L' ') != std::wstring::npos && IsExistingFile(program))
            return L"\"" + program + L"\"" + expanded.substr(end);
    }
    return expanded;
}

bool RunCommandHidden(const std::wstring& command) {
    std::wstring commandLine = CommandLineToRun(command);
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESHOWWINDOW;
    startup.wShowWindow = SW_HIDE;
    PROCESS_INFORMATION process{};
    // The buffer is passed writable, as CreateProcessW requires; with no application name the
    // program comes from the line itself. Both handles are closed at once, so nothing waits for
    // the process.
    if (!::CreateProcessW(nullptr, commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup,
                          &process))
        return false;
    ::CloseHandle(process.hThread);
    ::CloseHandle(process.hProcess);
    return true;
}

bool SetDefaultClientLegacy(ClientKind kind, const std::wstring& displayName) {
    std::vector<CLIENT_INFO> clients;
    ListClients(kind, clients);
    const UserChoiceKeys userKeys = UserChoiceKeysOf(kind);
    bool started = false;
    // Every client with a matching name gets the whole sequence, so duplicates run several
    // reinstall commands and started reflects only the last.
    for (const CLIENT_INFO& client : clients) {
        if (!SameClientName(client.display_name, displayName)) continue;
        RegKey userClients;
        // Only the default value is deleted and the key stays; when the key cannot be opened the
        // switch goes on regardless.
        if (userClients.Open(HKEY_CURRENT_USER, userKeys.clientsPath, KEY_READ | KEY_CREATE_SUB_KEY | KEY_SET_VALUE) ==
            ERROR_SUCCESS)
            userClients.DeleteValue(L"");
        // Each association key goes with all its subkeys; the results are not checked.
        for (const wchar_t* association : userKeys.associations) ::SHDeleteKeyW(HKEY_CURRENT_USER, association);
        started = RunCommandHidden(client.reinstall_command);
        // The shell is told of the change only after a command started.
        if (started) ::SHChangeNotify(SHCNE_ASSOCCHANGED, SHCNF_IDLIST, nullptr, nullptr);
    }
    return started;
}

bool SetDefaultApplication(const std::wstring& name) {
    // The interface is created in-process from the class above; when it cannot be created, false
    // is returned and nothing is changed.
    vx::win::ComPtr<IApplicationAssociationRegistration> registration;
    if (FAILED(registration.CreateInstance(kApplicationAssociationRegistration,
                                           CLSCTX_INPROC_SERVER | CLSCTX_INPROC_HANDLER)))
        return false;
    return SUCCEEDED(registration->SetAppAsDefaultAll(name.c_str()));
}

}  // namespace vx
