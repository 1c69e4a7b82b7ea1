/*
 * Walks the visible controls of a dialog page, going only into dialogs and tab controls, and sorts
 * each into a small set of kinds by window class and style. From those kinds it checks where
 * controls sit against a screen area, their parents and nearby group box frames. It measures texts
 * in each control's own font with a tenth to spare, compares the colons on field labels per
 * dialog, and gathers the texts a user reads. All rectangles are compared in screen coordinates.
 * Each check returns one message line per fault, built from Describe and RectText.
 */
#include "page_layout_probe.h"

#include <commctrl.h>

#include <algorithm>
#include <cwctype>

namespace vx::uitest {
namespace {

// The room a control needs around its text, in pixels, as the system draws it.
constexpr int kPushButtonMargin = 8;  // the raised edge and the focus frame on both sides
constexpr int kCheckBoxRoom = 19;     // the box and the gap before the text
// Only the caption's width is checked for group boxes, because TextMisfit sets their needed height
// to 0.
constexpr int kGroupBoxCaptionRoom = 16;
constexpr int kFrameClearance = 3;  // between a group box's frame line and what it holds

std::wstring ClassOf(HWND window) {
    // A class name longer than 63 characters comes back cut short and then matches none of the
    // names KindOf compares against.
    wchar_t name[64] = {};
    GetClassNameW(window, name, 64);
    return name;
}

std::wstring TextOf(HWND window) {
    // Allocates the length plus one for the terminator WM_GETTEXT writes, then resizes to the
    // count it returns, which drops the terminator.
    std::wstring text(static_cast<size_t>(SendMessageW(window, WM_GETTEXTLENGTH, 0, 0)) + 1, L'\0');
    text.resize(static_cast<size_t>(SendMessageW(window, WM_GETTEXT, text.size(), reinterpret_cast<LPARAM>(text.data()))));
    return text;
}

LONG StyleOf(HWND window) { return GetWindowLongW(window, GWL_STYLE); }

RECT ScreenRect(HWND window) {
    RECT rect{};
    GetWindowRect(window, &rect);
    return rect;
}

RECT ClientScreenRect(HWND window) {
    RECT rect{};
    GetClientRect(window, &rect);
    // Mapping the two corners to the screen makes the client area comparable with GetWindowRect
    // results.
    MapWindowPoints(window, nullptr, reinterpret_cast<POINT*>(&rect), 2);
    return rect;
}

// Shared edges count as contained, so a control flush with the area's border passes.
bool Contains(const RECT& outer, const RECT& inner) {
    return inner.left >= outer.left && inner.top >= outer.top && inner.right <= outer.right &&
           inner.bottom <= outer.bottom;
}

bool Overlap(const RECT& a, const RECT& b) {
    RECT both{};
    // IntersectRect fails on an empty intersection, so rectangles that only share an edge (one's
    // right at 10, the other's left at 10) do not overlap.
    return IntersectRect(&both, &a, &b) != FALSE;
}

std::wstring RectText(const RECT& rect) {
    return L"(" + std::to_wstring(rect.left) + L"," + std::to_wstring(rect.top) + L")-(" + std::to_wstring(rect.right) +
           L"," + std::to_wstring(rect.bottom) + L")";
}

enum class Kind { Other, Dialog, Tab, Static, PushButton, CheckBox, GroupBox, DropDownList };

Kind KindOf(HWND window) {
    const std::wstring name = ClassOf(window);
    const LONG style = StyleOf(window);
    // Static controls count only in text styles, so images, frames and owner-drawn statics fall to
    // Other.
    if (name == L"#32770" || name == L"WTL_DlgContainer") return Kind::Dialog;
    if (name == WC_TABCONTROLW || name == L"VxDialogTab") return Kind::Tab;
    if (name == L"Static") {
        switch (style & SS_TYPEMASK) {
        case SS_LEFT: case SS_CENTER: case SS_RIGHT: case SS_SIMPLE: case SS_LEFTNOWORDWRAP: return Kind::Static;
        default: return Kind::Other;
        }
    }
    if (name == L"Button") {
        // Bitmap and icon buttons show no text to measure, so they are left out.
        if (style & (BS_BITMAP | BS_ICON)) return Kind::Other;
        switch (style & BS_TYPEMASK) {
        case BS_PUSHBUTTON: case BS_DEFPUSHBUTTON: return Kind::PushButton;
        case BS_CHECKBOX: case BS_AUTOCHECKBOX: case BS_RADIOBUTTON: case BS_3STATE: case BS_AUTO3STATE:
        // Push-like check boxes and radio buttons are drawn as buttons and get the push button
        // margin; the other radio buttons are measured as check boxes.
        case BS_AUTORADIOBUTTON: return (style & BS_PUSHLIKE) ? Kind::PushButton : Kind::CheckBox;
        case BS_GROUPBOX: return Kind::GroupBox;
        default: return Kind::Other;
        }
    }
    // The low two style bits hold the combo box type, and only a drop-down list shows the selected
    // text in its own face.
    if (name == L"ComboBox" && (style & 3) == CBS_DROPDOWNLIST) return Kind::DropDownList;
    return Kind::Other;
}

bool HoldsControls(HWND window) {
    const Kind kind = KindOf(window);
    return kind == Kind::Dialog || kind == Kind::Tab;
}

std::vector<HWND> VisibleChildren(HWND parent) {
    std::vector<HWND> children;
    // Siblings are walked in Z order, and IsWindowVisible also drops children of hidden windows.
    for (HWND child = GetWindow(parent, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT))
        if (IsWindowVisible(child)) children.push_back(child);
    return children;
}

// Every visible control below the window, walking into dialogs and tab controls only.
void CollectControls(HWND parent, std::vector<HWND>& controls) {
    for (HWND child : VisibleChildren(parent)) {
        controls.push_back(child);
        // A container is added before its own children, so the list is depth first.
        if (HoldsControls(child)) CollectControls(child, controls);
    }
}

HFONT FontOf(HWND control) {
    auto font = reinterpret_cast<HFONT>(SendMessageW(control, WM_GETFONT, 0, 0));
    // A control that was never given a font is measured in the system font.
    return font ? font : static_cast<HFONT>(GetStockObject(SYSTEM_FONT));
}

// The room the text takes in the control's font: on one line, or broken into
// lines no wider than `wrapWidth` (the width grows past it for a word too long).
SIZE TextExtent(HWND control, const std::wstring& text, bool prefix, int wrapWidth = 0) {
    // A screen DC is enough for measuring; the old font is put back before the DC is released.
    HDC dc = GetDC(nullptr);
    HGDIOBJ old = SelectObject(dc, FontOf(control));
    RECT rect{0, 0, wrapWidth, 0};
    UINT format = DT_CALCRECT | DT_EXPANDTABS | (prefix ? 0 : DT_NOPREFIX);
    // A wrap width of 0 means one line; otherwise DT_CALCRECT grows the bottom to hold every line.
    format |= wrapWidth > 0 ? DT_WORDBREAK : DT_SINGLELINE;
    DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &rect, format);
    SelectObject(dc, old);
    ReleaseDC(nullptr, dc);
    return {rect.right - rect.left, rect.bottom - rect.top};
}

// "Ag" has both an ascender and a descender, so its height is a full line of the font.
int LineHeight(HWND control) { return TextExtent(control, L"Ag", false).cy; }

// Why the control's text does not fit it; empty when it does. A text must fit
// with a tenth to spare: dialog units follow the average width of the Latin
// letters of the dialog's font, so the same text in another script or on a
// system with another font for "MS Shell Dlg" runs up to that much wider.
std::wstring TextMisfit(HWND control) {
    const std::wstring text = TextOf(control);
    if (text.empty()) return {};
    RECT client{};
    GetClientRect(control, &client);
    // A client rectangle starts at 0,0, so its right and bottom are the width and height.
    const int width = client.right, height = client.bottom;
    const LONG style = StyleOf(control);
    // Wrapping at ten elevenths of the room leaves the tenth to spare; 110 pixels wrap at 100.
    auto spare = [](int room) { return room * 10 / 11; };
    int room = 0, extraHeight = 0;
    bool prefix = true, wraps = false;
    switch (KindOf(control)) {
    case Kind::Static: {
        const UINT type = style & SS_TYPEMASK;
        prefix = (style & SS_NOPREFIX) == 0;
        wraps = type != SS_SIMPLE && type != SS_LEFTNOWORDWRAP;
        break;
    }
    case Kind::PushButton:
        room = kPushButtonMargin;
        extraHeight = 4;
        wraps = (style & BS_MULTILINE) != 0;
        break;
    case Kind::CheckBox:
        room = kCheckBoxRoom;
        wraps = (style & BS_MULTILINE) != 0;
        break;
    case Kind::GroupBox: room = kGroupBoxCaptionRoom; break;
    default: return {};
    }
    SIZE need = TextExtent(control, text, prefix, wraps ? spare(width - room) : 0);
    // A push button 80 wide whose text measures 60 needs 60*11/10 + 8 = 74 and fits; plain statics
    // add no room.
    need.cx = need.cx * 11 / 10 + room;
    // Group box captions sit on the frame line, so only their width is checked.
    need.cy = KindOf(control) == Kind::GroupBox ? 0 : need.cy + extraHeight;
    if (need.cx <= width && need.cy <= height) return {};
    return L"needs " + std::to_wstring(need.cx) + L"x" + std::to_wstring(need.cy) + L", has " +
           std::to_wstring(width) + L"x" + std::to_wstring(height);
}

// Whether a control beside a group box keeps clear of its frame: inside it
// with room, around it, or a check box or radio button standing as its title.
bool ClearOfFrame(HWND control, HWND group) {
    const RECT frame = ScreenRect(group), rect = ScreenRect(control);
    if (!Overlap(frame, rect)) return true;
    // A group box wholly around this group's frame encloses it rather than crossing it.
    if (KindOf(control) == Kind::GroupBox && Contains(rect, frame)) return true;
    const int caption = LineHeight(group);
    // The frame line runs through the caption, so the inner area starts half a caption line plus
    // the clearance below the top; with a 13-pixel line that is 6 + 3 = 9.
    const RECT inside{frame.left + kFrameClearance, frame.top + caption / 2 + kFrameClearance,
                      frame.right - kFrameClearance, frame.bottom - kFrameClearance};
    if (Contains(inside, rect)) return true;
    // A check box or radio button may stand on the top edge as the group's title, between half a
    // line above it and a line plus the clearance below, strictly inside the side edges.
    const bool title = KindOf(control) == Kind::CheckBox && rect.top >= frame.top - caption / 2 &&
                       rect.bottom <= frame.top + caption + kFrameClearance && rect.left > frame.left &&
                       rect.right < frame.right;
    return title;
}

void AddColumnHeadings(HWND list, std::vector<PageText>& texts) {
    for (int column = 0;; ++column) {
        wchar_t text[128] = {};
        LVCOLUMNW header{};
        header.mask = LVCF_TEXT;
        header.pszText = text;
        header.cchTextMax = 128;
        // LVM_GETCOLUMN fails past the last column, which ends the loop; headings longer than 127
        // characters come back cut short.
        if (!SendMessageW(list, LVM_GETCOLUMNW, column, reinterpret_cast<LPARAM>(&header))) return;
        if (text[0]) texts.push_back({list, text});
    }
}

void AddTabs(HWND tabs, std::vector<PageText>& texts) {
    const auto count = static_cast<int>(SendMessageW(tabs, TCM_GETITEMCOUNT, 0, 0));
    for (int index = 0; index < count; ++index) {
        wchar_t text[128] = {};
        TCITEMW item{};
        item.mask = TCIF_TEXT;
        item.pszText = text;
        item.cchTextMax = 128;
        // Tabs that fail to report or have no text are skipped.
        if (SendMessageW(tabs, TCM_GETITEMW, index, reinterpret_cast<LPARAM>(&item)) && text[0])
            texts.push_back({tabs, text});
    }
}

}  // namespace

std::wstring Describe(HWND control) {
    // Reads like: Button 1 "OK".
    return ClassOf(control) + L" " + std::to_wstring(GetDlgCtrlID(control)) + L" \"" + TextOf(control) + L"\"";
}

std::vector<std::wstring> ControlsOutOfPlace(HWND page, const RECT& area) {
    std::vector<std::wstring> faults;
    // The page itself must also lie inside the area, not only its controls.
    if (!Contains(area, ScreenRect(page)))
        faults.push_back(L"the page " + RectText(ScreenRect(page)) + L" is larger than the page area " + RectText(area));
    std::vector<HWND> controls;
    CollectControls(page, controls);
    for (HWND control : controls) {
        const RECT rect = ScreenRect(control);
        if (!Contains(area, rect))
            faults.push_back(Describe(control) + L" " + RectText(rect) + L" lies outside the page area " + RectText(area));
        // Each ancestor up to the page must hold the control in its client area, giving one line
        // per ancestor that clips it; the area check above covers the page.
        for (HWND parent = GetParent(control); parent && parent != page; parent = GetParent(parent))
            if (!Contains(ClientScreenRect(parent), rect))
                faults.push_back(Describe(control) + L" " + RectText(rect) + L" sticks out of " + Describe(parent));
    }
    for (HWND group : controls) {
        if (KindOf(group) != Kind::GroupBox) continue;
        // Every visible sibling of the group box is tested, including controls the walk did not
        // reach.
        for (HWND control : VisibleChildren(GetParent(group)))
            if (control != group && !ClearOfFrame(control, group))
                faults.push_back(Describe(control) + L" " + RectText(ScreenRect(control)) + L" crosses the frame of " +
                                 Describe(group) + L" " + RectText(ScreenRect(group)));
    }
    return faults;
}

std::vector<std::wstring> TextsThatDoNotFit(HWND page) {
    std::vector<std::wstring> faults;
    std::vector<HWND> controls;
    CollectControls(page, controls);
    for (HWND control : controls)
        if (std::wstring misfit = TextMisfit(control); !misfit.empty()) faults.push_back(Describe(control) + L": " + misfit);
    return faults;
}

namespace {

bool IsField(HWND window) {
    const std::wstring name = ClassOf(window);
    return name == L"Edit" || name == L"ComboBox" || name == L"SysIPAddress32" || name == HOTKEY_CLASSW;
}

// A label is a nonempty static other than a lone colon whose next window in Z order is a field, or
// a second such label that is followed by a field; depth stops the chain after one label. The next
// window's visibility is not checked.
bool IsFieldLabel(HWND window, int depth = 0) {
    if (KindOf(window) != Kind::Static || TextOf(window).empty() || TextOf(window) == L":") return false;
    HWND next = GetWindow(window, GW_HWNDNEXT);
    return next && (IsField(next) || (depth == 0 && IsFieldLabel(next, 1)));
}

}  // namespace

std::vector<std::wstring> LabelsWithMixedColons(HWND page) {
    std::vector<std::wstring> faults;
    // Labels are compared only among direct children of the same dialog, the page and each nested
    // dialog counting apart.
    std::vector<HWND> dialogs{page};
    std::vector<HWND> controls;
    CollectControls(page, controls);
    for (HWND control : controls)
        if (KindOf(control) == Kind::Dialog) dialogs.push_back(control);
    for (HWND dialog : dialogs) {
        std::vector<HWND> withColon, without;
        for (HWND child : VisibleChildren(dialog)) {
            if (!IsFieldLabel(child)) continue;
            (TextOf(child).back() == L':' ? withColon : without).push_back(child);
        }
        // A dialog whose labels all agree, with or without colons, is not reported; otherwise each
        // label without a colon is named against the first label that has one.
        if (withColon.empty() || without.empty()) continue;
        for (HWND label : without)
            faults.push_back(Describe(label) + L" has no colon, unlike " + Describe(withColon.front()));
    }
    return faults;
}

std::vector<PageText> VisibleTexts(HWND page) {
    std::vector<PageText> texts;
    std::vector<HWND> controls;
    CollectControls(page, controls);
    for (HWND control : controls) {
        const std::wstring name = ClassOf(control);
        switch (KindOf(control)) {
        case Kind::Static: case Kind::PushButton: case Kind::CheckBox: case Kind::GroupBox: case Kind::DropDownList:
            // For a drop-down list, the window text is its selected item.
            if (std::wstring text = TextOf(control); !text.empty()) texts.push_back({control, text});
            break;
        case Kind::Tab: AddTabs(control, texts); break;
        default:
            // Only list views that show column headers contribute their headings.
            if (name == WC_LISTVIEWW && !(StyleOf(control) & LVS_NOCOLUMNHEADER)) AddColumnHeadings(control, texts);
            break;
        }
    }
    return texts;
}

std::vector<std::wstring> LatinWordsOutside(const std::wstring& text, const std::vector<std::wstring>& kept) {
    // Only ASCII letters form words, so digits, accented letters and apostrophes end a word.
    auto latin = [](wchar_t c) { return (c >= L'A' && c <= L'Z') || (c >= L'a' && c <= L'z'); };
    auto same = [](const std::wstring& a, const std::wstring& b) {
        return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](wchar_t x, wchar_t y) {
                   return std::towlower(x) == std::towlower(y);
               });
    };
    std::vector<std::wstring> words;
    for (size_t at = 0; at < text.size();) {
        if (!latin(text[at])) {
            ++at;
            continue;
        }
        size_t end = at;
        while (end < text.size() && latin(text[end])) ++end;
        std::wstring word = text.substr(at, end - at);
        // Single letters are skipped, and a repeated word is listed each time; "Save file 2x" with
        // "save" kept gives only "file", as the x after the 2 stands alone.
        if (word.size() > 1 && std::none_of(kept.begin(), kept.end(), [&](const std::wstring& k) { return same(k, word); }))
            words.push_back(word);
        at = end;
    }
    return words;
}

}  // namespace vx::uitest
