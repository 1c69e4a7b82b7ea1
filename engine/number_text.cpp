/*
 * Reads and writes decimal numbers digit by digit, so the results do not depend on the C runtime's
 * locale. The three integer readers share one scan that skips white space, takes a sign and caps
 * the magnitude, and each narrows that to its own range. ReadReal accepts '.' or ',' as the
 * separator, and FormatFixed6 always writes '.'.
 */
#include "number_text.h"

#include <algorithm>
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

// Sign and magnitude, the magnitude held at 2^32 at most.
long long ReadSignedMagnitude(std::wstring_view text) {
    size_t i = SkipSpace(text);
    bool negative = false;
    if (i < text.size() && (text[i] == L'+' || text[i] == L'-')) negative = text[i++] == L'-';
    long long value = 0;
    // The cap at 2^32 keeps value * 10 from overflowing however many digits follow: "99999999999"
    // stops at 4294967296.
    for (; i < text.size() && IsDigit(text[i]); ++i) value = std::min(value * 10 + (text[i] - L'0'), 1LL << 32);
    return negative ? -value : value;
}

}  // namespace

long ReadDecimal(std::wstring_view text) {
    return static_cast<long>(std::clamp<long long>(ReadSignedMagnitude(text), LONG_MIN, LONG_MAX));
}

bool ReadExactInt32(std::wstring_view text, int32_t& value) {
    size_t i = SkipSpace(text);
    const bool negative = i < text.size() && text[i] == L'-';
    if (i < text.size() && (text[i] == L'+' || text[i] == L'-')) ++i;
    const size_t digits = i;
    long long magnitude = 0;
    for (; i < text.size() && IsDigit(text[i]); ++i) {
        magnitude = magnitude * 10 + (text[i] - L'0');
        // 2^31 itself passes so that "-2147483648" fits; "+2147483648" is turned away by the check
        // below.
        if (magnitude > (1LL << 31)) return false;
    }
    // At least one digit, then only white space: "12x" fails and " 12 " gives 12.
    if (i == digits || SkipSpace(text.substr(i)) != text.size() - i) return false;
    const long long signedValue = negative ? -magnitude : magnitude;
    if (signedValue > INT32_MAX) return false;
    value = static_cast<int32_t>(signedValue);
    return true;
}

unsigned long ReadUnsignedDecimal(std::wstring_view text) {
    long long value = ReadSignedMagnitude(text);
    if (value > 0xFFFFFFFFLL) return 0xFFFFFFFFUL;
    // The conversion wraps negatives modulo 2^32, so "-1" gives 4294967295.
    return static_cast<unsigned long>(value);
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
        // Each digit after the separator adds at a tenth of the previous scale: "3,25" is 3 + 0.2
        // + 0.05.
        for (++i; i < text.size() && IsDigit(text[i]); ++i, digits = true, scale /= 10) result += (text[i] - L'0') * scale;
    }
    if (!digits) return false;
    value = negative ? -result : result;
    return true;
}

std::wstring FormatFixed6(double value) {
    bool negative = value < 0;
    // Rounded to millionths before splitting, so -0.0000004 rounds to 0 and prints "0.000000"
    // without a sign.
    long long micro = std::llround(std::fabs(value) * 1e6);
    std::wstring fraction = std::to_wstring(micro % 1000000);
    // Leading zeros restore the six places: 5 millionths become "000005".
    fraction.insert(0, 6 - fraction.size(), L'0');
    return (negative && micro != 0 ? L"-" : L"") + std::to_wstring(micro / 1000000) + L"." + fraction;
}

}  // namespace vx
