// The program the launch fixture (launch_fixture.h) installs. Each start
// appends the exact command line it was given, and a line feed, to
// "<its own path>.txt" in UTF-8, so that every copy records beside itself and
// a test can tell which copy a line started.
// A command line ending in " stay" keeps it running, for at most a minute, so
// that a test finds it running; the test ends it.
#include <windows.h>

#include <string>

#include "record_append.h"
#include "text/text_encoding.h"

namespace {

constexpr DWORD kStayMs = 60000;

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

}  // namespace

int main() {
    const std::wstring commandLine = GetCommandLineW();
    const std::string line = vx::WideToUtf8(commandLine) + "\n";
    // Copies started at once record side by side.
    if (!vx::testing::AppendRecord(OwnPath() + L".txt", line)) return 1;
    if (EndsWith(commandLine, L" stay")) Sleep(kStayMs);
    return 0;
}
