// The check-box list test plug-in: a list of folders, each row with its shell
// icon, and one flag for the whole list, on the framework's check-box list
// page. Rows are added in code only (the page's Add and Edit open nothing).
//   <plugin><exclusive>1</exclusive><folder><path>C:\windows</path></folder>...</plugin>
#include <windows.h>

#include <memory>
#include <string>

#include "plugin_sdk/check_list_page.h"
#include "plugin_sdk/list_plugin.h"
#include "xml/xml_reader.h"
#include "xml/xml_writer.h"

namespace vx {
namespace {

struct TEST_FOLDER {
    std::wstring path;
};

// The page is given references to the plug-in's folder records and its exclusive value, so it
// edits the plug-in's own state rather than a copy.
class CPluginConfigPage : public CCheckListPage<TEST_FOLDER> {
public:
    CPluginConfigPage(CSettingsArray<TEST_FOLDER>& folders, int& exclusive)
        : CCheckListPage(folders, exclusive, L"FOLDERS", L"EXCLUSIVE") {}

protected:
    void AddColumns(vx::win::ListView list) override { list.InsertColumn(0, L"Folder", 240); }
    void ShowRecord(int row, const TEST_FOLDER& folder) override {
        List().SetItemText(row, 0, folder.path);
        // The row's image is the index the icon list gives for the folder's path, so each row
        // shows that folder's shell icon.
        List().SetItemImage(row, Icons().GetIconIndex(folder.path));
    }
    bool EditRecord(HWND, TEST_FOLDER&) override { return false; }
};

class CTestCheckListPlugin : public CListPlugin<TEST_FOLDER> {
public:
    CTestCheckListPlugin()
        : CListPlugin(
              {.pid = L"{5E7A9C13-2B4F-4D86-8A1E-6C3F0B9D7E25}", .name = L"Check list test", .type = kTypeOther}) {}

    const wchar_t* ApplyConfig(const wchar_t*) override { return nullptr; }

protected:
    // The exclusive flag is reset first, so a null or empty text clears it as well as giving no
    // rows. Text that does not parse, or whose root is not an element, fails. For example,
    // <plugin><exclusive>1</exclusive><folder><path>C:\windows</path></folder></plugin> gives
    // exclusive 1 and one row.
    bool ReadRecords(const wchar_t* xml, RecordList& folders) override {
        exclusive = 0;
        if (xml == nullptr || *xml == L'\0') return true;
        xml::ParseResult parsed = xml::ParseText(xml);
        if (!parsed || !parsed.root->IsElement()) return false;
        // _wtoi gives 0 for any text that is not a number.
        exclusive = _wtoi(parsed.root->ChildText(L"exclusive").c_str());
        for (const xml::Node& folder : parsed.root->Elements(L"folder"))
            folders.push_back({folder.ChildText(L"path")});
        return true;
    }

    // Exclusive is always written, even when it is 0, so reading the written text back restores
    // both the flag and the rows.
    std::wstring WriteRecords(const RecordList& folders) const override {
        std::unique_ptr<xml::Node> root = xml::Node::NewElement(L"plugin");
        root->AddElement(L"exclusive")->AddText(std::to_wstring(exclusive));
        for (const TEST_FOLDER& folder : folders)
            root->AddElement(L"folder")->AddElement(L"path")->AddText(folder.path);
        return xml::ToXmlString(*root);
    }

    std::unique_ptr<CConfigPage> NewPage() override {
        // Passes the base's settings array together with this plug-in's exclusive field; both must
        // outlive the page.
        return std::make_unique<CPluginConfigPage>(settings, exclusive);
    }

private:
    int exclusive = 0;
};

// The only instance, built when the library is loaded.
CTestCheckListPlugin plugin;

}  // namespace
}  // namespace vx
