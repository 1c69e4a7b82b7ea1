/*
 * Reads the XML text that plug-ins and the service write into ApplyResults, and on the service's
 * side rewrites each plug-in's result with its pid. A text is parsed once; ReadPluginElements
 * takes either a root <plugin> or the <plugin> children of the root, and ReadPluginElement sorts
 * each into unread results, error and warning messages (through ReadList) and copied backups. The
 * service calls StampPluginResult or, for a result that cannot be read, UnreadResultOf, and the
 * application then reads the joined reply with ReadApplyResults.
 */
#include "apply_results.h"

#include "profile_blob.h"
#include "xml/xml_reader.h"
#include "xml/xml_writer.h"
#include "xml_text.h"

namespace vx {
namespace {

std::wstring_view TrimBlanks(std::wstring_view text) {
    const size_t first = text.find_first_not_of(L" \t\r\n");
    if (first == std::wstring_view::npos) return {};
    // "  a b \n" gives "a b": from the first to the last character that is not blank.
    return text.substr(first, text.find_last_not_of(L" \t\r\n") - first + 1);
}

void ReadList(const xml::Node* list, const std::wstring& pid, bool error, std::vector<ApplyMessage>& messages) {
    std::wstring text;
    // A missing list, or one with no text, adds nothing.
    if (!GetNodeText(list, text)) return;
    std::wstring_view rest = text;
    while (!rest.empty()) {
        const size_t end = rest.find(L'\n');
        std::wstring_view line = TrimBlanks(rest.substr(0, end));
        // Without a further newline, this line was the last and the loop ends.
        rest = end == std::wstring_view::npos ? std::wstring_view() : rest.substr(end + 1);
        if (line.empty()) continue;
        const size_t tab = line.find(L'\t');
        // The key is everything before the first TAB, so "FILE_LOCKED\ta.ini" gives key
        // FILE_LOCKED and subject "a.ini"; a line without a TAB is all key with an empty subject.
        ApplyMessage message{pid, error, std::wstring(TrimBlanks(line.substr(0, tab))), {}};
        if (tab != std::wstring_view::npos) message.subject = TrimBlanks(line.substr(tab + 1));
        messages.push_back(std::move(message));
    }
}

// Whether a <backup> holds anything but white space.
bool HasContent(const xml::Node* backup) {
    for (size_t i = 0; i < backup->NodeCount(); ++i) {
        const xml::Node* node = backup->NodeAt(i);
        // Any element or other non-text child counts as content, whatever it holds.
        if (node->Type() != xml::NodeType::Text) return true;
        if (node->Value().find_first_not_of(L" \t\r\n") != std::wstring::npos) return true;
    }
    return false;
}

constexpr wchar_t kUnreadResult[] = L"unread_result";

bool IsPluginElement(const xml::Node& node) { return node.IsElement() && xml::NamesEqual(node.Name(), L"plugin"); }

bool IsBlank(std::wstring_view text) { return text.find_first_not_of(L" \t\r\n") == std::wstring_view::npos; }

// A plug-in's result parsed, when it holds a <plugin> element to read.
std::optional<xml::ParseResult> ParsePluginResult(std::wstring_view result) {
    xml::ParseResult parsed = xml::ParseText(result);
    if (!parsed) return std::nullopt;
    // Only the root and its direct children are looked at; a text with no <plugin> there counts as
    // unreadable.
    if (IsPluginElement(*parsed.root)) return parsed;
    for (const xml::Node& node : parsed.root->Elements())
        if (IsPluginElement(node)) return parsed;
    return std::nullopt;
}

// One <plugin> element; `knownPid` is the plug-in's id when the caller has it,
// else the element's own <pid> names it.
void ReadPluginElement(const xml::Node& plugin, const std::wstring* knownPid, ApplyResults& results) {
    if (!IsPluginElement(plugin)) return;
    std::wstring pid = knownPid ? *knownPid : std::wstring();
    // A pid the caller knows wins over the element's own <pid>; without either, messages still
    // carry an empty pid but the backup is dropped below.
    const bool hasPid = knownPid || GetNodeText(plugin.Child(L"pid"), pid) != 0;
    // An <unread_result> marks the plug-in unreadable, and nothing else in that element is read.
    if (plugin.Child(kUnreadResult)) {
        results.unreadResults.push_back(pid);
        return;
    }
    // Errors are read before warnings, so each plug-in's errors come first in messages.
    ReadList(plugin.Child(L"errors"), pid, true, results.messages);
    ReadList(plugin.Child(L"warnings"), pid, false, results.messages);
    const xml::Node* backup = plugin.Child(L"backup");
    // The backup is cloned because the parsed tree is gone once the caller returns; a blank
    // <backup> means nothing was replaced.
    if (hasPid && backup && HasContent(backup)) results.backups.push_back({pid, backup->Clone()});
}

// The <plugin> elements of a parsed text.
void ReadPluginElements(const xml::Node& root, const std::wstring* knownPid, ApplyResults& results) {
    if (root.IsElement()) {
        ReadPluginElement(root, knownPid, results);
        return;
    }
    for (const xml::Node& node : root.Elements()) ReadPluginElement(node, knownPid, results);
}

}  // namespace

ApplyResults ReadApplyResults(std::wstring_view applyResult, bool* readable) {
    ApplyResults results;
    xml::ParseResult parsed = xml::ParseText(applyResult);
    if (parsed) ReadPluginElements(*parsed.root, nullptr, results);
    // A blank text fails to parse yet counts as readable; a parsed text without any <plugin> is
    // readable too and adds nothing.
    if (readable) *readable = parsed || IsBlank(applyResult);
    return results;
}

void ReadPluginResult(const std::wstring& pid, std::wstring_view result, ApplyResults& results) {
    // A blank result means the plug-in applied nothing, which is not an unreadable result.
    if (IsBlank(result)) return;
    const std::optional<xml::ParseResult> parsed = ParsePluginResult(result);
    if (!parsed) {
        results.unreadResults.push_back(pid);
        return;
    }
    // Passing the pid makes every message and backup in the result the caller's plug-in's,
    // whatever <pid> the text names.
    ReadPluginElements(*parsed->root, &pid, results);
}

std::optional<std::wstring> StampPluginResult(const std::wstring& pid, std::wstring_view result) {
    // An empty string, not none: the reply carries nothing for this plug-in, and it is not marked
    // unread.
    if (IsBlank(result)) return std::wstring();
    const std::optional<xml::ParseResult> parsed = ParsePluginResult(result);
    if (!parsed) return std::nullopt;
    std::wstring stamped;
    const auto stamp = [&](xml::Node& plugin) {
        // Only its own pid: a second one, or one the plug-in wrote, gives way.
        while (plugin.Child(L"pid")) plugin.Detach(plugin.Child(L"pid"));
        plugin.AddElement(L"pid")->AddText(pid);
        stamped += xml::ToXmlString(plugin);
    };
    xml::Node& root = *parsed->root;
    if (IsPluginElement(root)) {
        stamp(root);
        return stamped;
    }
    // Only <plugin> children are written back, joined one after another; any other element of the
    // result is left out of the reply.
    for (xml::Node& node : root.Elements())
        if (IsPluginElement(node)) stamp(node);
    return stamped;
}

// Read back by ReadPluginElement, this element puts the pid in unreadResults.
std::wstring UnreadResultOf(const std::wstring& pid) {
    auto plugin = xml::Node::NewElement(L"plugin");
    plugin->AddElement(L"pid")->AddText(pid);
    plugin->AddElement(kUnreadResult);
    return xml::ToXmlString(*plugin);
}

bool HasApplyError(const std::vector<ApplyMessage>& messages) {
    for (const ApplyMessage& message : messages)
        if (message.error) return true;
    return false;
}

bool HasApplyError(const ApplyResults& results) {
    return !results.unreadResults.empty() || HasApplyError(results.messages);
}

// No backups give an empty blob, which means there is no backup profile to save.
std::wstring BackupBlobOf(const std::vector<PluginBackup>& backups) {
    if (backups.empty()) return {};
    ProfileBlobWriter plugins;
    for (const PluginBackup& replaced : backups) plugins.Add(replaced.pid, 1, *replaced.backup);
    return plugins.Text();
}

}  // namespace vx
