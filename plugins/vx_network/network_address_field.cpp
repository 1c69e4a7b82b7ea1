/*
 * Converts between dotted IPv4 text and the common IP-address control. Text is parsed strictly
 * before it is shown, and reading builds the text from the control's packed address.
 */
#include "network_address_field.h"

#include <commctrl.h>

namespace vx {
namespace {

// The four numbers of "a.b.c.d", each 0-255 of one to three digits.
bool ParseDottedAddress(std::wstring_view text, BYTE (&parts)[4]) {
    size_t at = 0;
    for (int part = 0; part < 4; ++part) {
        if (part > 0) {
            if (at >= text.size() || text[at] != L'.') return false;
            ++at;
        }
        size_t digits = 0;
        unsigned value = 0;
        // At most three digits make a part: "1234.0.0.0" reads 123, then fails because '4' is not
        // the expected dot.
        while (at < text.size() && text[at] >= L'0' && text[at] <= L'9' && digits < 3) {
            value = value * 10 + static_cast<unsigned>(text[at] - L'0');
            ++at;
            ++digits;
        }
        if (digits == 0 || value > 255) return false;
        parts[part] = static_cast<BYTE>(value);
    }
    return at == text.size();
}

}  // namespace

bool IsAddressSet(std::wstring_view text) { return !text.empty() && text != L"0.0.0.0"; }

void ShowAddress(HWND control, const std::wstring& text) {
    BYTE parts[4] = {};
    if (ParseDottedAddress(text, parts))
        ::SendMessageW(control, IPM_SETADDRESS, 0, MAKEIPADDRESS(parts[0], parts[1], parts[2], parts[3]));
    else
        ::SendMessageW(control, IPM_CLEARADDRESS, 0, 0);
}

std::wstring ReadAddress(HWND control) {
    DWORD address = 0;
    // IPM_GETADDRESS returns how many fields are filled; zero means all are blank.
    if (::SendMessageW(control, IPM_GETADDRESS, 0, reinterpret_cast<LPARAM>(&address)) == 0) return {};
    return std::to_wstring(FIRST_IPADDRESS(address)) + L'.' + std::to_wstring(SECOND_IPADDRESS(address)) + L'.' +
           std::to_wstring(THIRD_IPADDRESS(address)) + L'.' + std::to_wstring(FOURTH_IPADDRESS(address));
}

int FilledAddressFields(HWND control) {
    DWORD address = 0;
    return static_cast<int>(::SendMessageW(control, IPM_GETADDRESS, 0, reinterpret_cast<LPARAM>(&address)));
}

}  // namespace vx
