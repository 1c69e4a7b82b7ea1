#pragma once
// What a window's elements do when the user works them, and the events they
// send to the window's handlers:
// - button (behavior: button): a press and release over it is a click, and
//   so are Enter and Space while it has the focus;
// - link (an a element with href): a click, or Enter while it has the focus;
// - listview (behavior: listview): a press on an option makes it current and
//   gives it the focus; Up, Down, Home, End, PageUp and PageDown move the
//   current option; a double click or Enter activates it; options inside
//   .option-group containers are dragged within and between the groups, a
//   line showing where the option will land and the group that takes it
//   being :drop-target meanwhile;
// - select (behavior: select, a select element): a click opens its list of
//   options in a window of its own (DropDown), a click on an option chooses it
//   and closes the list; with the focus on the select the keys choose, F4 and
//   Alt+Down open and close the list, Enter and Esc close it;
// - expandable (behavior: expandable): a click on its first child element
//   (its heading) opens or closes it, and so do Enter and Space while it has
//   the focus;
// - Tab and Shift+Tab move the focus (:focus) between the buttons, links,
//   lists, selects and expandable sections that are shown and have no
//   disabled attribute; a disabled element takes no input at all;
// - the elements under the mouse are :hover;
// - tooltips from the title attribute;
// - the mouse wheel scrolls the block under the mouse, and so do its scroll
//   bar's thumb (dragged) and track (a page per click); the arrow keys, Page
//   Up, Page Down, Home and End scroll the block around the focus (or the
//   page's first) when no behaviour takes them.
#include <windows.h>

#include <string>

#include "html/html_dropdown.h"
#include "html/html_node.h"
#include "html/html_scrolling.h"
#include "html/htmlayout.h"

namespace vx::html {

class View;

// How far the mouse moves with the button down before an option is dragged.
constexpr int kDragThreshold = 4;

class Interaction {
public:
    explicit Interaction(View& view) : view_(view) {}
    ~Interaction();
    Interaction(const Interaction&) = delete;
    Interaction& operator=(const Interaction&) = delete;

    void OnMouseDown(POINT client, UINT buttons, bool left);
    void OnMouseUp(POINT client, UINT buttons, bool left);
    void OnDoubleClick(POINT client, UINT buttons);
    void OnMouseMove(POINT client, UINT buttons);
    // True when the wheel scrolled a block.
    bool OnWheel(POINT client, int delta);
    // True when a behaviour used the key.
    bool OnKeyDown(UINT key);
    // A key with Alt held; true when a behaviour used it.
    bool OnSysKeyDown(UINT key);
    // The open list of a select, as when the window loses the focus or moves.
    void CloseList();
    const DropDown& OpenedList() const { return dropDown_; }
    // Whether the page uses the key now, for a dialog that asks before it
    // handles Tab, Enter or Space itself. Tab at the last stop is left to the
    // dialog unless wrapAround (the window is the dialog's only stop).
    bool WantsKey(UINT key, bool backwards, bool wrapAround);
    // Gives the element the focus and scrolls it into view.
    void FocusElement(Element& element);
    // Where the option being dragged would land, in client coordinates, and
    // the colour to draw the mark in; false while nothing is dragged there.
    bool DropMark(RECT& mark, COLORREF& color);
    void OnCaptureLost();
    // The mouse left the window: nothing is hovered any more.
    void OnMouseLeave();
    // A new page: nothing of the old one is pressed, dragged or hovered.
    void Reset();
    // The cursor that the element under the mouse asks for; null for the default.
    HCURSOR CursorAt(POINT client);

private:
    bool Fire(HTMLMouseCommand command, bool handled, Element* target, POINT client, UINT buttons);
    bool Fire(HTMLBehaviorCommand command, Element* element, Element* target);
    void MakeCurrent(Element& list, Element& option);
    // Where a drop at the point puts the dragged option: before the index-th
    // child element of the container; the mark is the line that shows it.
    struct DropPlace {
        NodeRef<Element> container;
        size_t index = 0;
        NodeRef<Element> group;  // the element that shows the group as a whole
        RECT mark{};
    };
    bool FindDropPlace(POINT client, DropPlace& place);
    void ShowDropPlace(POINT client);
    void ClearDropPlace();
    void Drop(POINT client);
    bool MoveFocus(bool backwards);
    bool Activate(Element& focus, UINT key);
    bool MoveInList(UINT key);
    void Toggle(Element& expandable, Element* target);
    // The element at the point is the one hovered, and its title the tip.
    void HoverAt(POINT client);
    void UpdateTooltip(Element* hovered);
    void UpdateHover(Element* hovered);
    // True when the key scrolled a block.
    bool ScrollByKey(Element* focus, UINT key);
    void OpenList(Element& select);
    void Choose(Element& select, Element& option);
    bool SelectKey(Element& select, UINT key);
    void Redraw();

    View& view_;
    NodeRef<Element> pressed_;   // the button or link pressed
    NodeRef<Element> dragged_;   // the option that may be dragged
    POINT downAt_{};
    bool dragging_ = false;
    DropPlace dropPlace_;        // shown while dragging
    ScrollbarDrag scrollbar_;
    NodeRef<Element> hovered_;
    bool tracking_ = false;      // the window asked to hear when the mouse leaves
    HWND tooltip_ = nullptr;
    std::wstring tip_;
    NodeRef<Element> chosenAtOpen_;  // the select's option when its list opened
    DropDown dropDown_{view_, [this](Element& select, Element& option) { Choose(select, option); }};
};

}  // namespace vx::html
