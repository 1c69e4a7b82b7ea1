/*
 * Builds timestamped log lines and sends each one over a new connection to the log pipe, encoded
 * in the ANSI code page. Print formats the text, and SendLogLine stamps and sends it. The reply is
 * read only so that the call returns after the server has handled the line.
 */
#include "debug_log.h"

#include <cstdarg>
#include <cwchar>

#include "os/handle.h"
#include "text/text_encoding.h"

namespace vx {

const wchar_t kDebugLogPipeName[] = L"\\\\.\\pipe\\DebugLogPipe84305DD9";

std::wstring FormatLogLine(const SYSTEMTIME& t, const std::wstring& text) {
    static const wchar_t* const kDays[] = {L"Sun", L"Mon", L"Tue", L"Wed", L"Thu", L"Fri", L"Sat"};
    static const wchar_t* const kMonths[] = {L"Jan", L"Feb", L"Mar", L"Apr", L"May", L"Jun",
                                             L"Jul", L"Aug", L"Sep", L"Oct", L"Nov", L"Dec"};
    wchar_t stamp[32];
    // wMonth runs from 1 to 12, so (1 + 11) % 12 gives 0 for Jan and (12 + 11) % 12 gives 11 for
    // Dec; the modulo keeps an out-of-range field inside the tables.
    std::swprintf(stamp, 32, L"%ls %ls %02u %02u:%02u:%02u %04u ", kDays[t.wDayOfWeek % 7],
                  kMonths[(t.wMonth + 11) % 12], t.wDay, t.wHour, t.wMinute, t.wSecond, t.wYear);
    std::wstring line = stamp + text;
    // Cutting to two below the limit leaves room for the line feed: a 5000-character line becomes
    // 4190 characters plus the line feed.
    if (line.size() > kDebugLogLineChars - 2) line.resize(kDebugLogLineChars - 2);
    if (line.back() != L'\n') line.push_back(L'\n');
    return line;
}

void SendLogLine(const std::wstring& text) {
    SYSTEMTIME now;
    GetLocalTime(&now);
    std::string bytes = EncodeText(CP_ACP, FormatLogLine(now, text));
    // One connection per line; a busy server is waited for up to 500 ms.
    const ULONGLONG deadline = GetTickCount64() + 500;
    win::Handle pipe;
    for (;;) {
        // The quality-of-service flags let the server identify the client but not act as it.
        pipe.Reset(CreateFileW(kDebugLogPipeName, GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_EXISTING,
                               SECURITY_SQOS_PRESENT | SECURITY_IDENTIFICATION, nullptr));
        if (pipe) break;
        ULONGLONG now = GetTickCount64();
        if (GetLastError() != ERROR_PIPE_BUSY || now >= deadline) return;
        WaitNamedPipeW(kDebugLogPipeName, static_cast<DWORD>(deadline - now));
    }
    DWORD mode = PIPE_READMODE_MESSAGE;
    SetNamedPipeHandleState(pipe.Get(), &mode, nullptr, nullptr);
    DWORD done = 0;
    if (WriteFile(pipe.Get(), bytes.data(), static_cast<DWORD>(bytes.size()), &done, nullptr)) {
        char answer[64];
        ReadFile(pipe.Get(), answer, sizeof answer, &done, nullptr);
    }
}

std::wstring FormatLogText(const wchar_t* format, va_list args) {
    wchar_t text[kDebugLogLineChars];
    // _vsnwprintf does not terminate a truncated result, hence the explicit null in the last slot.
    _vsnwprintf(text, kDebugLogLineChars - 1, format, args);
    text[kDebugLogLineChars - 1] = L'\0';
    return text;
}

int CDebugLog::Print(const wchar_t* format, ...) {
    va_list args;
    va_start(args, format);
    std::wstring text = FormatLogText(format, args);
    va_end(args);
    SendLogLine(text);
    return 1;
}

}  // namespace vx
