#pragma once
// Debug lines to the log pipe. The client sends and forgets: without a
// server listening, a line is dropped at once.
#include <windows.h>

#include <cstdarg>
#include <string>

namespace vx {

extern const wchar_t kDebugLogPipeName[];
constexpr size_t kDebugLogLineChars = 4192;

// "Sat Dec 12 18:37:16 2026 " + text + "\n" (the line feed only when the text
// lacks one), cut to fit kDebugLogLineChars - 1 characters.
std::wstring FormatLogLine(const SYSTEMTIME& localTime, const std::wstring& text);

// A debug line's text from a format with the Windows runtime's rules ("%s"
// takes a wide string); a text that does not fit a line is cut.
std::wstring FormatLogText(const wchar_t* format, va_list args);

class CDebugLog {
public:
    // Formats with the Windows runtime's rules ("%s" takes a wide string).
    int Print(const wchar_t* format, ...);
};

// Sends one formatted line to the log pipe.
void SendLogLine(const std::wstring& text);

}  // namespace vx
