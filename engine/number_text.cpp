#include "number_text.h"

#include <climits>
#include <cmath>

namespace vx {
namespace {

bool IsDigit(wchar_t c) { return c >= L'0' && c <= L'9'; }

size_t SkipSpace(std::wstring_view text) {
    size_t i = 0;
    while (i < text.size() && (text[i] == L' ' || text[i] == L'\t' || text[i] == L'\r' || text[i] == L'\n')) ++i;
    return i;
}

}  // namespace

long ReadDecimal(std::wstring_view text) {
    size_t i = SkipSpace(text);
    bool negative = false;
    if (i < text.size() && (text[i] == L'+' || text[i] == L'-')) negative = text[i++] == L'-';
    long long value = 0;
    for (; i < text.size() && IsDigit(text[i]); ++i) {
        value = value * 10 + (text[i] - L'0');
        if (value > static_cast<long long>(LONG_MAX) + 1) value = static_cast<long long>(LONG_MAX) + 1;
    }
    if (negative) value = -value;
    if (value > LONG_MAX) value = LONG_MAX;
    return static_cast<long>(value);
}

bool ReadReal(std::wstring_view text, double& value) {
    size_t i = SkipSpace(text);
    bool negative = false;
    if (i < text.size() && (text[i] == L'+' || text[i] == L'-')) negative = text[i++] == L'-';
    bool digits = false;
    double result = 0;
    for (; i < text.size() && IsDigit(text[i]); ++i, digits = true) result = result * 10 + (text[i] - L'0');
    if (i < text.size() && (text[i] == L'.' || text[i] == L',')) {
        double scale = 0.1;
        for (++i; i < text.size() && IsDigit(text[i]); ++i, digits = true, scale /= 10) result += (text[i] - L'0') * scale;
    }
    if (!digits) return false;
    value = negative ? -result : result;
    return true;
}

std::wstring FormatFixed6(double value) {
    bool negative = value < 0;
    long long micro = std::llround(std::fabs(value) * 1e6);
    std::wstring fraction = std::to_wstring(micro % 1000000);
    fraction.insert(0, 6 - fraction.size(), L'0');
    return (negative && micro != 0 ? L"-" : L"") + std::to_wstring(micro / 1000000) + L"." + fraction;
}

}  // namespace vx
