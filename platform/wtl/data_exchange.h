#pragma once
// Data exchange between a dialog's controls and the values they edit. With
// save set the control's content goes into the value (the dialog's values are
// being stored), otherwise the value goes into the control (being shown).
#include <windows.h>

#include <string>

namespace vx::win {

// The control's whole text and a string. False when the control does not
// exist or does not take the text; the value is then unchanged.
bool ExchangeText(HWND dialog, int controlId, std::wstring& value, bool save);

}  // namespace vx::win
