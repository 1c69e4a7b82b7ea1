#include "service_log.h"

#include <cstdarg>
#include <cwchar>

#include "debug_log.h"

namespace vx {

CServiceLog::CServiceLog(LogSink sink) : sink_(sink ? std::move(sink) : LogSink(SendLogLine)) {}

void CServiceLog::LogLine(const wchar_t* format, ...) const {
    wchar_t text[kDebugLogLineChars];
    va_list args;
    va_start(args, format);
    _vsnwprintf(text, kDebugLogLineChars - 1, format, args);
    va_end(args);
    text[kDebugLogLineChars - 1] = L'\0';
    sink_(text);
}

}  // namespace vx
