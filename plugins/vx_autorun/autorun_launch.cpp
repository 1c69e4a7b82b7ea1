#include "autorun_launch.h"

#include <windows.h>

#include "text/text_compare.h"

namespace vx {
namespace {

bool IsQuoted(std::wstring_view path) { return !path.empty() && path.front() == L'"'; }

}  // namespace

bool PathHoldsQuote(std::wstring_view path) {
    if (path.size() >= 2 && path.front() == L'"' && path.back() == L'"') path = path.substr(1, path.size() - 2);
    return path.find(L'"') != std::wstring_view::npos;
}

std::wstring ProgramFileName(std::wstring_view path) {
    if (IsQuoted(path)) {
        path.remove_prefix(1);
        size_t closing = path.find(L'"');
        if (closing != std::wstring_view::npos) path = path.substr(0, closing);
    }
    size_t slash = path.rfind(L'\\');
    return std::wstring(slash == std::wstring_view::npos ? path : path.substr(slash + 1));
}

bool IsRunningForUser(std::wstring_view fileName, const CProcessList& processes, std::wstring_view userName) {
    for (const _PROCESS_INFORMATION_EX& info : processes.Processes()) {
        PSID owner = info.Owner();
        if (!owner || !EqualsIgnoringCase(info.process.szExeFile, fileName)) continue;
        std::wstring account;
        if (!AccountNameOf(owner, account) || EqualsIgnoringCase(account, userName)) return true;
    }
    return false;
}

std::optional<std::wstring> BuildCommandLine(const APPLICATION_PARAMS& entry) {
    if (PathHoldsQuote(entry.path)) return std::nullopt;
    bool quote = !IsQuoted(entry.path) && entry.path.find_first_of(L" \t") != std::wstring::npos;
    std::wstring line = quote ? L"\"" + entry.path + L"\"" : entry.path;
    line += L' ';
    line += entry.cmd_line;
    if (line.size() >= kCommandLineBufferChars) return std::nullopt;
    return line;
}

}  // namespace vx
