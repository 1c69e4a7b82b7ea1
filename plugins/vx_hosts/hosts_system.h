#pragma once
// The system's side of the hosts plug-in: where the hosts file is, and whether
// this process may rewrite it.
#include <string>

namespace vx {

// "<system folder>\drivers\etc\hosts"; empty when the system folder is unknown.
std::wstring SystemHostsFilePath();

enum class RewriteAccess {
    kAllowed,
    kMissing,    // no file (or a folder) at that path
    kRefused,    // read-only, held by another process, or not ours to change
};

// Whether the file exists, is not read-only and opens for reading and writing
// (it does not without administrator rights, or while another process holds
// the file without sharing it for writing).
RewriteAccess CheckRewriteAccess(const std::wstring& path);

}  // namespace vx
