/*
 * Formats a printf-style wide line and hands it to the sink, which is the log pipe sender when no
 * sink was given.
 */
#include "service_log.h"

#include <cstdarg>

#include "engine/debug_log.h"

namespace vx {

CServiceLog::CServiceLog(LogSink sink) : sink_(sink ? std::move(sink) : LogSink(SendLogLine)) {}

void CServiceLog::LogLine(const wchar_t* format, ...) const {
    va_list args;
    va_start(args, format);
    std::wstring text = FormatLogText(format, args);
    va_end(args);
    sink_(text);
}

}  // namespace vx
