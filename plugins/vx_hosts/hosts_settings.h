#pragma once
// The hosts plug-in's records and their configuration XML:
//   <plugin><hosts><host><name>..</name><ip>..</ip><enable>1</enable></host>..</hosts></plugin>
#include <string>
#include <vector>

namespace vx {

// One line of the hosts file.
struct HOST_PARAMS {
    std::wstring name;  // everything after the address: the host names and a trailing comment
    std::wstring ip;    // the address
    int enabled = 1;    // 1: an active line; 0: a line commented out with "#"
};

using HostList = std::vector<HOST_PARAMS>;

// The configuration XML of the entries, on one line, names and addresses escaped.
std::wstring FormatHostsConfig(const HostList& hosts);

// Reads the entries of a configuration XML into hosts (emptied first). False
// when the text does not parse or its top element has no `hosts` child; a
// `hosts` without entries is a valid, empty list.
bool ParseHostsConfig(const wchar_t* xml, HostList& hosts);

}  // namespace vx
