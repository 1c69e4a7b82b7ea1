// The form test plug-in: a configuration-store plug-in with a single-form
// page. A check box switches on a group holding a name and a choice; a note
// lies outside the group.
//   <plugin><form><enabled/><name/><choice/><note/></form></plugin>, values as CDATA
#include <windows.h>

#include <memory>

#include "plugin_sdk/config_store_plugin.h"
#include "plugin_sdk/form_page.h"
#include "plugin_sdk/plugin_language.h"
#include "test_page_resources.h"
#include "wtl/combo_box.h"

namespace vx {
namespace {

class CPluginConfigPage : public CFormPage {
public:
    // The page uses dialog IDD_TEST_FORM. The group box and the name edit get kSizeX, and the
    // group is paired with the IDC_FORM_ENABLED check box.
    explicit CPluginConfigPage(CConfigStore& store)
        : CFormPage(IDD_TEST_FORM, {{IDC_FORM_GROUP, vx::win::kSizeX}, {IDC_FORM_NAME, vx::win::kSizeX}},
                    {{IDC_FORM_GROUP, IDC_FORM_ENABLED}}),
          store_(store) {}

protected:
    // The combo holds exactly the texts "one" and "two". A stored choice is matched against them
    // when loading.
    void InitControls() override {
        vx::win::ComboBox choice(Item(IDC_FORM_CHOICE));
        choice.AddString(L"one");
        choice.AddString(L"two");
    }
    void TranslateTexts() override { SetWindowTextByKey(Item(IDC_FORM_GROUP), L"GROUP"); }
    // A nonzero save writes the controls into the store; zero loads them. The keys follow the
    // <form><enabled/><name/><choice/><note/></form> layout.
    int ExchangeControls(int save) override {
        ExchangeCheckBox(Handle(), IDC_FORM_ENABLED, store_, L"form/enabled", save);
        ExchangeEditText(Handle(), IDC_FORM_NAME, store_, L"form/name", save);
        ExchangeEditText(Handle(), IDC_FORM_NOTE, store_, L"form/note", save);
        vx::win::ComboBox choice(Item(IDC_FORM_CHOICE));
        if (save) {
            store_.SetString(L"form/choice", GetSelectedComboText(Handle(), IDC_FORM_CHOICE));
        } else {
            std::wstring chosen = store_.GetString(L"form/choice");
            // An empty stored choice, or one not in the list, clears the selection. For example, a
            // stored "three" makes SelectString return a negative value, so nothing is selected
            // and no earlier choice is left showing.
            if (chosen.empty() || choice.SelectString(-1, chosen) < 0) choice.SetCurSel(-1);
        }
        // Always reports success, whether loading or saving.
        return 1;
    }

private:
    CConfigStore& store_;
};

class CTestFormPlugin : public CConfigStorePlugin {
public:
    CTestFormPlugin()
        : CConfigStorePlugin(
              {.pid = L"{8D2C4A61-7E3B-4F95-A0C8-1B5D9E7F2A46}", .name = L"Form test", .type = kTypeOther}) {}

    const wchar_t* ApplyConfig(const wchar_t*) override { return nullptr; }

protected:
    // The page works directly on the plug-in's store, so saved values go into the plug-in's
    // settings.
    std::unique_ptr<CConfigPage> NewPage() override { return std::make_unique<CPluginConfigPage>(store); }
};

CTestFormPlugin plugin;

}  // namespace
}  // namespace vx
