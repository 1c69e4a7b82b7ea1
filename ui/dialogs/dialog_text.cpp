/*
 * Puts language-table texts on dialog controls and titles, and shows message boxes whose text and
 * caption come from language keys.
 */
#include "dialogs/dialog_text.h"

#include "engine/language_table.h"

namespace vx {

void SetCaptions(const CLanguageTable& language, HWND dialog, std::initializer_list<ControlCaption> captions,
                 const wchar_t* titleKey) {
    for (const ControlCaption& caption : captions)
        language.SetWindowTextByKey(GetDlgItem(dialog, caption.controlId), caption.key);
    // A null title key leaves the dialog's title untouched.
    if (titleKey != nullptr) language.SetWindowTextByKey(dialog, titleKey);
}

int ShowLanguageMessage(const CLanguageTable& language, HWND owner, const wchar_t* textKey, const wchar_t* captionKey,
                        UINT flags) {
    // The result is MessageBoxW's answer, the ID of the button pressed.
    return MessageBoxW(owner, language.Translate(textKey).c_str(), language.Translate(captionKey).c_str(), flags);
}

}  // namespace vx
