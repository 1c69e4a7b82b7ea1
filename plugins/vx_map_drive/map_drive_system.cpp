/*
 * Answers the NetworkDrives calls from the running system through the Windows drive and WNet
 * functions. CurrentMappings asks each letter A: to Z: only through NetworkFolder, so it lists a
 * fake table in the tests just as it lists the system's drives.
 */
#include "map_drive_system.h"

#include <winnetwk.h>

#include <vector>

namespace vx {

DWORD SystemNetworkDrives::LogicalDrives() const { return ::GetLogicalDrives(); }

bool SystemNetworkDrives::NetworkFolder(wchar_t letter, std::wstring& folder) const {
    const wchar_t root[] = {letter, L':', L'\\', L'\0'};
    if (::GetDriveTypeW(root) != DRIVE_REMOTE) return false;
    const wchar_t local[] = {letter, L':', L'\0'};
    // On ERROR_MORE_DATA the first call has written the needed byte count to size; the buffer
    // grows to it, and the second call is the one whose result counts.
    std::vector<BYTE> buffer(1024);
    DWORD size = static_cast<DWORD>(buffer.size());
    if (::WNetGetUniversalNameW(local, REMOTE_NAME_INFO_LEVEL, buffer.data(), &size) == ERROR_MORE_DATA) {
        buffer.resize(size);
        size = static_cast<DWORD>(buffer.size());
    }
    if (::WNetGetUniversalNameW(local, REMOTE_NAME_INFO_LEVEL, buffer.data(), &size) != NO_ERROR) return false;
    const auto* info = reinterpret_cast<const REMOTE_NAME_INFOW*>(buffer.data());
    if (!info->lpUniversalName) return false;
    folder = info->lpUniversalName;
    return true;
}

DWORD SystemNetworkDrives::Connect(const DRIVE_MAPPINGS& mapping) {
    std::wstring local = mapping.letter;
    std::wstring remote = mapping.path;
    NETRESOURCEW resource{};
    resource.dwScope = RESOURCE_GLOBALNET;
    resource.dwType = RESOURCETYPE_DISK;
    resource.dwDisplayType = 0;
    resource.dwUsage = RESOURCEUSAGE_CONNECTABLE;
    // NETRESOURCEW takes non-const strings, hence the local copies of letter and path.
    resource.lpLocalName = local.data();
    resource.lpRemoteName = remote.data();
    // A null password and user name connect with the current user's credentials.
    if (mapping.use_login == 0) return ::WNetAddConnection2W(&resource, nullptr, nullptr, CONNECT_UPDATE_PROFILE);
    return ::WNetAddConnection2W(&resource, mapping.password.c_str(), mapping.login.c_str(),
                                 CONNECT_UPDATE_PROFILE | CONNECT_CMD_SAVECRED);
}

DWORD SystemNetworkDrives::Disconnect(const std::wstring& letter) {
    // TRUE cancels the connection even with files open on it.
    return ::WNetCancelConnection2W(letter.c_str(), CONNECT_UPDATE_PROFILE, TRUE);
}

MappingList CurrentMappings(const NetworkDrives& drives) {
    MappingList mappings;
    for (wchar_t letter = L'A'; letter <= L'Z'; ++letter) {
        // Only a successful NetworkFolder keeps the record, with its defaults: enabled, mounted,
        // fixed letter, no login.
        DRIVE_MAPPINGS mapping;
        if (!drives.NetworkFolder(letter, mapping.path)) continue;
        mapping.letter = {letter, L':'};
        mappings.push_back(std::move(mapping));
    }
    return mappings;
}

}  // namespace vx
