/*
 * Adds cell tips to a report-view list by subclassing it. SubclassWindow creates one tooltip whose
 * single tool is the list itself. Each mouse move or scroll hit-tests the cell under the pointer.
 * When the cell changes, the tip is hidden, given the cell's text if CutCellText finds it cut, and
 * made active only when that text is non-empty. Mouse messages are relayed so the tooltip can time
 * its showing.
 */
#include "list_view_cell_tips.h"

#include "module.h"

namespace vx::win {
namespace {

// The room the list leaves beside a cell's text, both sides together.
constexpr int kCellTextMargins = 12;

}  // namespace

std::wstring CutCellText(const ListView& list, int row, int column) {
    if (row < 0 || column < 0) return {};
    RECT cell{};
    // Both rectangle messages read the wanted part from left and the subitem from top before they
    // fill the rectangle in.
    cell.left = LVIR_LABEL;  // the first column's text, without its check box and icon
    cell.top = column;
    const bool found = column == 0 ? list.Send(LVM_GETITEMRECT, row, reinterpret_cast<LPARAM>(&cell)) != 0
                                   : list.Send(LVM_GETSUBITEMRECT, row, reinterpret_cast<LPARAM>(&cell)) != 0;
    if (!found) return {};
    std::wstring text = list.ItemText(row, column);
    const auto width = static_cast<int>(list.Send(LVM_GETSTRINGWIDTHW, 0, reinterpret_cast<LPARAM>(text.c_str())));
    // Text measuring 100 pixels fits a 112-wide cell (100 + 12 is not more than 112), so the
    // answer is empty. In a 111-wide cell the text is cut, so the whole text is answered.
    return width + kCellTextMargins > cell.right - cell.left ? text : std::wstring();
}

ListViewCellTips::~ListViewCellTips() { DestroyTip(); }

bool ListViewCellTips::SubclassWindow(HWND list) {
    if (!WindowImpl::SubclassWindow(list)) return false;
    tip_ = ::CreateWindowExW(WS_EX_TOPMOST, TOOLTIPS_CLASSW, nullptr, WS_POPUP | TTS_NOPREFIX | TTS_ALWAYSTIP,
                             CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, list, nullptr, ThisModule(),
                             nullptr);
    // Subclassing has already succeeded, so a missing tooltip still reports success. FollowPointer
    // and the relay both do nothing while tip_ is null.
    if (tip_ == nullptr) return true;  // the list works on, without tips
    TTTOOLINFOW tool = ToolInfo();
    ::SendMessageW(tip_, TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&tool));
    ::SendMessageW(tip_, TTM_ACTIVATE, FALSE, 0);
    return true;
}

bool ListViewCellTips::ProcessWindowMessage(Message& m) {
    switch (m.id) {
    case WM_MOUSEMOVE:
        FollowPointer(POINT{static_cast<short>(LOWORD(m.lParam)), static_cast<short>(HIWORD(m.lParam))});
        break;
    case WM_MOUSEWHEEL:
    case WM_VSCROLL: {
        // Another row comes under the resting pointer.
        m.result = DefaultProcedure(m);
        POINT pointer{};
        ::GetCursorPos(&pointer);
        ::ScreenToClient(Handle(), &pointer);
        FollowPointer(pointer);
        return true;
    }
    case WM_DESTROY:
        DestroyTip();
        // Answering false lets the list's own WM_DESTROY handling run after the tip is gone.
        return false;
    default:
        break;
    }
    if (tip_ != nullptr && m.id >= WM_MOUSEFIRST && m.id <= WM_MOUSELAST) {
        MSG relayed{m.window, m.id, m.wParam, m.lParam, 0, {}};
        ::SendMessageW(tip_, TTM_RELAYEVENT, 0, reinterpret_cast<LPARAM>(&relayed));
    }
    return false;
}

// The list as the one tool of its tip, which shows the text of the cell under the pointer.
TTTOOLINFOW ListViewCellTips::ToolInfo() {
    TTTOOLINFOW tool{};
    tool.cbSize = TTTOOLINFOW_V2_SIZE;
    tool.uFlags = TTF_IDISHWND;
    tool.hwnd = Handle();
    tool.uId = reinterpret_cast<UINT_PTR>(Handle());
    tool.lpszText = text_.data();
    return tool;
}

void ListViewCellTips::FollowPointer(POINT client) {
    if (tip_ == nullptr) return;
    LVHITTESTINFO hit{};
    hit.pt = client;
    const auto row = static_cast<int>(Send(LVM_SUBITEMHITTEST, 0, reinterpret_cast<LPARAM>(&hit)));
    const int column = row < 0 ? -1 : hit.iSubItem;
    // Moves within one cell change nothing, so a resting tip is not reset. A point on no row gives
    // row -1 and column -1, and CutCellText answers empty for it.
    if (row == row_ && column == column_) return;
    row_ = row;
    column_ = column;
    text_ = CutCellText(ListView(Handle()), row, column);
    ::SendMessageW(tip_, TTM_POP, 0, 0);
    TTTOOLINFOW tool = ToolInfo();
    ::SendMessageW(tip_, TTM_UPDATETIPTEXTW, 0, reinterpret_cast<LPARAM>(&tool));
    ::SendMessageW(tip_, TTM_ACTIVATE, !text_.empty(), 0);
}

void ListViewCellTips::DestroyTip() {
    if (tip_ == nullptr) return;
    ::DestroyWindow(tip_);
    tip_ = nullptr;
}

}  // namespace vx::win
