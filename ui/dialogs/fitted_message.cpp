#include "dialogs/fitted_message.h"

#include <algorithm>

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

namespace {

RECT WorkAreaOf(HWND owner) {
    MONITORINFO monitor{};
    monitor.cbSize = sizeof monitor;
    HMONITOR which = owner ? MonitorFromWindow(owner, MONITOR_DEFAULTTOPRIMARY)
                           : MonitorFromPoint(POINT{0, 0}, MONITOR_DEFAULTTOPRIMARY);
    if (!GetMonitorInfoW(which, &monitor)) SystemParametersInfoW(SPI_GETWORKAREA, 0, &monitor.rcWork, 0);
    return monitor.rcWork;
}

// The height of the text as a message box shows it: wrapped at words, tabs expanded.
int TextHeight(HDC dc, const wchar_t* text, int length, int maxWidth) {
    RECT rect{0, 0, maxWidth, 0};
    DrawTextW(dc, text, length, &rect, DT_CALCRECT | DT_WORDBREAK | DT_EXPANDTABS | DT_NOPREFIX);
    return rect.bottom - rect.top;
}

constexpr wchar_t kCutMark[] = L"\r\n\x2026";

// The width of the text of the system's message box in dialog units, where
// it wraps a long line when it does not grow wider for it (it breaks text
// without spaces, such as Chinese, between its characters there).
constexpr int kNarrowestTextDialogUnits = 176;

}  // namespace

std::wstring CutToHeight(const std::wstring& text, HDC dc, int maxWidth, int maxHeight) {
    // Each line is a line of the font high at least: a beginning of more lines
    // than the height holds never fits, and what follows it is not measured.
    TEXTMETRICW font{};
    GetTextMetricsW(dc, &font);
    size_t tooLong = text.size();
    if (font.tmHeight > 0) {
        size_t lines = 0;
        const size_t most = static_cast<size_t>(maxHeight / font.tmHeight) + 1;
        for (size_t at = 0; at < text.size(); ++at)
            if (text[at] == L'\n' && ++lines == most) {
                tooLong = at + 1;
                break;
            }
    }
    if (tooLong == text.size() && TextHeight(dc, text.c_str(), static_cast<int>(text.size()), maxWidth) <= maxHeight)
        return text;
    const auto fits = [&](size_t length) {
        const std::wstring cut = text.substr(0, length) + kCutMark;
        return TextHeight(dc, cut.c_str(), static_cast<int>(cut.size()), maxWidth) <= maxHeight;
    };
    // The longest beginning that fits with the mark: the height grows with the length.
    size_t fitting = 0;
    while (tooLong - fitting > 1) {
        const size_t middle = fitting + (tooLong - fitting) / 2;
        (fits(middle) ? fitting : tooLong) = middle;
    }
    // Whole lines where one fits; never half a character.
    const size_t lineEnd = text.find_last_of(L"\r\n", fitting);
    size_t end = lineEnd != std::wstring::npos && lineEnd > 0 && lineEnd <= fitting ? lineEnd : fitting;
    while (end > 0 && (text[end - 1] == L'\r' || text[end - 1] == L'\n')) --end;
    if (end > 0 && end < text.size() && IS_LOW_SURROGATE(text[end])) --end;
    return text.substr(0, end) + kCutMark;
}

int MessageTextWidthLimit(HWND owner) {
    const RECT work = WorkAreaOf(owner);
    // Half the work area leaves room for the icon, the margins and the frame.
    return (work.right - work.left) / 2;
}

int MessageTextWrapWidth(HDC dc, int widthLimit) {
    // The average character width as dialog units count it.
    constexpr wchar_t kAlphabet[] = L"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";
    SIZE alphabet{};
    GetTextExtentPoint32W(dc, kAlphabet, 52, &alphabet);
    const int unitWidth = (alphabet.cx / 26 + 1) / 2;
    return std::min(widthLimit, MulDiv(kNarrowestTextDialogUnits, unitWidth, 4));
}

int MessageTextHeightLimit(HWND owner, HDC dc) {
    const RECT work = WorkAreaOf(owner);
    TEXTMETRICW font{};
    GetTextMetricsW(dc, &font);
    // Above the text the caption and the frame, around it the margins, below
    // it the buttons: room for six lines of the message's font holds those.
    const int frame = GetSystemMetrics(SM_CYCAPTION) + 2 * GetSystemMetrics(SM_CYFIXEDFRAME);
    return (work.bottom - work.top) - frame - 6 * font.tmHeight;
}

int ShowFittedMessage(HWND owner, const std::wstring& text, const std::wstring& caption, UINT flags) {
    // Measured in the font the message box uses.
    NONCLIENTMETRICSW metrics{};
    metrics.cbSize = sizeof metrics;
    std::wstring fitted = text;
    win::Font font;
    win::MemoryDC dc;
    if (SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof metrics, &metrics, 0) &&
        font.CreateIndirect(metrics.lfMessageFont) && dc && dc.Select(font.Get())) {
        const int width = MessageTextWidthLimit(owner);
        fitted = CutToHeight(BreakWideRuns(text, dc.Get(), width), dc.Get(), MessageTextWrapWidth(dc.Get(), width),
                             MessageTextHeightLimit(owner, dc.Get()));
    }
    return MessageBoxW(owner, fitted.c_str(), caption.c_str(), flags);
}

}  // namespace vx
