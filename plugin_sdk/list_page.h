#pragma once
// The list page of a list plug-in (dialog 205 of resources/list_page.rc): the
// plug-in's records in a report list view, one row per record in the same
// order, with Add, Edit and Delete below and flat Up and Down buttons that move
// the selected row and its record. The check-box list page (check_list_page.h)
// is the same frame without the move buttons.
//
// A list plug-in writes, for its record type RECORD:
//
//   class CPluginConfigPage : public vx::CListPage<ROUTE> {
//   public:
//       explicit CPluginConfigPage(CSettingsArray<ROUTE>& routes) : CListPage(routes, L"ROUTES") {}
//   protected:
//       void AddColumns(vx::win::ListView list) override;       // its columns
//       void ShowRecord(int row, const ROUTE& route) override;  // a row's texts (and check box)
//       bool EditRecord(HWND owner, ROUTE& route) override;     // its record dialog, modal; true on OK
//                                                                // (usually EditInDialog<CRouteDlg>)
//       void ReadRow(int row, ROUTE& route) override;           // optional: the row's check box back
//   };
//
// and its plug-in class derives from CListPlugin<ROUTE> (list_plugin.h) with
//   std::unique_ptr<CConfigPage> NewPage() override { return std::make_unique<CPluginConfigPage>(settings); }
// The library carries the page and the button pictures:
//   vx_add_plugin(vx_routes SOURCES ... SDK_RESOURCES list_page flat_buttons)
#include <windows.h>

#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "config_page.h"
#include "flat_button.h"
#include "plugin_resources.h"
#include "settings_array.h"
#include "wtl/dialog_resize.h"
#include "wtl/list_view.h"

namespace vx {

// Exchanges rows a and b of a report list: column 0's text, image, parameter,
// state (so the selection and the check box go with the entry) and indent,
// then the texts of every other column. False, and nothing changed, when
// either row cannot be read.
bool SwapListViewItems(HWND list, int a, int b);

// The columns of a list whose rows carry check boxes: check boxes and grid
// lines, then one column per heading key (its text, or the key itself), all
// of one width that shares the client area less the margin.
void AddCheckedColumns(vx::win::ListView list, std::initializer_list<const wchar_t*> headingKeys, int margin = 50);

// The ids of a list page's dialog and controls.
struct ListPageLayout {
    UINT dialogId = IDD_LIST_PAGE;
    int editId = IDC_LIST_EDIT;
    int deleteId = IDC_LIST_DELETE;
    bool moveButtons = true;  // flat Up and Down (IDC_LIST_UP, IDC_LIST_DOWN)
};

// The frame of the list pages, whatever their record: buttons, selection,
// delete and move. The record-bound steps are hooks (CListPage fills them).
class CListPageFrame : public CConfigPage {
public:
    CListPageFrame(ListPageLayout layout, const wchar_t* groupKey);

    vx::win::ListView List() const { return list_; }

    // Edit, Delete, Up and Down are enabled exactly while a row is selected; a
    // page with buttons of its own adds their states. A button that goes grey
    // with the keyboard focus hands it to the list while the list has rows.
    virtual void UpdateButtons();
    // Deletes the selected row and its record, then selects the row now at its
    // place, or the last row.
    virtual void OnDelete();
    // Move the selected row and its record up or down by one; nothing at the
    // ends or without a selection, and the records stay as they are when the
    // rows could not be swapped.
    virtual void OnMoveUp();
    virtual void OnMoveDown();

    // WM_INITDIALOG runs OnInitDialog; IDOK saves (ExchangeSettings(1)); the
    // buttons run OnCommand; the buttons follow the list's selection however
    // it changes (keys, mouse, code; a move leaves the row selected, so they
    // stay as they are through it and Up or Down keeps the focus) and a
    // double click edits; the rest goes to the resizing and is reflected.
    bool ProcessWindowMessage(vx::win::Message& m) override;

protected:
    // The page's buttons: Add, Edit, Delete, Up, Down. A page with buttons of
    // its own (Import, Export) handles them and hands the rest on here.
    virtual bool OnCommand(int id);

    // Extended styles and columns of the list.
    virtual void InitList() = 0;
    // All rows anew from the records.
    virtual void FillList() = 0;
    virtual void OnAdd() = 0;
    virtual void OnEdit() = 0;
    virtual void RemoveRecord(int index) = 0;
    virtual void SwapRecords(int a, int b) = 0;

    // The captions: the group box by the page's key, the buttons by ADD,
    // EDIT and DELETE (a key without text leaves the resource's caption).
    virtual void TranslateTexts();
    // The resize rules of the page's controls.
    virtual std::vector<vx::win::ResizeRule> ResizeRules() const;
    virtual void OnInitDialog();

    const ListPageLayout& Layout() const { return layout_; }
    // Where a button that goes grey hands the keyboard focus: the list while
    // it has rows, else nothing (the next control in tab order takes it).
    HWND ListWhileItHasRows() const;

private:
    void MoveSelection(int offset);

    ListPageLayout layout_;
    const wchar_t* groupKey_;
    vx::win::DialogResize resize_;
    CFlatButton up_{vx::win::BitmapButton::kHover};
    CFlatButton down_{vx::win::BitmapButton::kHover};
    vx::win::ListView list_;
    // The page itself is swapping two rows.
    bool movingRows_ = false;
};

// The list page over a CSettingsArray<Record>: row i shows record i.
template <class Record>
class CListPage : public CListPageFrame {
public:
    CListPage(CSettingsArray<Record>& records, const wchar_t* groupKey, ListPageLayout layout = {})
        : CListPageFrame(layout, groupKey), records_(records) {}

    // 0: refills the rows; 1: ReadRow of every row into its record. Always 1.
    int ExchangeSettings(int save) override {
        if (save == 0) {
            FillList();
            return 1;
        }
        for (int row = 0; row < List().ItemCount() && static_cast<size_t>(row) < records_.GetCount(); ++row)
            ReadRow(row, records_.GetAt(static_cast<size_t>(row)));
        return 1;
    }

protected:
    // What each list plug-in writes.
    virtual void AddColumns(vx::win::ListView list) = 0;
    // Sets the texts (and check box) of an existing row.
    virtual void ShowRecord(int row, const Record& record) = 0;
    // Shows the record dialog modally; true when the user took it.
    virtual bool EditRecord(HWND owner, Record& record) = 0;
    // Moves what the user changed on the row itself (its check box) into the record.
    virtual void ReadRow(int, Record&) {}

    CSettingsArray<Record>& Records() { return records_; }

    // EditRecord's usual course: a copy of the record edited by a modal
    // Dialog(copy, args...), which replaces the record on OK.
    template <class Dialog, class... Args>
    static bool EditInDialog(HWND owner, Record& record, Args&&... args) {
        Record edited = record;
        Dialog dialog(edited, std::forward<Args>(args)...);
        if (dialog.DoModal(owner) != IDOK) return false;
        record = std::move(edited);
        return true;
    }

    // Adds a row at the end showing the record (the record itself is not added).
    void AppendRow(const Record& record) {
        int row = List().InsertItem(List().ItemCount(), L"");
        if (row >= 0) ShowRecord(row, record);
    }

    void InitList() override {
        List().SetExtendedStyle(LVS_EX_FULLROWSELECT, LVS_EX_FULLROWSELECT);
        AddColumns(List());
    }

    void FillList() override {
        List().DeleteAllItems();
        for (const Record& record : records_) AppendRow(record);
        UpdateButtons();
    }

    void OnAdd() override {
        Record record{};
        if (!EditRecord(::GetActiveWindow(), record)) return;
        AppendRow(record);
        records_.Add(std::move(record));
        UpdateButtons();
    }

    void OnEdit() override {
        int row = List().SelectedIndex();
        if (row < 0 || static_cast<size_t>(row) >= records_.GetCount()) return;
        Record record = records_.GetAt(static_cast<size_t>(row));
        // What the user changed on the row itself stays when the row is shown anew.
        ReadRow(row, record);
        if (!EditRecord(::GetActiveWindow(), record)) return;
        ShowRecord(row, record);
        List().SelectItem(row);
        records_.SetAt(static_cast<size_t>(row), std::move(record));
    }

    void RemoveRecord(int index) override {
        if (index >= 0 && static_cast<size_t>(index) < records_.GetCount()) records_.RemoveAt(static_cast<size_t>(index));
    }

    void SwapRecords(int a, int b) override {
        if (a < 0 || b < 0 || static_cast<size_t>(a) >= records_.GetCount() ||
            static_cast<size_t>(b) >= records_.GetCount())
            return;
        std::swap(records_.GetAt(static_cast<size_t>(a)), records_.GetAt(static_cast<size_t>(b)));
    }

private:
    CSettingsArray<Record>& records_;
};

}  // namespace vx
