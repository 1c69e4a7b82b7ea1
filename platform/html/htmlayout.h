#pragma once
// The HTML engine as the program uses it. A window has one document; the
// program loads pages into it, answers the engine's requests for the
// resources a page names, and works on the page's elements through HELEMENT
// handles.
//
// Handles: an element handed back by these functions is valid until the page
// changes (another load, or the element's removal). To keep one longer, use it
// (HTMLayout_UseElement) and unuse it when done; a used element stays valid,
// detached, after it leaves its page. A clone comes back used.
//
// Texts: pages, fragments, tags, attribute names and 8-bit selectors are
// UTF-8; attribute values, element text and W selectors are UTF-16.
// All calls belong on the thread that owns the window.
#include <windows.h>

#include <functional>
#include <string>
#include <string_view>

namespace vx::html {
class Element;
}

using HELEMENT = vx::html::Element*;

// --- documents behind windows ---

// The engine asks for the data of a resource (a style sheet, a picture) by its
// address, resolved against the page's base URL. The host answers during the
// call with HTMLayoutDataReady, or leaves it unanswered: then a file: address
// or an absolute path is read from disk, and anything else is missing.
struct HTMLLoadRequest {
    HWND hwnd;
    std::wstring uri;
};
using HTMLHostCallback = std::function<void(const HTMLLoadRequest&)>;

bool HTMLayoutSetCallback(HWND hwnd, HTMLHostCallback callback);
bool HTMLayoutDataReady(HWND hwnd, std::wstring_view uri, std::string_view data);

// "screen" or "contrast-screen"; the style sheets' @media rules follow it.
bool HTMLayoutSetMediaType(HWND hwnd, std::wstring_view mediaType);
// Loads a page from its bytes; every text is a page (the reader is lenient),
// so this fails only for a call that is not possible (no window, or a load
// from within a load of the same window).
bool HTMLayoutLoadHtml(HWND hwnd, std::string_view html);
bool HTMLayoutLoadHtmlEx(HWND hwnd, std::string_view html, std::wstring_view baseUrl);

HELEMENT HTMLayoutGetRootElement(HWND hwnd);
HELEMENT HTMLayoutGetFocusElement(HWND hwnd);  // null when no element has the focus
// Gives the element the focus (:focus) and scrolls it into view; false for
// an element that no window shows.
bool HTMLayoutSetFocusElement(HELEMENT element);

// --- finding elements ---

// Called for each element found, in document order; answering true stops.
using HTMLElementCallback = std::function<bool(HELEMENT)>;

// Every element under root (root itself excluded) that matches the selector
// list. False for a null root or a selector that does not parse.
bool HTMLayoutSelectElements(HELEMENT root, std::string_view selector, const HTMLElementCallback& each);
bool HTMLayoutSelectElementsW(HELEMENT root, std::wstring_view selector, const HTMLElementCallback& each);
// The first element under root (root itself excluded) that matches, in
// document order; the search ends there. Null for none, a null root or a
// selector that does not parse.
HELEMENT HTMLayoutSelectFirstW(HELEMENT root, std::wstring_view selector);
// The nearest element at or above the given one that matches, looking at most
// depth levels (the element itself counts; 0: no limit); null when none does.
HELEMENT HTMLayoutSelectParent(HELEMENT element, std::string_view selector, unsigned depth);
HELEMENT HTMLayoutSelectParentW(HELEMENT element, std::wstring_view selector, unsigned depth);

// --- the tree ---

HELEMENT HTMLayoutGetParentElement(HELEMENT element);
unsigned HTMLayoutGetChildrenCount(HELEMENT element);          // child elements
HELEMENT HTMLayoutGetNthChild(HELEMENT element, unsigned n);  // null past the end
bool HTMLayoutGetElementTag(HELEMENT element, std::string& tag);

// A detached deep copy (attributes, style, content), handed back used.
HELEMENT HTMLayoutCloneElement(HELEMENT element);
// Puts the element before the parent's n-th child element (at the end when
// past it), taking it from wherever it was. Refused for the parent itself or
// one of its ancestors, a page's root, and a tree that would grow too deep.
bool HTMLayoutInsertElement(HELEMENT element, HELEMENT parent, unsigned index);
// Takes the element out of its tree; false when it is in none.
bool HTMLayoutDeleteElement(HELEMENT element);

bool HTMLayout_UseElement(HELEMENT element);
// False (and nothing done) for an element that is not in use.
bool HTMLayout_UnuseElement(HELEMENT element);

// --- attributes, text, HTML, style, value ---

bool HTMLayoutGetAttributeByName(HELEMENT element, std::string_view name, std::wstring& value);
bool HTMLayoutSetAttributeByName(HELEMENT element, std::string_view name, std::wstring_view value);
// False when the element has no such attribute.
bool HTMLayoutRemoveAttribute(HELEMENT element, std::string_view name);
unsigned HTMLayoutGetAttributeCount(HELEMENT element);
bool HTMLayoutGetNthAttribute(HELEMENT element, unsigned n, std::string& name, std::wstring& value);

bool HTMLayoutSetElementInnerText16(HELEMENT element, std::wstring_view text);
// The text of the element and everything in it.
bool HTMLayoutGetElementInnerText16(HELEMENT element, std::wstring& text);

enum class HTMLPart { Inner, Outer };
bool HTMLayoutGetElementHtml(HELEMENT element, HTMLPart part, std::string& html);
// Outer replaces the element by the fragment and fails for an element
// without a parent.
bool HTMLayoutSetElementHtml(HELEMENT element, HTMLPart part, std::string_view html);

// One style property of the element ("background-image", "url(...)") over all
// that the style sheets say; an empty value removes it. False for an unknown
// property or a value it cannot take.
bool HTMLayoutSetStyleAttribute(HELEMENT element, std::string_view name, std::wstring_view value);

// A value handed to a control.
struct VALUE {
    enum class Type { Undefined, String };
    Type type = Type::Undefined;
    std::wstring text;
};
void ValueInit(VALUE& value);
bool ValueStringDataSet(VALUE& value, std::wstring_view text);
void ValueClear(VALUE& value);

// An input's value, or for a select control (a select element, or behavior
// select or listview) the option with that value made current. False for an
// undefined value or a select without such an option.
bool HTMLayoutControlSetValue(HELEMENT element, const VALUE& value);

// --- the window ---

// The class of windows that show one document each; registered on first use.
const wchar_t* HTMLayoutClassNameW();
// The engine's part of a window procedure: a window of the engine's class
// calls it for every message, and so does an existing window (a dialog) that
// hosts the engine in its client area. *handled tells whether the engine
// answered the message; when not, it takes its usual course.
LRESULT HTMLayoutProcND(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam, BOOL* handled);
// Offers a keyboard message of a message loop to the engine's window that it
// is for; true when the engine handled it and the loop should not dispatch it.
bool HTMLayoutTranslateMessage(MSG* message);

// Whether the page has an element that Tab stops at (shown and enabled).
bool HTMLayoutHasFocusStop(HWND hwnd);

// The narrowest the page can be shown without overflowing, and its height
// when shown that wide (or any other width); 0 for a window without a page.
unsigned HTMLayoutGetMinWidth(HWND hwnd);
unsigned HTMLayoutGetMinHeight(HWND hwnd, unsigned width);

// Redraws the element; with remeasure its window lays the page out again.
bool HTMLayoutUpdateElement(HELEMENT element, bool remeasure);
enum HTMLUpdateFlags : unsigned {
    kUpdateRedraw = 0,
    kUpdateResetStyleThis = 1u << 0,   // recompute the element's own style
    kUpdateResetStyleDeep = 1u << 1,   // and of everything below it
    kUpdateMeasure = 1u << 2,          // lay the page out again
    kUpdateNow = 1u << 3,              // paint at once, not at the next WM_PAINT
};
bool HTMLayoutUpdateElementEx(HELEMENT element, unsigned flags);
// Lays the page out again and paints it at once.
bool HTMLayoutUpdateWindow(HWND hwnd);

// --- events ---

enum class HTMLMouseCommand { Down, Up, DoubleClick };

struct HTMLMouseParams {
    HTMLMouseCommand command;
    bool handled;      // an element's behaviour (button, link, list) has taken it
    HELEMENT target;   // the deepest element under the mouse; null over nothing
    POINT position;    // client coordinates
    UINT buttons;      // MK_LBUTTON, MK_RBUTTON, ... of the message
};

enum class HTMLBehaviorCommand {
    ButtonClick,       // a button was pressed and released over itself
    HyperlinkClick,    // a link (an element with href) was clicked
    SelectionChanged,  // an option became current in a list or select
    Expanded,          // an expandable element opened
    Collapsed,         // or closed
    OptionActivated,   // an option of a list was double-clicked, or Enter pressed on it (target)
};

struct HTMLBehaviorParams {
    HTMLBehaviorCommand command;
    bool handled;
    HELEMENT element;  // the button, the link, the list or select, the expandable
    HELEMENT target;   // the element the user clicked
};

// Receives the events of the elements of a window. Answering true marks the
// event handled; the handlers after it see that.
class HTMLEventHandler {
public:
    virtual bool HandleMouse(HTMLMouseParams&) { return false; }
    virtual bool HandleBehaviorEvent(HTMLBehaviorParams&) { return false; }

protected:
    ~HTMLEventHandler() = default;
};

// The handler is not owned; detach it before it goes away (a window's
// handlers go with its page when the window is destroyed).
bool HTMLayoutWindowAttachEventHandler(HWND hwnd, HTMLEventHandler* handler);
bool HTMLayoutWindowDetachEventHandler(HWND hwnd, HTMLEventHandler* handler);
