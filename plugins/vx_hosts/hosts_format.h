#pragma once
// The hosts file's text, read and written, apart from its bytes on disk.
//
// Lines end with LF, CR LF or a CR alone. Each line is one of:
//   an entry           an address, then blanks or TABs, then the host names
//                      and perhaps a "#" comment: "127.0.0.1  localhost # me"
//   a disabled entry   the same, directly behind a "#": "#10.0.0.1 server"
//   a comment          any other line that begins with "#": "# 10.0.0.1 x"
//   anything else      an empty line, a line that begins with a blank, ...
// The header is the run of comments at the top of the file; writing keeps it
// and replaces everything below it by the entries.
#include <string>
#include <string_view>

#include "hosts_settings.h"

namespace vx {

enum class HostsLineKind { Entry, DisabledEntry, Comment, Other };

HostsLineKind ClassifyHostsLine(std::wstring_view line);

// The entries of a hosts text, in order: the address (the text up to the first
// blank) and the rest of the line, trimmed, each TAB or other control character
// turned into a blank. A line that holds only an address gives no entry.
HostList ParseHostsEntries(std::wstring_view text);

// A hosts text cut below its header, both parts exactly as they stand: the
// header's lines with their own line ends, and the rest (what an apply replaces).
struct HostsTextParts {
    std::wstring_view header;
    std::wstring_view below;
};
HostsTextParts SplitHostsText(std::wstring_view text);

// The header as it stands (its last line ended when it is not), an empty line
// when there is a header, then one line per entry ("#" for a disabled one, the
// address, two TABs, the name). The lines it adds end with CR LF. An entry
// whose address is not an address, or whose name holds a control character,
// is left out.
std::wstring FormatHostsText(std::wstring_view header, const HostList& hosts);

}  // namespace vx
