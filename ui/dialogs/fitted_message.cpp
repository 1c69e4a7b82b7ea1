#include "dialogs/fitted_message.h"

#include "wtl/gdi.h"

namespace vx {
namespace {

bool IsBreak(wchar_t c) { return c == L' ' || c == L'\t' || c == L'\r' || c == L'\n'; }

}  // namespace

std::wstring BreakWideRuns(const std::wstring& text, HDC dc, int maxWidth) {
    std::wstring fitted;
    fitted.reserve(text.size());
    size_t at = 0;
    while (at < text.size()) {
        if (IsBreak(text[at])) {
            fitted.push_back(text[at++]);
            continue;
        }
        size_t end = at;
        while (end < text.size() && !IsBreak(text[end])) ++end;
        // The run in pieces of as many characters as fit, a surrogate pair never halved.
        while (at < end) {
            int fit = 0;
            SIZE size{};
            GetTextExtentExPointW(dc, text.c_str() + at, static_cast<int>(end - at), maxWidth, &fit, nullptr, &size);
            size_t take = fit > 0 ? static_cast<size_t>(fit) : 1;
            if (at + take < end && take > 1 && IS_HIGH_SURROGATE(text[at + take - 1])) --take;
            if (at + take < end && IS_LOW_SURROGATE(text[at + take])) ++take;
            fitted.append(text, at, take);
            at += take;
            if (at < end) fitted += L"\r\n";
        }
    }
    return fitted;
}

int MessageTextWidthLimit(HWND owner) {
    MONITORINFO monitor{};
    monitor.cbSize = sizeof monitor;
    HMONITOR which = owner ? MonitorFromWindow(owner, MONITOR_DEFAULTTOPRIMARY)
                           : MonitorFromPoint(POINT{0, 0}, MONITOR_DEFAULTTOPRIMARY);
    if (!GetMonitorInfoW(which, &monitor)) SystemParametersInfoW(SPI_GETWORKAREA, 0, &monitor.rcWork, 0);
    // Half the work area leaves room for the icon, the margins and the frame.
    return (monitor.rcWork.right - monitor.rcWork.left) / 2;
}

int ShowFittedMessage(HWND owner, const std::wstring& text, const std::wstring& caption, UINT flags) {
    // Measured in the font the message box uses.
    NONCLIENTMETRICSW metrics{};
    metrics.cbSize = sizeof metrics;
    std::wstring fitted = text;
    win::Font font;
    win::MemoryDC dc;
    if (SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof metrics, &metrics, 0) &&
        font.CreateIndirect(metrics.lfMessageFont) && dc && dc.Select(font.Get()))
        fitted = BreakWideRuns(text, dc.Get(), MessageTextWidthLimit(owner));
    return MessageBoxW(owner, fitted.c_str(), caption.c_str(), flags);
}

}  // namespace vx
