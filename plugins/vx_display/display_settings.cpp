/*
 * Reads and writes the plug-in's numbers in a CConfigStore, turns them into display modes and
 * texts, and decides what an apply does. GetNumber parses each value with ReadReal and clamps it
 * to the int range. ModeOfSettings and StoreMode convert between the store and DISPLAY_MODE.
 * PlanDisplayModeChange compares a target with the current mode, and StoreSwitchBackup rewrites
 * the backup once a switch has succeeded.
 */
#include "display_settings.h"

#include <climits>
#include <cmath>
#include <cwctype>

#include "plugin_sdk/plugin_language.h"
#include "plugin_sdk/summary_html.h"

namespace vx {
namespace {

bool IsDigit(wchar_t c) { return c >= L'0' && c <= L'9'; }

// The number at the front of the text, read the same way whatever locale
// the shared C runtime is in; 0 when the text holds no digits.
double ReadReal(std::wstring_view text) {
    size_t i = 0;
    while (i < text.size() && std::iswspace(text[i])) ++i;
    bool negative = false;
    // A sign is read before any digits, so "-5.7" gives -5.7, which GetNumber truncates to -5.
    if (i < text.size() && (text[i] == L'+' || text[i] == L'-')) negative = text[i++] == L'-';
    double number = 0;
    bool digits = false;
    for (; i < text.size() && IsDigit(text[i]); ++i, digits = true) number = number * 10 + (text[i] - L'0');
    // Digits after '.' also count as digits, so ".5" reads as 0.5 and truncates to 0.
    if (i < text.size() && text[i] == L'.') {
        double scale = 0.1;
        for (++i; i < text.size() && IsDigit(text[i]); ++i, scale /= 10, digits = true)
            number += (text[i] - L'0') * scale;
    }
    if (!digits) return 0;
    // An exponent needs at least one character after the 'e': "1.5e3" gives 1.5 × 10^3 = 1500.
    // Text such as "60Hz" stops at the first non-digit and gives 60.
    if (i + 1 < text.size() && (text[i] == L'e' || text[i] == L'E')) {
        size_t e = i + 1;
        bool negativeExponent = false;
        if (text[e] == L'+' || text[e] == L'-') negativeExponent = text[e++] == L'-';
        int exponent = 0;
        for (; e < text.size() && IsDigit(text[e]); ++e)
            exponent = exponent < 1000 ? exponent * 10 + (text[e] - L'0') : exponent;
        number *= std::pow(10.0, negativeExponent ? -exponent : exponent);
    }
    return negative ? -number : number;
}

std::wstring Unsigned(DWORD number) { return std::to_wstring(number); }

}  // namespace

int GetNumber(const CConfigStore& settings, std::wstring_view path, int defaultValue) {
    auto found = settings.Values().find(path);
    if (found == settings.Values().end()) return defaultValue;
    double number = std::trunc(ReadReal(found->second));
    // Clamped before the cast, because the cast is undefined out of range; "99999999999" gives
    // INT_MAX.
    if (number >= static_cast<double>(INT_MAX)) return INT_MAX;
    if (number <= static_cast<double>(INT_MIN)) return INT_MIN;
    return static_cast<int>(number);
}

DISPLAY_MODE ModeOfSettings(const CConfigStore& settings) {
    DISPLAY_MODE mode;
    mode.width = static_cast<DWORD>(GetNumber(settings, kWidthPath, 0));
    mode.height = static_cast<DWORD>(GetNumber(settings, kHeightPath, 0));
    mode.bpp = static_cast<DWORD>(GetNumber(settings, kBppPath, 0));
    mode.frequency = static_cast<DWORD>(GetNumber(settings, kFrequencyPath, 0));
    return mode;
}

void StoreMode(CConfigStore& settings, const DISPLAY_MODE& mode) {
    settings.SetString(kWidthPath, Unsigned(mode.width));
    settings.SetString(kHeightPath, Unsigned(mode.height));
    settings.SetString(kBppPath, Unsigned(mode.bpp));
    settings.SetString(kFrequencyPath, Unsigned(mode.frequency));
}

std::wstring ResolutionText(DWORD width, DWORD height, DWORD frequency) {
    std::wstring text = std::to_wstring(static_cast<int>(width)) + L" x " + std::to_wstring(static_cast<int>(height));
    if (frequency >= 2) text += L" " + std::to_wstring(static_cast<int>(frequency)) + L" " + Translate(L"HZ");
    return text;
}

std::wstring ColorDepthText(DWORD bpp) { return std::to_wstring(static_cast<int>(bpp)) + L" " + Translate(L"BIT"); }

std::wstring DisplayModeText(const DISPLAY_MODE& mode) {
    return ResolutionText(mode.width, mode.height, mode.frequency) + L", " + ColorDepthText(mode.bpp);
}

DisplayModeChange PlanDisplayModeChange(const CConfigStore& target, const std::optional<DISPLAY_MODE>& current) {
    const bool switchAsked = target.GetInt(kChangeResolutionPath) != 0;
    const DISPLAY_MODE wanted = ModeOfSettings(target);
    DisplayModeChange change;
    if (!current) {
        // Nothing to compare with: the mode is switched all the same, and the
        // backup, not knowing the mode before, switches nothing back.
        if (!switchAsked) return {};
        change.needed = true;
        change.mode = wanted;
        change.backup.SetInt(kChangeResolutionPath, 0);
        return change;
    }
    CConfigStore now;
    StoreMode(now, *current);
    // The backup holds the current values the target lacks or differs in; a
    // switch that succeeds replaces it (StoreSwitchBackup).
    if (change.backup.Diff(target, now) == 0 || !switchAsked || wanted == *current) return {};
    change.needed = true;
    change.mode = wanted;
    return change;
}

void StoreSwitchBackup(CConfigStore& backup, const DISPLAY_MODE& previous) {
    // Reset drops the differing values the plan wrote, so the backup holds only the flag and the
    // previous mode.
    backup.Reset();
    backup.SetInt(kChangeResolutionPath, 1);
    StoreMode(backup, previous);
}

std::wstring FormatDisplaySummary(const CConfigStore& settings) {
    // Only the width, height and depth are shown; the switch flag and the frequency are left out.
    const DISPLAY_MODE mode = ModeOfSettings(settings);
    std::wstring html = kHtmlTableStart;
    html += HtmlBoldLabelRow(Translate(L"DISPLAY_RESOLUTION"), Unsigned(mode.width) + L" x " + Unsigned(mode.height));
    html += HtmlBoldLabelRow(Translate(L"COLOR_DEPTH"), ColorDepthText(mode.bpp));
    html += kHtmlTableEnd;
    return html;
}

}  // namespace vx
