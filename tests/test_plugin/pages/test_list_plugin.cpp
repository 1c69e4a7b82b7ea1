// The list test plug-in: a list plug-in whose records are entries of a name,
// a value and an enabled flag, shown on the framework's list page (one row per
// entry, the flag as the row's check box) and edited in an entry dialog.
//   <plugin><entry><name>..</name><value>..</value><enabled>1</enabled></entry>...</plugin>
#include <windows.h>

#include <memory>
#include <string>

#include "plugin_sdk/dialog_functions.h"
#include "plugin_sdk/list_page.h"
#include "plugin_sdk/list_plugin.h"
#include "test_page_resources.h"
#include "wtl/reflection.h"
#include "xml/xml_reader.h"
#include "xml/xml_writer.h"

namespace vx {
namespace {

// One list row. A new entry starts enabled through the default of 1.
struct TEST_ENTRY {
    std::wstring name;
    std::wstring value;
    int enabled = 1;
};

class CEntryDialog : public vx::win::DialogImpl {
public:
    explicit CEntryDialog(TEST_ENTRY& entry) : DialogImpl(IDD_TEST_ENTRY), entry_(entry) {}

    // WM_INITDIALOG fills both edits from the entry. OK copies the edits back and ends the dialog.
    // Cancel ends it without touching the entry. Other messages are left unhandled.
    bool ProcessWindowMessage(vx::win::Message& m) override {
        switch (m.id) {
        case WM_INITDIALOG:
            ::SetDlgItemTextW(Handle(), IDC_ENTRY_NAME, entry_.name.c_str());
            ::SetDlgItemTextW(Handle(), IDC_ENTRY_VALUE, entry_.value.c_str());
            return m.Handled(TRUE);
        case WM_COMMAND:
            // Only OK writes back, so a cancelled dialog leaves the entry as it was.
            if (m.CommandId() == IDOK) {
                entry_.name = GetDlgItemString(Handle(), IDC_ENTRY_NAME);
                entry_.value = GetDlgItemString(Handle(), IDC_ENTRY_VALUE);
            }
            if (m.CommandId() == IDOK || m.CommandId() == IDCANCEL) {
                EndDialog(m.CommandId());
                return m.Handled();
            }
            break;
        }
        return false;
    }

private:
    // A reference, so the dialog writes straight into the object it was given.
    TEST_ENTRY& entry_;
};

class CPluginConfigPage : public CListPage<TEST_ENTRY> {
public:
    explicit CPluginConfigPage(CSettingsArray<TEST_ENTRY>& entries) : CListPage(entries, L"ENTRIES") {}

protected:
    void AddColumns(vx::win::ListView list) override {
        // Mask and value are both LVS_EX_CHECKBOXES, so only that style bit is switched on and the
        // rest are kept.
        list.SetExtendedStyle(LVS_EX_CHECKBOXES, LVS_EX_CHECKBOXES);
        list.InsertColumn(0, L"Name", 120);
        list.InsertColumn(1, L"Value", 120);
    }
    void ShowRecord(int row, const TEST_ENTRY& entry) override {
        List().SetItemText(row, 0, entry.name);
        List().SetItemText(row, 1, entry.value);
        // Any nonzero enabled value shows as checked.
        List().SetCheckState(row, entry.enabled != 0);
    }
    // The dialog edits a copy. The entry is replaced only after OK, and only then does the method
    // return true, so a cancelled edit changes nothing.
    bool EditRecord(HWND owner, TEST_ENTRY& entry) override {
        TEST_ENTRY edited = entry;
        CEntryDialog dialog(edited);
        if (dialog.DoModal(owner) != IDOK) return false;
        entry = edited;
        return true;
    }
    // Name and value are left as they are; only the check state is read back from the row, as 1 or
    // 0.
    void ReadRow(int row, TEST_ENTRY& entry) override { entry.enabled = List().CheckState(row) ? 1 : 0; }
};

class CTestListPlugin : public CListPlugin<TEST_ENTRY> {
public:
    CTestListPlugin()
        : CListPlugin(
              {.pid = L"{3B1F6C2E-5A4D-4E8B-9C71-0D2E4F6A8B13}", .name = L"List test", .type = kTypeOther}) {}

    const wchar_t* ApplyConfig(const wchar_t*) override { return nullptr; }

protected:
    // A null or empty text gives no entries and succeeds. Text that does not parse fails. The root
    // is the parsed node if it is an element, else its first child element. An entry without a
    // numeric enabled gets 0 from _wtoi, not the struct's default of 1.
    bool ReadRecords(const wchar_t* xml, RecordList& entries) override {
        if (xml == nullptr || *xml == L'\0') return true;
        xml::ParseResult parsed = xml::ParseText(xml);
        if (!parsed) return false;
        const xml::Node* root = parsed.root->IsElement() ? parsed.root.get() : parsed.root->ChildElement(0);
        if (!root) return false;
        for (const xml::Node& element : root->Elements(L"entry")) {
            entries.push_back({element.ChildText(L"name"), element.ChildText(L"value"),
                               _wtoi(element.ChildText(L"enabled").c_str())});
        }
        return true;
    }

    // Entries are written in list order, with enabled as its number, so ReadRecords reads back the
    // same entries.
    std::wstring WriteRecords(const RecordList& entries) const override {
        std::unique_ptr<xml::Node> root = xml::Node::NewElement(L"plugin");
        for (const TEST_ENTRY& entry : entries) {
            xml::Node* element = root->AddElement(L"entry");
            element->AddElement(L"name")->AddText(entry.name);
            element->AddElement(L"value")->AddText(entry.value);
            element->AddElement(L"enabled")->AddText(std::to_wstring(entry.enabled));
        }
        return xml::ToXmlString(*root);
    }

    // The page edits the base's settings array in place.
    std::unique_ptr<CConfigPage> NewPage() override { return std::make_unique<CPluginConfigPage>(settings); }
};

CTestListPlugin plugin;

}  // namespace
}  // namespace vx
