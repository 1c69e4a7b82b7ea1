// The program the launch fixture (launch_fixture.h) installs. Each start
// appends the exact command line it was given, and a line feed, to
// "<its own path>.txt" in UTF-8, so that every copy records beside itself and
// a test can tell which copy a line started.
// A command line ending in " stay" keeps it running, for at most a minute, so
// that a test finds it running; the test ends it.
// A copy stands in for a program that answers: "<its own path>.answers"
// beside it (UTF-8) holds lines of a text, a TAB and an answer, and the first
// line whose text the command line holds decides how that start ends: with
// the exit code the answer names, or, for "stay", running as above. Without
// such a line it ends with 0.
#include <windows.h>

#include <cwchar>
#include <string>

#include "file/file_io.h"
#include "record_append.h"
#include "text/text_encoding.h"

namespace {

constexpr DWORD kStayMs = 60000;
constexpr wchar_t kStay[] = L"stay";

std::wstring OwnPath() {
    std::wstring path(MAX_PATH, L'\0');
    for (;;) {
        DWORD length = GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
        if (length < path.size()) return path.substr(0, length);
        path.resize(path.size() * 2);
    }
}

bool EndsWith(std::wstring_view text, std::wstring_view end) {
    return text.size() >= end.size() && text.substr(text.size() - end.size()) == end;
}

// The answer of the first line of the answers file whose text the command
// line holds; empty when there is none.
std::wstring AnswerTo(const std::wstring& commandLine) {
    std::string bytes;
    if (!vx::ReadFileBytes(OwnPath() + L".answers", bytes)) return {};
    const std::wstring answers = vx::Utf8ToWide(bytes);
    for (size_t start = 0; start < answers.size();) {
        size_t end = answers.find(L'\n', start);
        if (end == std::wstring::npos) end = answers.size();
        const std::wstring line = answers.substr(start, end - start);
        start = end + 1;
        const size_t tab = line.find(L'\t');
        if (tab != std::wstring::npos && commandLine.find(line.substr(0, tab)) != std::wstring::npos)
            return line.substr(tab + 1);
    }
    return {};
}

}  // namespace

int main() {
    const std::wstring commandLine = GetCommandLineW();
    const std::string line = vx::WideToUtf8(commandLine) + "\n";
    // Copies started at once record side by side.
    if (!vx::testing::AppendRecord(OwnPath() + L".txt", line)) return 1;
    const std::wstring answer = AnswerTo(commandLine);
    if (answer == kStay || EndsWith(commandLine, L" stay")) Sleep(kStayMs);
    return answer.empty() || answer == kStay ? 0 : _wtoi(answer.c_str());
}
