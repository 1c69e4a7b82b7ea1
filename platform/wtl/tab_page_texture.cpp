/*
 * Loads uxtheme at run time and, when it exports EnableThemeDialogTexture, asks it to give a tab
 * page its themed background, then releases the library.
 */
#include "wtl/tab_page_texture.h"

#include "os/library_function.h"

namespace vx::win {

void EnableTabPageTexture(HWND page) {
    HMODULE theme = ::LoadLibraryW(L"uxtheme.dll");
    if (theme == nullptr) return;
    using EnableTextureFn = HRESULT(WINAPI*)(HWND, DWORD);
    constexpr DWORD kEnableTab = 6;  // ETDT_ENABLETAB
    if (auto enable = FindFunction<EnableTextureFn>(theme, "EnableThemeDialogTexture")) enable(page, kEnableTab);
    ::FreeLibrary(theme);
}

}  // namespace vx::win
