#pragma once
// The open list of a select: a pop-up window of its own over the screen, as
// a combo box opens its list, so that no window around the select cuts it
// off. It lies under the select (over it where the screen ends below), as
// wide as the select and as tall as its options, up to kDropDownRows of them;
// beyond that it scrolls. The select stays :expanded while it is open; the
// keyboard stays with the select's window.
#include <windows.h>

#include <functional>

#include "html/html_layout.h"
#include "html/html_node.h"
#include "html/html_scrolling.h"

namespace vx::html {

class View;

// The most options the list shows at once.
constexpr size_t kDropDownRows = 10;

class DropDown {
public:
    // choose: an option clicked in the list; the list is closed already.
    DropDown(View& view, std::function<void(Element& select, Element& option)> choose);
    ~DropDown();
    DropDown(const DropDown&) = delete;
    DropDown& operator=(const DropDown&) = delete;

    // Opens the select's list under it; false when it cannot be shown.
    bool Open(Element& select);
    void Close();
    bool IsOpen() const { return static_cast<bool>(select_); }
    Element* Select() const { return select_.get(); }
    HWND Window() const { return hwnd_; }
    // Lays the list out again after its options changed, with the current one in sight.
    void Update();
    void OnWheel(int delta);
    // The element's place in the list window's client area; false when it has none there.
    bool ElementRect(const Element* element, RECT& rect) const;

private:
    static LRESULT CALLBACK Procedure(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
    LRESULT OnMessage(UINT message, WPARAM wParam, LPARAM lParam);
    void Build(SIZE size);
    void Paint();
    void Hover(Element* option);
    Element* OptionAt(POINT client) const;

    View& view_;
    std::function<void(Element&, Element&)> choose_;
    NodeRef<Element> select_;
    NodeRef<Element> hovered_;
    HWND hwnd_ = nullptr;
    Layout layout_;
    ScrollbarDrag scrollbar_;
};

}  // namespace vx::html
