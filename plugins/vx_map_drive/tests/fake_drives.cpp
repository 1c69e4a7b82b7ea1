/*
 * A drive table in memory that answers the NetworkDrives calls: connecting and disconnecting
 * change the map, and each call, failed ones included, is logged to calls in the order made.
 */
#include "fake_drives.h"

#include <algorithm>

namespace vx::testing {

DWORD FakeDrives::LogicalDrives() const {
    DWORD mask = 0;
    // Each key's first character sets its bit, local drives included; "C:" sets bit 2.
    for (const auto& [letter, folder] : drives) mask |= 1u << (letter[0] - L'A');
    return mask;
}

bool FakeDrives::NetworkFolder(wchar_t letter, std::wstring& folder) const {
    auto drive = drives.find({letter, L':'});
    if (drive == drives.end() || drive->second.empty()) return false;
    folder = drive->second;
    return true;
}

DWORD FakeDrives::Connect(const DRIVE_MAPPINGS& mapping) {
    // Logged before any check, so a refused connection still shows in calls.
    std::wstring call = L"connect " + mapping.letter + L' ' + mapping.path;
    if (mapping.use_login != 0) call += L" as " + mapping.login + L'/' + mapping.password;
    calls.push_back(call);
    // Checked in this order: a malformed letter, then a letter any drive holds, then an
    // unreachable folder.
    if (mapping.letter.size() != 2 || mapping.letter[1] != L':' || mapping.letter[0] < L'A' || mapping.letter[0] > L'Z')
        return ERROR_BAD_DEVICE;
    if (drives.count(mapping.letter)) return ERROR_ALREADY_ASSIGNED;
    if (std::find(unreachable.begin(), unreachable.end(), mapping.path) != unreachable.end())
        return ERROR_BAD_NET_NAME;
    drives[mapping.letter] = mapping.path;
    return NO_ERROR;
}

DWORD FakeDrives::Disconnect(const std::wstring& letter) {
    calls.push_back(L"disconnect " + letter);
    auto drive = drives.find(letter);
    // A local drive (empty folder) answers ERROR_NOT_CONNECTED, just as a missing letter does.
    if (drive == drives.end() || drive->second.empty()) return ERROR_NOT_CONNECTED;
    if (std::find(held.begin(), held.end(), letter) != held.end()) return ERROR_ACCESS_DENIED;
    drives.erase(drive);
    return NO_ERROR;
}

}  // namespace vx::testing
