/*
 * Builds the about box as an HTML page. On init the dialog is centred and given the program icon
 * at the system's big and small icon sizes. The page control is then made over the client area,
 * filled from a resource whose placeholders take translated, escaped text and the file version.
 * The dialog is then resized so its client area fits the page, and centred again.
 */
#include "dialogs/about_dlg.h"

#include "dialogs/dialog_text.h"
#include "engine/file_version_info.h"
#include "html_windows/page_text.h"
#include "engine/language_table.h"
#include "resources/ui_resources.h"
#include "text/text_encoding.h"
#include "wtl/gdi.h"
#include "wtl/module.h"

namespace vx {
namespace {

constexpr UINT kProgramIcon = 128;

}  // namespace

CAboutDlg::CAboutDlg(const CLanguageTable& language) : CHTMLPageDlg(IDD_ABOUT), language_(language) {}

bool CAboutDlg::OnInitDialog() {
    Center();
    HINSTANCE module = win::ThisModule();
    // Each icon is loaded at the pixel size the system gives for that kind of icon; LR_SHARED
    // leaves the icon to the system, so it is never destroyed here.
    for (auto [size, which] : {std::pair{SM_CXICON, ICON_BIG}, std::pair{SM_CXSMICON, ICON_SMALL}}) {
        const int pixels = GetSystemMetrics(size);
        if (HANDLE icon = LoadImageW(module, MAKEINTRESOURCEW(kProgramIcon), IMAGE_ICON, pixels, pixels, LR_SHARED))
            Send(WM_SETICON, which, reinterpret_cast<LPARAM>(icon));
    }
    BuildPage();
    SetCaptions(language_, Handle(), {}, L"ABOUT");
    return true;
}

void CAboutDlg::BuildPage() {
    RECT client{};
    GetClientRect(Handle(), &client);
    if (!page_.Create(Handle(), client)) return;
    page_.AddCommand(L"cmd_close", IDOK);
    const std::string page = ReadHtmlResource(IDH_ABOUT);
    // When the resource gives no text, the page stays empty at the client size and the dialog
    // keeps its size.
    if (page.empty()) return;
    CFileVersionInfo version;
    version.Create(nullptr);
    // Each value is escaped before it goes into the HTML; the version line reads the translated
    // word, ": ", then the file version.
    const std::string filled = FillPlaceholders(
        page, {{"$VERSION", EscapeHtml(language_.Translate(L"VERSION") + L": " + version.GetFileVersion())},
               {"$CLOSE", EscapeHtml(language_.Translate(L"CLOSE"))},
               {"$COPYRIGHT", EscapeHtml(language_.Translate(L"COPYRIGHT"))},
               {"$CREDIT", EscapeHtml(language_.Translate(L"ABOUT_CREDIT"))}});
    page_.LoadHtml(Utf8ToWide(filled));
    // The dialog's client area takes the page's size.
    const SIZE size = page_.GetMinSize();
    RECT window{}, inner{};
    GetWindowRect(Handle(), &window);
    GetClientRect(Handle(), &inner);
    // The frame adds window size minus client size: a 400-wide window with a 384-wide client and a
    // 300-wide page becomes 316 wide.
    SetWindowPos(Handle(), nullptr, 0, 0, size.cx + (window.right - window.left) - inner.right,
                 size.cy + (window.bottom - window.top) - inner.bottom, SWP_NOMOVE | SWP_NOZORDER);
    SetWindowPos(page_.Handle(), nullptr, 0, 0, size.cx + 32, size.cy + 32, SWP_NOMOVE | SWP_NOZORDER);
    // Centring again keeps the dialog centred after its size changed.
    Center();
}

}  // namespace vx
