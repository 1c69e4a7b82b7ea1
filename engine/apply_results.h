#pragma once
// What the plug-ins of an apply gave back, read once from the text they wrote:
// a <plugin> element per plug-in holding its errors, its warnings and the
// settings it replaced. A plug-in run in this process is read with the pid it
// was called by; the service's reply carries each result stamped with its pid.
//
// A plug-in lists its errors and warnings one a line, each a key of its
// language file, then, when the message names something, a TAB and that text.
//
// A result that cannot be read (it does not parse, or holds no <plugin>)
// tells nothing of what the plug-in did or replaced: its pid is kept apart,
// and the service, whose reply must stay one readable text, sends a <plugin>
// in its place that says so (<unread_result/> beside the pid).
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "xml/xml_node.h"

namespace vx {

struct ApplyMessage {
    std::wstring pid;      // of the plug-in that reported it
    bool error = false;    // else a warning
    std::wstring key;      // a key of the plug-in's language file, or a text of its own
    std::wstring subject;  // what the message names; may be empty
};

// The settings one plug-in replaced: the content of its <backup>.
struct PluginBackup {
    std::wstring pid;
    std::unique_ptr<xml::Node> backup;
};

struct ApplyResults {
    // Of every plug-in, in the order of the results, a plug-in's errors
    // before its warnings; empty lines are skipped.
    std::vector<ApplyMessage> messages;
    // Of the plug-ins that replaced something and gave their pid.
    std::vector<PluginBackup> backups;
    // The plug-ins whose result could not be read, in the order of the results.
    std::vector<std::wstring> unreadResults;
};

// The results of an apply, parsed once; a text that does not parse gives none,
// and `readable` (when given) says whether it parsed (a blank text does).
ApplyResults ReadApplyResults(std::wstring_view applyResult, bool* readable = nullptr);

// Adds one plug-in's result: what it holds is the plug-in `pid`'s, whatever
// its <pid> says; a text that cannot be read adds the pid to unreadResults,
// an empty one (nothing applied) nothing.
void ReadPluginResult(const std::wstring& pid, std::wstring_view result, ApplyResults& results);

// The service's side: one plug-in's result read once and written as its
// reply carries it, each <plugin> with its <pid> set to `pid`; empty when the
// plug-in returned nothing. None when it cannot be read: the reply then
// carries UnreadResultOf(pid) in its place.
std::optional<std::wstring> StampPluginResult(const std::wstring& pid, std::wstring_view result);
std::wstring UnreadResultOf(const std::wstring& pid);

bool HasApplyError(const std::vector<ApplyMessage>& messages);
// A plug-in reported an error, or its result could not be read.
bool HasApplyError(const ApplyResults& results);

// The configuration blob of a backup profile made of the replaced settings;
// empty when nothing was replaced.
std::wstring BackupBlobOf(const std::vector<PluginBackup>& backups);

}  // namespace vx
