/*
 * Moves a dialog control's text into the string when saving, and the string into the control
 * otherwise.
 */
#include "data_exchange.h"

#include "window.h"

namespace vx::win {

bool ExchangeText(HWND dialog, int controlId, std::wstring& value, bool save) {
    Window control(::GetDlgItem(dialog, controlId));
    if (control.Handle() == nullptr) return false;
    if (!save) return control.SetText(value);
    value = control.Text();
    return true;
}

}  // namespace vx::win
