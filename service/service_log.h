#pragma once
// The service's debug lines ("VSVC: ..."), sent to the log pipe of the main
// program; tests collect them instead.
#include <functional>
#include <string>

namespace vx {

using LogSink = std::function<void(const std::wstring& text)>;

class CServiceLog {
public:
    // Without a sink the lines go to the log pipe.
    explicit CServiceLog(LogSink sink = {});
    // Formats with the Windows runtime's rules ("%s" takes a wide string).
    void LogLine(const wchar_t* format, ...) const;

private:
    LogSink sink_;
};

}  // namespace vx
