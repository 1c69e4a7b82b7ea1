#pragma once
// The IP-address controls of the network page and its dialogs: dotted IPv4
// text in and out.
#include <windows.h>

#include <string>
#include <string_view>

namespace vx {

// True for a text that is not empty and not "0.0.0.0" (an address field that
// holds no address).
bool IsAddressSet(std::wstring_view text);

// Shows a dotted IPv4 address; any other text (empty among them) leaves the
// control blank.
void ShowAddress(HWND control, const std::wstring& text);

// The address as dotted text, a blank field reading 0; empty while every field
// is blank.
std::wstring ReadAddress(HWND control);

// How many of the control's four fields hold a number.
int FilledAddressFields(HWND control);

}  // namespace vx
