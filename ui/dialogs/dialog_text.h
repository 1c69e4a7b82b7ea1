#pragma once
// Language texts on the program's dialogs: control captions and messages.
#include <windows.h>

#include <initializer_list>
#include <string>

namespace vx {

class CLanguageTable;

struct ControlCaption {
    int controlId;
    const wchar_t* key;
};

// Each control (and, with a title key, the dialog) takes its key's text; a
// key without a text leaves the caption the resource gave it.
void SetCaptions(const CLanguageTable& language, HWND dialog, std::initializer_list<ControlCaption> captions,
                 const wchar_t* titleKey = nullptr);

// A message box with the texts of two keys; its answer.
int ShowLanguageMessage(const CLanguageTable& language, HWND owner, const wchar_t* textKey, const wchar_t* captionKey,
                        UINT flags);

}  // namespace vx
