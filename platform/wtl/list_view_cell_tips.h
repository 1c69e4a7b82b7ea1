#pragma once
// Tips over the cells of a report-view list that cut their text short (the
// list ends it in "..."): resting the mouse on such a cell shows its whole
// text, in any column. The list's own label tips unfold only a row's first
// column.
#include <windows.h>

#include <string>

#include "list_view.h"
#include "window_impl.h"

namespace vx::win {

// The cell's whole text when the list shows it cut short; empty when it
// shows whole or there is no such cell.
std::wstring CutCellText(const ListView& list, int row, int column);

class ListViewCellTips : public WindowImpl {
public:
    ~ListViewCellTips() override;

    // Ties the tips to a list in report view.
    bool SubclassWindow(HWND list) override;
    bool ProcessWindowMessage(Message& m) override;

private:
    TTTOOLINFOW ToolInfo();
    // The tip of the cell at the point, when the pointer has come to another cell.
    void FollowPointer(POINT client);
    void DestroyTip();

    HWND tip_ = nullptr;
    int row_ = -1;
    int column_ = -1;
    std::wstring text_;
};

}  // namespace vx::win
