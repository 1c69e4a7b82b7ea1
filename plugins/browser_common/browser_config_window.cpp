#include "browser_config_window.h"

#include <utility>

#include "browser_resources.h"
#include "plugin_sdk/plugin_language.h"
#include "wtl/reflection.h"

namespace vx {

CBrowserConfigWindow::CBrowserConfigWindow(std::unique_ptr<CConfigPage> generalPage,
                                           std::unique_ptr<CConfigPage> connectionPage)
    : CConfigPage(IDD_BROWSER_WINDOW), general_(std::move(generalPage)), connection_(std::move(connectionPage)) {}

int CBrowserConfigWindow::ExchangeSettings(int save) {
    general_->ExchangeSettings(save);
    connection_->ExchangeSettings(save);
    return 1;
}

void CBrowserConfigWindow::CreateTabs() {
    general_->Create(Handle());
    connection_->Create(Handle());
    tabs_.SubclassWindow(Item(IDC_BROWSER_TABS));
    EnableTabPageTexture(connection_->Handle());
    EnableTabPageTexture(general_->Handle());

    struct Tab {
        CConfigPage* page;
        const wchar_t* key;
    } tabs[] = {{general_.get(), L"GENERAL"}, {connection_.get(), L"CONNECTION"}};
    for (int index = 0; index < 2; ++index) {
        std::wstring text = Translate(tabs[index].key);
        TCITEMW item{};
        item.mask = TCIF_TEXT;
        item.pszText = text.data();
        tabs_.AddPage(tabs[index].page->Handle(), index, item);
    }
    tabs_.SelectPage();
}

bool CBrowserConfigWindow::ProcessWindowMessage(vx::win::Message& m) {
    switch (m.id) {
    case WM_INITDIALOG:
        ModifyStyleEx(0, WS_EX_CONTROLPARENT);
        resize_.Init(Handle(), {{IDC_BROWSER_TABS, vx::win::kSizeX | vx::win::kSizeY}}, false);
        CreateTabs();
        ExchangeSettings(0);
        return m.Handled(FALSE);
    case WM_COMMAND:
        if (m.CommandId() == IDOK) return m.Handled(ExchangeSettings(1));
        break;
    }
    if (resize_.ProcessWindowMessage(m)) return true;
    return vx::win::ReflectNotifications(m);
}

void EnableTabPageTexture(HWND page) {
    HMODULE theme = ::LoadLibraryW(L"uxtheme.dll");
    if (theme == nullptr) return;
    using EnableTextureFn = HRESULT(WINAPI*)(HWND, DWORD);
    auto enable = reinterpret_cast<EnableTextureFn>(reinterpret_cast<void*>(::GetProcAddress(theme, "EnableThemeDialogTexture")));
    constexpr DWORD kEnableTab = 6;  // ETDT_ENABLETAB
    if (enable != nullptr) enable(page, kEnableTab);
    ::FreeLibrary(theme);
}

}  // namespace vx
