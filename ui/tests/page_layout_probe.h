#pragma once
// Looks at a dialog page shown by another thread as a reviewer would: which
// controls stick out of the page or cut through a frame, which texts do not
// fit their controls in the controls' own fonts, and which visible texts are
// left in English.
#include <windows.h>

#include <string>
#include <vector>

namespace vx::uitest {

// One visible text of a page and the control that shows it.
struct PageText {
    HWND control;
    std::wstring text;
};

// Every visible control below `page` (the pages of its tab controls included)
// that lies outside `area` (screen coordinates) or outside one of its own
// parents, or that crosses the frame of a group box beside it. One line each.
std::vector<std::wstring> ControlsOutOfPlace(HWND page, const RECT& area);

// Every visible static text, check box, radio button, button and group box
// below `page` whose text does not fit it in the control's font. One line each.
std::vector<std::wstring> TextsThatDoNotFit(HWND page);

// The labels of the page's fields (a static text before an edit, a list or an
// address field, or before another such label), when on one dialog some end
// with a colon and others do not. One line each.
std::vector<std::wstring> LabelsWithMixedColons(HWND page);

// The texts a user reads on the page: captions of its statics and buttons,
// the selected text of its drop-down lists, the tabs of its tab controls and
// the column headings of its lists.
std::vector<PageText> VisibleTexts(HWND page);

// The Latin words of the text that are not in `kept` (compared without regard to case).
std::vector<std::wstring> LatinWordsOutside(const std::wstring& text, const std::vector<std::wstring>& kept);

// A short description of a control for failure messages: its class, id and text.
std::wstring Describe(HWND control);

}  // namespace vx::uitest
