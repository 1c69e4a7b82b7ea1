#include "html/html_focus.h"

#include <algorithm>
#include <vector>

namespace vx::html {
namespace {

bool TakesFocus(const Element& element) {
    switch (element.CurrentStyle().behavior) {
        case Behavior::Button:
        case Behavior::Listview:
        case Behavior::Select:
        case Behavior::Expandable: return true;
        case Behavior::None: break;
    }
    return element.Tag() == L"a" && element.GetAttribute(L"href");
}

bool Shown(const Element& element, const Layout& layout) {
    if (element.CurrentStyle().visibility != Visibility::Visible) return false;
    RECT rect{};
    return layout.ElementRect(&element, rect) && rect.right > rect.left && rect.bottom > rect.top;
}

}  // namespace

bool IsDisabled(const Element& element) {
    for (const Element* e = &element; e; e = e->Parent())
        if (e->GetAttribute(L"disabled")) return true;
    return false;
}

Element* FocusStopOf(Element* element) {
    // The nearest stop, unless it is inside a list or select: that one takes
    // the focus for all it holds.
    Element* stop = nullptr;
    for (Element* e = element; e; e = e->Parent()) {
        if (!TakesFocus(*e)) continue;
        const Behavior behavior = e->CurrentStyle().behavior;
        if (!stop || behavior == Behavior::Listview || behavior == Behavior::Select) stop = e;
    }
    return stop;
}

Element* NextFocusStop(Element& root, const Layout& layout, Element* from, bool backwards, bool wrap) {
    // Every stop in page order, the one the focus is at among them even when
    // it is no longer shown or enabled, so that the walk goes on from its place.
    Element* current = FocusStopOf(from);
    std::vector<Element*> stops;
    for (Element* e = &root; e; e = e->NextElementInTree(&root))
        if (TakesFocus(*e) && FocusStopOf(e) == e) stops.push_back(e);
    if (backwards) std::reverse(stops.begin(), stops.end());
    auto usable = [&](Element* stop) { return stop != current && !IsDisabled(*stop) && Shown(*stop, layout); };
    auto at = std::find(stops.begin(), stops.end(), current);
    const auto start = at == stops.end() ? stops.begin() : at + 1;
    if (auto found = std::find_if(start, stops.end(), usable); found != stops.end()) return *found;
    if (!wrap && at != stops.end()) return nullptr;
    if (auto found = std::find_if(stops.begin(), start, usable); found != start) return *found;
    return nullptr;
}

Element* FocusTargetOf(Element& stop) {
    if (stop.CurrentStyle().behavior == Behavior::Listview) {
        for (Element* option : OptionsOf(stop))
            if (option->State() & kStateCurrent) return option;
    }
    return &stop;
}

}  // namespace vx::html
