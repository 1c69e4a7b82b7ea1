#pragma once
// Hosts files on disk. A file is read in the encoding its byte-order mark
// names (UTF-16 in either byte order, UTF-8); a file without a mark whose
// bytes read as UTF-16 (every character a whole code unit, at least half of
// them ASCII, as a hosts file's addresses and line ends are) is read as such,
// and any other in the system ANSI code page. It is written back in the same
// encoding, with a mark only when it had one. Used for the system hosts file
// and for any file in the same format.
#include <string>
#include <string_view>

#include "hosts_settings.h"

namespace vx {

enum class HostsEncoding { kAnsi, kUtf8, kUtf16Le, kUtf16Be, kUtf16LeUnmarked, kUtf16BeUnmarked };

// The text of a hosts file, its byte-order mark left out, and its encoding.
struct HostsFileText {
    std::wstring text;
    HostsEncoding encoding = HostsEncoding::kAnsi;
};

// False when the file cannot be read, or its bytes are not in the encoding its
// mark names (an odd number of UTF-16 bytes, invalid UTF-8): such a file is
// neither read for entries nor rewritten.
bool ReadHostsText(const std::wstring& path, HostsFileText& file);

// The entries of a hosts file; false when it cannot be read or holds no entry.
bool ReadHostsFile(const std::wstring& path, HostList& hosts);

// Rewrites the file with the header and the entries (FormatHostsText). The
// new text replaces the old one whole or not at all; a header and list that
// are both empty leave an empty file.
bool WriteHostsFile(const std::wstring& path, std::wstring_view header, const HostList& hosts,
                    HostsEncoding encoding = HostsEncoding::kAnsi);

// Rewrites the file with the header followed by the text that an apply
// replaced, exactly as it was.
bool RestoreHostsFile(const std::wstring& path, std::wstring_view header, std::wstring_view replacedText,
                      HostsEncoding encoding);

}  // namespace vx
