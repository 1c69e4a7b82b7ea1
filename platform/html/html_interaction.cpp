/*
 * Turns mouse, wheel and key input on the view into behaviour on the document: pressing and
 * clicking buttons and links, choosing options in lists and selects, expanding sections, dragging
 * options between .option-group containers, moving focus, scrolling, hover, tooltips and cursors.
 * Each handler finds the element under the point or the focused element, changes its state flags,
 * and reports through Fire to the view's handlers. Press state set in OnMouseDown (pressed_,
 * dragged_, downAt_) is read by OnMouseMove and consumed by OnMouseUp; OnCaptureLost and Reset
 * clear it. NodeRef copies keep elements referenced while handlers run.
 */
#include "html/html_interaction.h"

#include <commctrl.h>

#include <algorithm>
#include <cstdlib>
#include <vector>

#include "html/html_focus.h"
#include "html/html_scrolling.h"
#include "html/html_view.h"

namespace vx::html {
namespace {

constexpr LPARAM kTooltipMaxWidth = 480;  // pixels

// Walks from the element up through its parents and answers the first that passes the test, or
// null; the walk stops before stop, so a search never climbs past the control, and a null start
// answers null.
template <class Test>
Element* Closest(Element* element, Test test, const Element* stop = nullptr) {
    for (Element* e = element; e && e != stop; e = e->Parent())
        if (test(*e)) return e;
    return nullptr;
}

Element* WithBehavior(Element* element, Behavior behavior) {
    return Closest(element, [&](Element& e) { return e.CurrentStyle().behavior == behavior; });
}

Element* ButtonOf(Element* e) { return WithBehavior(e, Behavior::Button); }
Element* ListOf(Element* e) { return WithBehavior(e, Behavior::Listview); }
Element* SelectOf(Element* e) { return WithBehavior(e, Behavior::Select); }
Element* ExpandableOf(Element* e) { return WithBehavior(e, Behavior::Expandable); }
// Only anchors that carry an href attribute count as links.
Element* LinkOf(Element* e) {
    return Closest(e, [](Element& x) { return x.Tag() == L"a" && x.GetAttribute(L"href"); });
}
// The option at or above the element, below the control.
Element* OptionOf(Element* e, const Element* control) {
    return Closest(e, [](Element& x) { return x.Tag() == L"option"; }, control);
}
Element* GroupOf(Element* e, const Element* list) {
    return Closest(e, [](Element& x) { return x.HasClass(L"option-group"); }, list);
}

// The .option-group elements under (or being) the element, at most `most` of them.
std::vector<Element*> GroupsIn(Element& element, size_t most) {
    std::vector<Element*> groups;
    // NextElementInTree(&element) keeps the walk inside the element's subtree; most lets a caller
    // stop once it knows enough, as HoldsGroup does with 1.
    for (Element* e = &element; e && groups.size() < most; e = e->NextElementInTree(&element))
        if (e->HasClass(L"option-group")) groups.push_back(e);
    return groups;
}

bool HoldsGroup(Element& element) { return !GroupsIn(element, 1).empty(); }

// Index counts every child node, text included; this counts only the elements before it, matching
// the positions ChildCount and Child use. The element must have a parent.
size_t ElementIndex(const Element& element) {
    const Element* parent = element.Parent();
    size_t index = 0;
    for (size_t i = 0; i < element.Index(); ++i)
        if (parent->NodeAt(i)->IsElement()) ++index;
    return index;
}

}  // namespace

Interaction::~Interaction() {
    if (tooltip_ && IsWindow(tooltip_)) DestroyWindow(tooltip_);  // gone already when its owner went
}

void Interaction::Redraw() { InvalidateRect(view_.Window(), nullptr, FALSE); }

bool Interaction::Fire(HTMLMouseCommand command, bool handled, Element* target, POINT client, UINT buttons) {
    // The target stays referenced while handlers run, even if one of them removes it from the
    // document.
    NodeRef<Element> keep(target);
    HTMLMouseParams params{command, handled, target, client, buttons};
    const std::vector<HTMLEventHandler*> handlers = view_.Handlers();  // a handler may detach itself
    for (HTMLEventHandler* handler : handlers) {
        const auto& now = view_.Handlers();
        // A handler detached by an earlier one in the same round is skipped; once any handler
        // answers true, params.handled stays true and later handlers still receive the event.
        if (std::find(now.begin(), now.end(), handler) == now.end()) continue;
        if (handler->HandleMouse(params)) params.handled = true;
    }
    return params.handled;
}

bool Interaction::Fire(HTMLBehaviorCommand command, Element* element, Element* target) {
    NodeRef<Element> keepElement(element), keepTarget(target);
    HTMLBehaviorParams params{command, false, element, target};
    const std::vector<HTMLEventHandler*> handlers = view_.Handlers();
    for (HTMLEventHandler* handler : handlers) {
        const auto& now = view_.Handlers();
        if (std::find(now.begin(), now.end(), handler) == now.end()) continue;
        if (handler->HandleBehaviorEvent(params)) params.handled = true;
    }
    return params.handled;
}

// Only the given option keeps kStateCurrent among the list's options; the redraw and
// SelectionChanged happen only when some flag actually changed, so choosing the current option
// again is silent.
void Interaction::MakeCurrent(Element& list, Element& option) {
    bool changed = false;
    for (Element* each : OptionsOf(list)) {
        const bool current = each == &option;
        if (static_cast<bool>(each->State() & kStateCurrent) != current) changed = true;
        if (current) each->SetState(kStateCurrent, 0);
        else each->SetState(0, kStateCurrent);
    }
    if (!changed) return;
    Redraw();
    Fire(HTMLBehaviorCommand::SelectionChanged, &list, &option);
}

void Interaction::OnMouseDown(POINT client, UINT buttons, bool left) {
    Element* target = view_.ElementAt(client);
    NodeRef<Element> keep(target);
    bool handled = false;
    // A new press drops any earlier press, drag candidate and drag.
    pressed_ = {};
    dragged_ = {};
    dragging_ = false;
    downAt_ = client;
    if (GetFocus() != view_.Window()) ::SetFocus(view_.Window());
    // A press anywhere but on the select whose list is open closes the list.
    if (dropDown_.IsOpen() && !dropDown_.Select()->IsInclusiveAncestorOf(target)) dropDown_.Close();
    // A press on a scrollbar takes the whole press: capture follows it so the drag continues
    // outside the window, and no element behaviour runs.
    if (left && scrollbar_.Press(view_.CurrentLayout(), client)) {
        Redraw();
        SetCapture(view_.Window());
        Fire(HTMLMouseCommand::Down, true, target, client, buttons);
        return;
    }
    // A button wins over a link when both enclose the target; the list and select checks below can
    // still apply on top of either.
    if (left && target && !IsDisabled(*target)) {
        if (Element* button = ButtonOf(target)) {
            pressed_ = NodeRef<Element>(button);
            handled = true;
        } else if (Element* link = LinkOf(target)) {
            pressed_ = NodeRef<Element>(link);
            handled = true;
        }
        if (Element* list = ListOf(target)) {
            Element* option = OptionOf(target, list);
            if (option) {
                MakeCurrent(*list, *option);
                // Only options inside an .option-group of the list can be dragged; the drag itself
                // starts in OnMouseMove once the pointer passes kDragThreshold.
                if (GroupOf(option->Parent(), list)) dragged_ = NodeRef<Element>(option);
            }
            // A press on a list outside any option focuses the list itself.
            view_.GetDocument().SetFocus(option ? option : list);
            handled = true;
        }
        if (Element* select = SelectOf(target)) {
            view_.GetDocument().SetFocus(select);
            handled = true;
        }
        // Any left press on an enabled element captures the mouse, so the release is seen here
        // even outside the window.
        SetCapture(view_.Window());
    }
    Fire(HTMLMouseCommand::Down, handled, target, client, buttons);
}

void Interaction::OnMouseUp(POINT client, UINT buttons, bool left) {
    // Press state is moved out first so it is cleared whichever path returns below.
    NodeRef<Element> pressed = std::move(pressed_);
    NodeRef<Element> dragged = std::move(dragged_);
    const bool dragging = std::exchange(dragging_, false);
    const bool scrolling = scrollbar_.Dragging();
    scrollbar_.End();
    if (GetCapture() == view_.Window()) ReleaseCapture();
    if (scrolling) {
        Fire(HTMLMouseCommand::Up, true, view_.ElementAt(client), client, buttons);
        return;
    }
    if (dragging && dragged) {
        // dragged_ is set back for the drop because Drop and FindDropPlace read it, then cleared
        // again.
        dragged_ = dragged;
        Drop(client);
        dragged_ = {};
        ClearDropPlace();
        Fire(HTMLMouseCommand::Up, true, view_.ElementAt(client), client, buttons);
        return;
    }
    Element* target = view_.ElementAt(client);
    NodeRef<Element> keep(target);
    bool handled = false;
    if (left && target && !IsDisabled(*target)) {
        // The click fires only when released over the pressed element or something inside it; a
        // pressed element that is its own ButtonOf is a button, anything else a link.
        if (pressed && pressed->IsInclusiveAncestorOf(target)) {
            if (ButtonOf(pressed.get()) == pressed.get()) Fire(HTMLBehaviorCommand::ButtonClick, pressed.get(), target);
            else Fire(HTMLBehaviorCommand::HyperlinkClick, pressed.get(), target);
            handled = true;
        }
        if (ListOf(target)) handled = true;
        if (Element* select = SelectOf(target)) {
            // A click on the select whose list is open closes it; a click on any other select
            // opens that one's list.
            if (dropDown_.Select() == select) dropDown_.Close();
            else OpenList(*select);
            handled = true;
        }
        if (Element* expandable = ExpandableOf(target)) {
            // Only a click within the first child, the heading, toggles; clicks in the body of the
            // expandable do not.
            Element* heading = expandable->Child(0);
            if (heading && heading->IsInclusiveAncestorOf(target)) {
                Toggle(*expandable, target);
                handled = true;
            }
        }
    }
    Fire(HTMLMouseCommand::Up, handled, target, client, buttons);
}

void Interaction::Toggle(Element& expandable, Element* target) {
    // The expanded and collapsed flags are swapped together, and the event names the new state: an
    // open element fires Collapsed.
    const bool open = expandable.State() & kStateExpanded;
    if (open) expandable.SetState(kStateCollapsed, kStateExpanded);
    else expandable.SetState(kStateExpanded, kStateCollapsed);
    Redraw();
    Fire(open ? HTMLBehaviorCommand::Collapsed : HTMLBehaviorCommand::Expanded, &expandable, target);
}

void Interaction::OnDoubleClick(POINT client, UINT buttons) {
    Element* target = view_.ElementAt(client);
    NodeRef<Element> keep(target);
    Element* list = target && !IsDisabled(*target) ? ListOf(target) : nullptr;
    Element* option = list ? OptionOf(target, list) : nullptr;
    // OptionActivated fires after the mouse event and only if the option still has a parent, since
    // a handler of the mouse event may have removed it.
    const bool handled = option || (ButtonOf(target) && !IsDisabled(*target));
    Fire(HTMLMouseCommand::DoubleClick, handled, target, client, buttons);
    if (option && option->Parent()) Fire(HTMLBehaviorCommand::OptionActivated, list, option);
}

void Interaction::OnMouseMove(POINT client, UINT buttons) {
    if (scrollbar_.Dragging() && (buttons & MK_LBUTTON)) {
        if (scrollbar_.Move(view_.CurrentLayout(), client)) Redraw();
        return;
    }
    // The drag begins only after the pointer moves more than kDragThreshold from downAt_ along
    // either axis with the left button held.
    if (dragged_ && (buttons & MK_LBUTTON) && !dragging_ &&
        (std::abs(client.x - downAt_.x) > kDragThreshold || std::abs(client.y - downAt_.y) > kDragThreshold))
        dragging_ = true;
    if (dragging_ && (buttons & MK_LBUTTON)) ShowDropPlace(client);
    HoverAt(client);
}

void Interaction::HoverAt(POINT client) {
    Element* hovered = view_.ElementAt(client);
    UpdateHover(hovered);
    // No tip pops up over the rows while an option is dragged across them.
    UpdateTooltip(dragging_ ? nullptr : hovered);
}

void Interaction::Reset() {
    dropDown_.Close();
    OnCaptureLost();
    hovered_ = {};
    UpdateTooltip(nullptr);
}

void Interaction::OnMouseLeave() {
    tracking_ = false;
    UpdateHover(nullptr);
}

// Moves the hover state from the old chain of elements to the new one,
// redrawing those that changed.
void Interaction::UpdateHover(Element* hovered) {
    if (hovered == hovered_.get()) return;
    // Leave tracking is requested once per entry into the window; OnMouseLeave resets tracking_ so
    // the next hover asks again.
    if (hovered && !tracking_) {
        TRACKMOUSEEVENT track{sizeof(track), TME_LEAVE, view_.Window(), 0};
        tracking_ = TrackMouseEvent(&track);
    }
    // Elements losing or gaining hover are invalidated both before and after the state change,
    // because hover styles may move or resize them.
    std::vector<NodeRef<Element>> changed;
    // Elements of the old chain that are ancestors of the new element keep hover and are neither
    // redrawn nor cleared.
    for (Element* e = hovered_.get(); e; e = e->Parent())
        if (!(hovered && e->IsInclusiveAncestorOf(hovered))) changed.emplace_back(e);
    for (Element* e = hovered; e; e = e->Parent())
        if (!(e->State() & kStateHover)) changed.emplace_back(e);
    for (const NodeRef<Element>& e : changed) {
        RECT rect;
        if (view_.ElementRect(e.get(), rect)) InvalidateRect(view_.Window(), &rect, FALSE);
    }
    for (Element* e = hovered_.get(); e; e = e->Parent())
        if (!(hovered && e->IsInclusiveAncestorOf(hovered))) e->SetState(0, kStateHover);
    for (Element* e = hovered; e; e = e->Parent()) e->SetState(kStateHover, 0);
    hovered_ = NodeRef<Element>(hovered);
    for (const NodeRef<Element>& e : changed) {  // where they are after the change
        RECT rect;
        if (view_.ElementRect(e.get(), rect)) InvalidateRect(view_.Window(), &rect, FALSE);
    }
}

void Interaction::OnCaptureLost() {
    scrollbar_.End();
    pressed_ = {};
    dragged_ = {};
    dragging_ = false;
    ClearDropPlace();
}

// Over an option: before or after it, by the half it is over. Over a group
// (its .option-group, or anything around it that holds no other group, as
// its heading): at its end, or at its start when over the part above the
// options. Options never leave their list, and an option dropped on itself
// stays where it is.
bool Interaction::FindDropPlace(POINT client, DropPlace& place) {
    // Finds the list and the target, the option under the point (never the dragged one), the
    // container, checks it lies in a group of the list, derives index and marker line, then widens
    // the highlighted group upward.
    Element* option = dragged_.get();
    Element* list = ListOf(option);
    Element* target = view_.ElementAt(client);
    if (!list || !target || !list->IsInclusiveAncestorOf(target)) return false;
    Element* over = OptionOf(target, list);
    if (over == option) return false;
    Element* container = over ? over->Parent() : GroupOf(target, list);
    if (!container && !over) {
        // The one group inside the nearest element around the point that holds any.
        for (Element* e = target; e && e != list && !container; e = e->Parent()) {
            std::vector<Element*> groups = GroupsIn(*e, 2);
            if (groups.size() == 1) container = groups[0];
            // The search stops at the first ancestor holding any group; two or more there make the
            // place ambiguous and leave container null.
            if (!groups.empty()) break;
        }
    }
    // GroupOf also answers the container itself when it is an .option-group, so this rejects only
    // containers lying outside every group of the list.
    if (!container || !GroupOf(container, list)) return false;
    RECT box{};
    if (!view_.ElementRect(container, box)) return false;
    int line = box.top;
    if (over) {
        RECT rect{};
        if (!view_.ElementRect(over, rect)) return false;
        // The option's vertical midpoint splits before from after: for a row from 100 to 120, y
        // 110 or more drops after it, at ElementIndex + 1.
        const bool after = client.y >= (rect.top + rect.bottom) / 2;
        place.index = ElementIndex(*over) + (after ? 1 : 0);
        line = after ? rect.bottom : rect.top;
    } else if (client.y < box.top) {
        place.index = 0;
    } else {
        // Otherwise the option goes last; the marker sits under the last child when that child has
        // a rectangle, else at the container's top.
        place.index = container->ChildCount();
        RECT rect{};
        if (place.index > 0 && view_.ElementRect(container->Child(place.index - 1), rect)) line = rect.bottom;
    }
    place.container = NodeRef<Element>(container);
    // The group as a whole: the container with what stands beside it (its heading).
    Element* group = container;
    // The climb goes on while the parent has more than one child and none of its other children
    // hold a group, so a heading beside the container joins the highlight; it never reaches the
    // list.
    for (Element* parent = group->Parent(); parent && parent != list && parent->ChildCount() > 1;
         parent = parent->Parent()) {
        bool others = false;
        for (size_t i = 0; Element* child = parent->Child(i); ++i)
            if (child != group && HoldsGroup(*child)) others = true;
        if (others) break;
        group = parent;
    }
    place.group = NodeRef<Element>(group);
    // Drawn where the list shows it, should it scroll.
    RECT shown{};
    // A band two pixels tall centred on the line, across the container's width, clipped to the
    // list's visible rectangle when that is known.
    const RECT line2{box.left, line - 1, box.right, line + 1};
    if (view_.ElementRect(list, shown)) IntersectRect(&place.mark, &line2, &shown);
    else place.mark = line2;
    return true;
}

void Interaction::ShowDropPlace(POINT client) {
    DropPlace place;
    FindDropPlace(client, place);
    // A failed search leaves place without group or container, which takes the highlight off; an
    // unchanged group, container and index changes nothing and skips the redraw.
    if (place.group.get() == dropPlace_.group.get() && place.container.get() == dropPlace_.container.get() &&
        place.index == dropPlace_.index)
        return;
    if (dropPlace_.group) dropPlace_.group->SetState(0, kStateDropTarget);
    if (place.group) place.group->SetState(kStateDropTarget, 0);
    dropPlace_ = std::move(place);
    Redraw();
}

void Interaction::ClearDropPlace() {
    if (!dropPlace_.group && !dropPlace_.container) return;
    if (dropPlace_.group) dropPlace_.group->SetState(0, kStateDropTarget);
    dropPlace_ = {};
    Redraw();
}

bool Interaction::DropMark(RECT& mark, COLORREF& color) {
    if (!dragging_ || !dropPlace_.container || !dropPlace_.group) return false;
    mark = dropPlace_.mark;
    // The marker takes the text colour of the highlighted group.
    const Color& c = dropPlace_.group->Style().color;
    color = RGB(c.r, c.g, c.b);
    return true;
}

void Interaction::Drop(POINT client) {
    Element* option = dragged_.get();
    DropPlace place;
    // The place is searched again at the release point rather than taken from dropPlace_, so a
    // drop where no place is found does nothing.
    if (!option || !FindDropPlace(client, place)) return;
    place.container->InsertChild(option, place.index);
    view_.GetDocument().SetFocus(option);
    Redraw();
}

bool Interaction::OnWheel(POINT client, int delta) {
    if (dropDown_.IsOpen()) {
        dropDown_.OnWheel(delta);
        return true;
    }
    LayoutBox* box = view_.CurrentLayout().ScrollableAt(client);
    if (!box) return false;
    // Positive delta scrolls up: one notch of WHEEL_DELTA lowers scrollY by kWheelStep, and half a
    // notch by half of it.
    if (ScrollTo(*box, box->scrollY - delta * kWheelStep / WHEEL_DELTA)) {
        Redraw();
        HoverAt(client);  // other content lies under the resting pointer now
    }
    return true;
}

bool Interaction::OnKeyDown(UINT key) {
    Element* focus = view_.GetDocument().Focus();
    // An open list's select takes keys first, else the focused select; when SelectKey declines,
    // the key falls through to the general handling below.
    if (Element* select = dropDown_.IsOpen() ? dropDown_.Select() : SelectOf(focus))
        if (SelectKey(*select, key)) return true;
    switch (key) {
        case VK_TAB: return MoveFocus(GetKeyState(VK_SHIFT) < 0);
        case VK_RETURN:
        case VK_SPACE: {
            Element* focus = view_.GetDocument().Focus();
            return focus && Activate(*focus, key);
        }
        case VK_UP:
        case VK_DOWN:
        case VK_HOME:
        case VK_END:
        case VK_PRIOR:
        case VK_NEXT: return MoveInList(key);
    }
    return false;
}

bool Interaction::WantsKey(UINT key, bool backwards, bool wrapAround) {
    Element* focus = view_.GetDocument().Focus();
    switch (key) {
        case VK_TAB:
            return wrapAround ||
                   NextFocusStop(*view_.GetDocument().Root(), view_.CurrentLayout(), focus, backwards, false) != nullptr;
        case VK_RETURN:
        case VK_SPACE: {
            Element* stop = FocusStopOf(focus);
            if (!stop || IsDisabled(*stop)) return false;
            const Behavior behavior = stop->CurrentStyle().behavior;
            // A list takes Enter only when an option inside it, not the list itself, has the
            // focus.
            if (behavior == Behavior::Listview) return key == VK_RETURN && focus != stop;
            if (behavior == Behavior::Select) return false;
            return key == VK_RETURN || behavior != Behavior::None;  // a link takes Enter only
        }
    }
    return false;
}

bool Interaction::MoveFocus(bool backwards) {
    Element* root = view_.GetDocument().Root();
    Element* next = root ? NextFocusStop(*root, view_.CurrentLayout(), view_.GetDocument().Focus(), backwards, true)
                         : nullptr;
    if (!next) return false;
    FocusElement(*FocusTargetOf(*next));
    return true;
}

void Interaction::FocusElement(Element& element) {
    NodeRef<Element> keep(&element);
    view_.GetDocument().SetFocus(&element);
    ScrollIntoView(view_.CurrentLayout(), element);
    Redraw();
}

// Enter or Space on the element that has the focus: what a click does.
bool Interaction::Activate(Element& focus, UINT key) {
    // WantsKey is the gate, so Space on a link and any key on a select or a disabled stop do
    // nothing here.
    if (!WantsKey(key, false, false)) return false;
    NodeRef<Element> keep(&focus);
    Element* stop = FocusStopOf(&focus);
    switch (stop->CurrentStyle().behavior) {
        case Behavior::Button: Fire(HTMLBehaviorCommand::ButtonClick, stop, stop); return true;
        case Behavior::Listview: Fire(HTMLBehaviorCommand::OptionActivated, stop, &focus); return true;
        case Behavior::Expandable: Toggle(*stop, stop); return true;
        default: Fire(HTMLBehaviorCommand::HyperlinkClick, stop, stop); return true;
    }
}

// The current option of the list that has the focus moves by one, to either
// end, or by as many options as the list shows at once.
bool Interaction::MoveInList(UINT key) {
    Element* focus = view_.GetDocument().Focus();
    Element* list = ListOf(focus);
    if (!list) return ScrollByKey(focus, key);
    if (IsDisabled(*list)) return false;
    std::vector<Element*> options = OptionsOf(*list);
    if (options.empty()) return true;
    auto current = std::find_if(options.begin(), options.end(), [](Element* o) { return o->State() & kStateCurrent; });
    const size_t last = options.size() - 1;
    // With no current option every move starts from the first, and arrows and paging stay there,
    // so any key but End makes the first option current.
    size_t index = current == options.end() ? 0 : static_cast<size_t>(current - options.begin());
    size_t page = 1;
    if (key == VK_PRIOR || key == VK_NEXT) {
        RECT shown{}, one{};
        if (view_.ElementRect(list, shown) && view_.ElementRect(options[index], one) && one.bottom > one.top)
            page = std::max<size_t>(1, static_cast<size_t>((shown.bottom - shown.top) / (one.bottom - one.top)) - 1);
    }
    if (key == VK_HOME) index = 0;
    else if (key == VK_END) index = last;
    else if (current != options.end()) {
        // Up and Page Up subtract at most the index itself, so they stop at 0 instead of wrapping
        // the unsigned value.
        if (key == VK_UP || key == VK_PRIOR) index -= std::min(index, key == VK_UP ? size_t{1} : page);
        if (key == VK_DOWN || key == VK_NEXT) index = std::min(last, index + (key == VK_DOWN ? 1 : page));
    }
    MakeCurrent(*list, *options[index]);
    view_.GetDocument().SetFocus(options[index]);
    if (ScrollIntoView(view_.CurrentLayout(), *options[index])) Redraw();
    return true;
}

bool Interaction::ScrollByKey(Element* focus, UINT key) {
    LayoutBox* box = KeyScroller(view_.CurrentLayout(), focus);
    if (!box || !vx::html::ScrollByKey(*box, key)) return false;
    Redraw();
    return true;
}

bool Interaction::OnSysKeyDown(UINT key) {
    Element* select = SelectOf(view_.GetDocument().Focus());
    if (!select || (key != VK_DOWN && key != VK_UP)) return false;
    if (dropDown_.IsOpen()) dropDown_.Close();
    else OpenList(*select);
    return true;
}

void Interaction::CloseList() { dropDown_.Close(); }

void Interaction::OpenList(Element& select) {
    const std::vector<Element*> options = OptionsOf(select);
    auto current = std::find_if(options.begin(), options.end(), [](Element* o) { return o->State() & kStateCurrent; });
    // The current option at opening is remembered so Escape can restore it.
    chosenAtOpen_ = NodeRef<Element>(current == options.end() ? nullptr : *current);
    dropDown_.Open(select);
    Redraw();
}

void Interaction::Choose(Element& select, Element& option) {
    MakeCurrent(select, option);
    view_.Invalidate();  // the caption changes with the option
}

// A select's keys: the arrows, Page Up, Page Down, Home and End choose while
// the list is closed too; F4 opens and closes it, Enter closes it, Esc closes
// it with the choice it opened with.
bool Interaction::SelectKey(Element& select, UINT key) {
    const bool open = dropDown_.Select() == &select;
    if (key == VK_F4) {
        if (open) dropDown_.Close();
        else OpenList(select);
        return true;
    }
    if (open && (key == VK_RETURN || key == VK_ESCAPE)) {
        NodeRef<Element> restore = key == VK_ESCAPE ? chosenAtOpen_ : NodeRef<Element>();
        dropDown_.Close();
        if (restore) Choose(select, *restore);
        return true;
    }
    const std::vector<Element*> options = OptionsOf(select);
    auto current = std::find_if(options.begin(), options.end(), [](Element* o) { return o->State() & kStateCurrent; });
    // page is one fewer than the rows the drop-down shows; at is -1 with no current option, so
    // Down chooses the first.
    const int last = static_cast<int>(options.size()) - 1, page = static_cast<int>(kDropDownRows) - 1;
    const int at = current == options.end() ? -1 : static_cast<int>(current - options.begin());
    int index;
    switch (key) {
        case VK_UP: index = at - 1; break;
        case VK_DOWN: index = at + 1; break;
        case VK_PRIOR: index = at - page; break;
        case VK_NEXT: index = at + page; break;
        case VK_HOME: index = 0; break;
        case VK_END: index = last; break;
        default: return open;  // the open list keeps the keys to itself
    }
    // A select without options still consumes the key.
    if (last < 0) return true;
    // Moves past either end stop there: Up at index 0 gives -1, clamped to 0, equal to at, so
    // nothing is chosen and no event fires.
    index = std::clamp(index, 0, last);
    if (index != at) Choose(select, *options[static_cast<size_t>(index)]);
    if (open) dropDown_.Update();
    return true;
}

void Interaction::UpdateTooltip(Element* hovered) {
    // The nearest title attribute at or above the hovered element supplies the tip; nothing is
    // sent to the control while the text stays the same.
    Element* titled = Closest(hovered, [](Element& e) { return e.GetAttribute(L"title") != nullptr; });
    std::wstring text = titled ? *titled->GetAttribute(L"title") : std::wstring();
    if (text == tip_) return;
    tip_ = text;
    if (!tooltip_) {
        // The tooltip is created on the first change of text, owned by the view window; its one
        // tool covers the whole window, and TTF_SUBCLASS lets the control watch the window's mouse
        // messages itself.
        tooltip_ = CreateWindowExW(WS_EX_TOPMOST, TOOLTIPS_CLASSW, nullptr, WS_POPUP | TTS_NOPREFIX | TTS_ALWAYSTIP,
                                   CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, view_.Window(), nullptr,
                                   nullptr, nullptr);
        if (!tooltip_) return;
        TTTOOLINFOW tool{};
        tool.cbSize = sizeof(tool);
        tool.uFlags = TTF_IDISHWND | TTF_SUBCLASS;
        tool.hwnd = view_.Window();
        tool.uId = reinterpret_cast<UINT_PTR>(view_.Window());
        tool.lpszText = const_cast<wchar_t*>(L"");
        SendMessageW(tooltip_, TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&tool));
        // Line breaks of a title break the tip, and a long title wraps.
        SendMessageW(tooltip_, TTM_SETMAXTIPWIDTH, 0, kTooltipMaxWidth);
    }
    TTTOOLINFOW tool{};
    tool.cbSize = sizeof(tool);
    tool.hwnd = view_.Window();
    tool.uId = reinterpret_cast<UINT_PTR>(view_.Window());
    // tip_ is a member, so the text it points to is still valid during the message.
    tool.lpszText = tip_.data();
    SendMessageW(tooltip_, TTM_UPDATETIPTEXTW, 0, reinterpret_cast<LPARAM>(&tool));
    // An empty title deactivates the tip instead of showing an empty one.
    SendMessageW(tooltip_, TTM_ACTIVATE, !tip_.empty(), 0);
}

HCURSOR Interaction::CursorAt(POINT client) {
    Element* element = view_.ElementAt(client);
    const wchar_t* shape = nullptr;
    // The nearest element whose cursor is not Auto decides; when none does, null is answered and
    // the caller chooses the shape.
    for (Element* e = element; e && !shape; e = e->Parent()) {
        switch (e->CurrentStyle().cursor) {
            case Cursor::Pointer: shape = IDC_HAND; break;
            case Cursor::Text: shape = IDC_IBEAM; break;
            case Cursor::Wait: shape = IDC_WAIT; break;
            case Cursor::Progress: shape = IDC_APPSTARTING; break;
            case Cursor::Move: shape = IDC_SIZEALL; break;
            case Cursor::Help: shape = IDC_HELP; break;
            case Cursor::Crosshair: shape = IDC_CROSS; break;
            case Cursor::NotAllowed: shape = IDC_NO; break;
            case Cursor::Default: shape = IDC_ARROW; break;
            case Cursor::Auto: break;
        }
    }
    return shape ? LoadCursorW(nullptr, shape) : nullptr;
}

}  // namespace vx::html
