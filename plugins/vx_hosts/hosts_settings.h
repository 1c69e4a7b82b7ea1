#pragma once
// The hosts plug-in's records and their configuration XML:
//   <plugin><hosts><host><name>..</name><ip>..</ip><enable>1</enable></host>..</hosts></plugin>
// The backup of an apply also carries, after `hosts`, the text the apply
// replaced in the hosts file: <replaced>..</replaced>, with each control
// character but TAB and LF, and each "%", written as "%" and two hex digits.
#include <optional>
#include <string>
#include <vector>

namespace vx {

// One line of the hosts file.
struct HOST_PARAMS {
    std::wstring name;  // everything after the address: the host names and a trailing comment
    std::wstring ip;    // the address
    int enabled = 1;    // 1: an active line; 0: a line commented out with "#"

    bool operator==(const HOST_PARAMS&) const = default;
};

using HostList = std::vector<HOST_PARAMS>;

// The configuration XML of the entries, names and addresses escaped; with a
// replaced text, the XML of a backup.
std::wstring WriteSettingsXml(const HostList& hosts, const std::optional<std::wstring>& replaced = std::nullopt);

// Reads the entries of a configuration XML into hosts (emptied first), and
// the replaced text of a backup into replaced (nothing when it has none).
// False when the text does not parse or its top element has no `hosts` child;
// a `hosts` without entries is a valid, empty list.
bool ReadSettingsXml(const wchar_t* xml, HostList& hosts, std::optional<std::wstring>* replaced = nullptr);

}  // namespace vx
