#pragma once
// Hosts files on disk: text in the system ANSI code page with CR LF line ends.
// Used for the system hosts file and for any file in the same format.
#include <string>
#include <string_view>

#include "hosts_settings.h"

namespace vx {

// The whole text of a hosts file, decoded from the system ANSI code page.
bool ReadHostsText(const std::wstring& path, std::wstring& text);

// The entries of a hosts file; false when it cannot be read or holds no entry.
bool ReadHostsFile(const std::wstring& path, HostList& hosts);

// Rewrites the file with the header and the entries (FormatHostsText), LF
// written as CR LF. The new text replaces the old one whole or not at all; a
// header and list that are both empty leave an empty file.
bool WriteHostsFile(const std::wstring& path, std::wstring_view header, const HostList& hosts);

}  // namespace vx
