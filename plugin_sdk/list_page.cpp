/*
 * Implements the list-page frame that the header declares: the row-swapping and column helpers,
 * the routing of the dialog's messages, the button commands and the delete and move steps. A
 * WM_INITDIALOG runs OnInitDialog, which binds list_ and then calls the record hooks in order.
 * Notifications keep the buttons in step with the selection, except while movingRows_ is set.
 * Delete and move change the list row first and then the record at the same index, so row i keeps
 * showing record i.
 */
#include "list_page.h"

#include <commctrl.h>

#include "plugin_language.h"
#include "wtl/reflection.h"

namespace vx {
namespace {

using vx::win::ListView;
using vx::win::Window;

// Room for the longest text a list row holds, and its terminator.
constexpr int kRowTextCapacity = 4097;

// One row's column-0 data; item.pszText is pointed into text, so a RowData read by ReadRow holds a
// pointer into its own string.
struct RowData {
    LVITEMW item{};
    std::wstring text = std::wstring(kRowTextCapacity, L'\0');
};

// The mask asks for text, image, parameter, state and indent, and stateMask takes every state bit,
// so the selection and the check-box image come along; the mask stays set for WriteRow.
bool ReadRow(const ListView& list, int row, RowData& data) {
    data.item.mask = LVIF_TEXT | LVIF_IMAGE | LVIF_PARAM | LVIF_STATE | LVIF_INDENT;
    data.item.iItem = row;
    data.item.stateMask = static_cast<UINT>(-1);
    data.item.pszText = data.text.data();
    data.item.cchTextMax = kRowTextCapacity;
    return list.GetItem(data.item);
}

// Rewrites only column 0 with the mask ReadRow left, at the given row; iSubItem is zeroed so the
// other columns are untouched here.
void WriteRow(const ListView& list, int row, RowData& data) {
    data.item.iItem = row;
    data.item.iSubItem = 0;
    data.item.stateMask = static_cast<UINT>(-1);
    list.SetItem(data.item);
}

}  // namespace

// Integer width per column: a 550-pixel client area, a margin of 50 and two keys give 250 each;
// leftover pixels are dropped.
void AddCheckedColumns(vx::win::ListView list, std::initializer_list<const wchar_t*> headingKeys, int margin) {
    list.SetExtendedStyle(LVS_EX_CHECKBOXES | LVS_EX_GRIDLINES, LVS_EX_CHECKBOXES | LVS_EX_GRIDLINES);
    RECT client = list.ClientRect();
    int width = (client.right - client.left - margin) / static_cast<int>(headingKeys.size());
    int column = 0;
    for (const wchar_t* key : headingKeys) list.InsertColumn(column++, Translate(key), width);
}

// Both rows are read before either is written, so each write uses the other row's data as it was
// before the swap.
bool SwapListViewItems(HWND handle, int a, int b) {
    ListView list(handle);
    RowData first;
    RowData second;
    if (!ReadRow(list, a, first) || !ReadRow(list, b, second)) return false;
    // The control may hand back its own buffer in place of ours.
    std::wstring firstText = first.item.pszText ? first.item.pszText : L"";
    std::wstring secondText = second.item.pszText ? second.item.pszText : L"";
    first.item.pszText = firstText.data();
    second.item.pszText = secondText.data();
    // Column 0 of a goes to b and of b goes to a, with both texts held in the local strings.
    WriteRow(list, b, first);
    WriteRow(list, a, second);

    int columns = list.ColumnCount();
    // Column 0 was exchanged by WriteRow; the other columns exchange only their texts.
    for (int column = 1; column < columns; ++column) {
        std::wstring textA = list.ItemText(a, column);
        std::wstring textB = list.ItemText(b, column);
        list.SetItemText(a, column, textB);
        list.SetItemText(b, column, textA);
    }
    return true;
}

CListPageFrame::CListPageFrame(ListPageLayout layout, const wchar_t* groupKey)
    : CConfigPage(layout.dialogId), layout_(layout), groupKey_(groupKey) {}

// Returns true when the message was handled; the IDOK answer is ExchangeSettings(1)'s result.
bool CListPageFrame::ProcessWindowMessage(vx::win::Message& m) {
    switch (m.id) {
    case WM_INITDIALOG:
        OnInitDialog();
        return m.Handled(FALSE);
    case WM_COMMAND:
        if (m.CommandId() == IDOK) return m.Handled(ExchangeSettings(1));
        if (OnCommand(static_cast<int>(m.CommandId()))) return m.Handled();
        break;
    case WM_NOTIFY:
        if (m.Notify().idFrom == IDC_LIST_VIEW && vx::win::IsSelectionChange(m.Notify())) {
            // Selection changes raised by the page's own swap are ignored, so the button states
            // are computed once afterwards.
            if (!movingRows_) UpdateButtons();
        } else if (m.Notify().code == static_cast<UINT>(NM_DBLCLK)) {
            OnEdit();
        }
        break;
    }
    // A WM_COMMAND that OnCommand refuses and any WM_NOTIFY also reach the resizer and then
    // reflection.
    if (resize_.ProcessWindowMessage(m)) return true;
    return vx::win::ReflectNotifications(m);
}

// Up and Down count only when the layout has move buttons; otherwise they return false like any
// unknown id.
bool CListPageFrame::OnCommand(int id) {
    bool move = layout_.moveButtons;
    if (id == IDC_LIST_ADD) {
        OnAdd();
    } else if (id == layout_.deleteId) {
        OnDelete();
    } else if (id == layout_.editId) {
        OnEdit();
    } else if (move && id == IDC_LIST_UP) {
        OnMoveUp();
    } else if (move && id == IDC_LIST_DOWN) {
        OnMoveDown();
    } else {
        return false;
    }
    return true;
}

// list_ must be bound before InitList, FillList and UpdateButtons, which all use it; the captions
// come last.
void CListPageFrame::OnInitDialog() {
    ModifyStyleEx(0, WS_EX_CONTROLPARENT);
    resize_.Init(Handle(), ResizeRules(), false);
    list_ = ListView(Item(IDC_LIST_VIEW));
    if (layout_.moveButtons) {
        std::wstring tip = Translate(L"CHANGE_ORDER");
        up_.Attach(Item(IDC_LIST_UP), IDB_FLAT_UP, tip);
        down_.Attach(Item(IDC_LIST_DOWN), IDB_FLAT_DOWN, tip);
    }
    InitList();
    FillList();
    UpdateButtons();
    TranslateTexts();
}

// The group box and list grow with the page, Add, Edit and Delete move down with its bottom, and
// Up and Down move right.
std::vector<vx::win::ResizeRule> CListPageFrame::ResizeRules() const {
    using namespace vx::win;
    std::vector<ResizeRule> rules{{IDC_LIST_GROUP, kSizeX | kSizeY},
                                  {IDC_LIST_VIEW, kSizeX | kSizeY},
                                  {IDC_LIST_ADD, kMoveY},
                                  {layout_.editId, kMoveY},
                                  {layout_.deleteId, kMoveY}};
    if (layout_.moveButtons) {
        rules.push_back({IDC_LIST_UP, kMoveX});
        rules.push_back({IDC_LIST_DOWN, kMoveX});
    }
    return rules;
}

void CListPageFrame::TranslateTexts() {
    SetControlTextsByKey(Handle(), {
        {IDC_LIST_GROUP, groupKey_},
        {IDC_LIST_ADD, L"ADD"},
        {layout_.editId, L"EDIT"},
        {layout_.deleteId, L"DELETE"},
    });
}

HWND CListPageFrame::ListWhileItHasRows() const { return list_.ItemCount() > 0 ? list_.Handle() : nullptr; }

void CListPageFrame::UpdateButtons() {
    bool selected = list_.SelectedIndex() >= 0;
    HWND focusTo = ListWhileItHasRows();
    Item(layout_.editId).Enable(selected, focusTo);
    Item(layout_.deleteId).Enable(selected, focusTo);
    if (layout_.moveButtons) {
        Item(IDC_LIST_UP).Enable(selected, focusTo);
        Item(IDC_LIST_DOWN).Enable(selected, focusTo);
    }
}

// The row is deleted before its record, at the same index; with five rows, deleting row 4 selects
// row 3, and deleting row 1 selects the new row 1.
void CListPageFrame::OnDelete() {
    int row = list_.SelectedIndex();
    if (row < 0) return;
    list_.DeleteItem(row);
    RemoveRecord(row);
    int count = list_.ItemCount();
    if (count > 0) list_.SelectItem(row < count ? row : count - 1);
    UpdateButtons();
}

void CListPageFrame::OnMoveUp() { MoveSelection(-1); }

void CListPageFrame::OnMoveDown() { MoveSelection(1); }

// With three rows, row 2 and offset +1 give other 3, which is out of range, so nothing moves.
void CListPageFrame::MoveSelection(int offset) {
    int row = list_.SelectedIndex();
    int other = row + offset;
    if (row < 0 || other < 0 || other >= list_.ItemCount()) return;
    // The row stays selected: the buttons, and the focus on the one pressed,
    // stay as they are through the swap's passing states.
    movingRows_ = true;
    // The records are swapped only when the rows were, keeping row i on record i.
    if (SwapListViewItems(list_, row, other)) SwapRecords(row, other);
    movingRows_ = false;
    UpdateButtons();
}

}  // namespace vx
