#include "page_plugin.h"

#include "plugin_language.h"

namespace vx {

CPagePlugin::~CPagePlugin() { DestroyConfigWindow(); }

HWND CPagePlugin::CreateConfigWindow(HWND parent, DWORD languageId, const wchar_t* xml, HMODULE module) {
    DestroyConfigWindow();
    InitLanguage(module, languageId);
    page = NewPage();
    if (!page) return nullptr;
    HWND window = page->Create(parent);
    SetConfig(xml);
    return window;
}

int CPagePlugin::SetConfig(const wchar_t* xml) {
    if (LoadSettings(xml) == 0) return 0;
    CConfigPage* open = OpenPage();
    if (!open) return 1;
    int exchanged = open->ExchangeSettings(0);
    return options_.setConfigAnswer == SetConfigAnswer::kExchangeResult ? exchanged : 1;
}

int CPagePlugin::SaveConfig() {
    CConfigPage* open = OpenPage();
    return open ? open->ExchangeSettings(1) : 0;
}

int CPagePlugin::DestroyConfigWindow() {
    if (page && page->IsWindow()) {
        if (!vx::win::OwnedByThisThread(page->Handle())) {
            // Only the page's own thread can destroy it, and waiting for that
            // thread here (at unload, under the loader's lock) could hang both:
            // the page is left to its thread, where its parent destroys it.
            static_cast<void>(page.release());
            return 1;
        }
        ::DestroyWindow(page->Handle());
    }
    page.reset();
    return 1;
}

CConfigPage* CPagePlugin::OpenPage() const { return page && page->IsWindow() ? page.get() : nullptr; }

}  // namespace vx
