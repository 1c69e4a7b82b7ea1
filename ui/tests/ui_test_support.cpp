/*
 * Helpers for the UI tests that drive the program's windows through sent messages and read back
 * what they show. WindowThread and OnWorker let a helper thread work alongside a modal loop:
 * OnWorker keeps this thread pumping while the worker runs, and WindowThread carries work back to
 * the window's owning thread. ShippedLanguage builds a language table from the shipped texts and,
 * on destruction, restores the thread locale it captured on construction. The mouse helpers locate
 * page elements through ElementRect, and TabCycle uses TypeAndWaitForFocusMove to follow keyboard
 * focus from another thread.
 */
#include "ui_test_support.h"

#include <algorithm>
#include <clocale>
#include <cmath>

#include "file/module_path.h"
#include "engine/folders.h"
#include "html/html_node.h"
#include "html/html_view.h"
#include "message_pump.h"
#include "screenshot.h"
#include "ui_probe.h"
#include "html_windows/html_control.h"

namespace vx::uitest {

// Invalidates the box and all its children, then sends each one WM_PAINT synchronously with a
// five-second timeout. The screenshot therefore sees finished painting rather than a pending
// invalidation. The lambda captures nothing, so it converts to the enumeration callback.
bool SavePaintedPicture(HWND box, const wchar_t* picture) {
    RedrawWindow(box, nullptr, nullptr, RDW_INVALIDATE | RDW_ALLCHILDREN);
    const auto paint = [](HWND window, LPARAM) WINAPI -> BOOL {
        DWORD_PTR painted = 0;
        SendMessageTimeoutW(window, WM_PAINT, 0, 0, SMTO_BLOCK, 5000, &painted);
        return TRUE;
    };
    paint(box, 0);
    EnumChildWindows(box, paint, 0);
    return testing::SaveScreenshot(box, picture);
}

void Pump(DWORD milliseconds) { testing::PumpMessagesFor(milliseconds); }

// The colours are linearised per channel with the 0.03928 threshold and weighted into a luminance.
// The ratio is taken with the lighter colour on top. For black against white this is (1 + 0.05) /
// (0 + 0.05) = 21; equal colours give 1.
double Contrast(COLORREF a, COLORREF b) {
    auto luminance = [](COLORREF c) {
        auto channel = [](BYTE v) {
            const double x = v / 255.0;
            return x <= 0.03928 ? x / 12.92 : std::pow((x + 0.055) / 1.055, 2.4);
        };
        return 0.2126 * channel(GetRValue(c)) + 0.7152 * channel(GetGValue(c)) + 0.0722 * channel(GetBValue(c));
    };
    const double la = luminance(a), lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// Samples the middle of each side. The two frame pixels are the edge and the one inside it, the
// face is further in, and the ground is one pixel outside. Right and bottom are exclusive, so
// their offsets are one larger: with top 10 and bottom 50, the frame is at 10/11 and 49/48, the
// face at 13 and 46, and the ground at 9 and 50.
double FocusFrameContrast(HDC dc, const RECT& box) {
    const int x = (box.left + box.right) / 2, y = (box.top + box.bottom) / 2;
    struct Side {
        POINT frame[2];  // outermost first
        POINT face, ground;
    } sides[] = {
        {{{x, box.top}, {x, box.top + 1}}, {x, box.top + 3}, {x, box.top - 1}},
        {{{x, box.bottom - 1}, {x, box.bottom - 2}}, {x, box.bottom - 4}, {x, box.bottom}},
        {{{box.left, y}, {box.left + 1, y}}, {box.left + 3, y}, {box.left - 1, y}},
        {{{box.right - 1, y}, {box.right - 2, y}}, {box.right - 4, y}, {box.right, y}},
    };
    // Starts at 21, the highest possible ratio, so the result is the least of all eight frame
    // pixels' two ratios.
    double least = 21;
    for (const Side& side : sides) {
        const COLORREF face = GetPixel(dc, side.face.x, side.face.y);
        const COLORREF ground = GetPixel(dc, side.ground.x, side.ground.y);
        for (POINT p : side.frame) {
            const COLORREF mark = GetPixel(dc, p.x, p.y);
            least = std::min({least, Contrast(mark, face), Contrast(mark, ground)});
        }
    }
    return least;
}

namespace {

// The function object lives in OnWorker's frame; it stays valid because OnWorker waits for the
// thread to end.
DWORD WINAPI RunWork(void* work) {
    (*static_cast<const std::function<void()>*>(work))();
    return 0;
}

}  // namespace

void OnWorker(const std::function<void()>& work) {
    HANDLE thread = CreateThread(nullptr, 0, RunWork, const_cast<std::function<void()>*>(&work), 0, nullptr);
    while (WaitForSingleObject(thread, 10) == WAIT_TIMEOUT) Pump(10);
    CloseHandle(thread);
}

constexpr UINT kRunWorkMessage = WM_APP + 41;

WindowThread::WindowThread() {
    RECT none{0, 0, 0, 0};
    // A message-only window, so it is never shown. Its messages are handled on the thread that
    // constructs it.
    Create(HWND_MESSAGE, none, 0);
}

void WindowThread::Run(const std::function<void()>& work) {
    // SendMessageW returns only after the owning thread has run the work, which keeps the pointer
    // to `work` valid. Called from the owning thread, the work runs directly.
    SendMessageW(Handle(), kRunWorkMessage, 0, reinterpret_cast<LPARAM>(&work));
}

bool WindowThread::ProcessWindowMessage(win::Message& m) {
    if (m.id != kRunWorkMessage) return false;
    (*reinterpret_cast<const std::function<void()>*>(m.lParam))();
    // Any other message returns false above and gets default handling.
    return m.Handled();
}

namespace {

struct ControlSearch {
    int id;
    HWND found;
};

BOOL CALLBACK MatchControlId(HWND window, LPARAM data) {
    auto* search = reinterpret_cast<ControlSearch*>(data);
    if (GetDlgCtrlID(window) != search->id) return TRUE;
    search->found = window;
    // Returning FALSE stops the enumeration at the first match. Because EnumChildWindows also
    // walks grandchildren, controls on a dialog's pages are found too.
    return FALSE;
}

}  // namespace

HWND FindControl(HWND parent, int id) {
    ControlSearch search{id, nullptr};
    EnumChildWindows(parent, MatchControlId, reinterpret_cast<LPARAM>(&search));
    return search.found;
}

std::wstring SkinFolder() { return std::wstring(VX_DATA_DIR) + L"Skins\\Default\\"; }

void InstallPluginLanguageFiles() {
    CreateDirectoryW(GetLanguagesFolder().c_str(), nullptr);
    for (const wchar_t* lcid : {L"1033", L"1049"}) {
        const std::wstring from = std::wstring(VX_DATA_DIR) + L"lang\\" + lcid + L"\\";
        const std::wstring to = GetLanguagesFolder() + lcid + L"\\";
        CreateDirectoryW(to.c_str(), nullptr);
        WIN32_FIND_DATAW found{};
        HANDLE search = FindFirstFileW((from + L"vx_*.xml").c_str(), &found);
        // The loop runs only if the first search found a file. Each copy overwrites an existing
        // one; failures of CreateDirectoryW or CopyFileW are ignored.
        for (BOOL more = search != INVALID_HANDLE_VALUE; more; more = FindNextFileW(search, &found))
            CopyFileW((from + found.cFileName).c_str(), (to + found.cFileName).c_str(), FALSE);
        if (search != INVALID_HANDLE_VALUE) FindClose(search);
    }
}

ShippedLanguage::ShippedLanguage(unsigned long languageId) {
    // The table is given this temporary folder. Inside it, the shipped Veltrix.xml is placed under
    // `<id>\<program's base name>.xml`.
    const std::wstring folder = dir_.Path() + std::to_wstring(languageId);
    CreateDirectoryW(folder.c_str(), nullptr);
    const std::string texts =
        testing::ReadBytes(std::wstring(VX_DATA_DIR) + L"lang\\" + std::to_wstring(languageId) + L"\\Veltrix.xml");
    testing::WriteBytes(folder + L"\\" + BaseNameOf(ModuleFileName(nullptr)) + L".xml", texts);
    table_ = std::make_unique<CLanguageTable>(dir_.Path());
    table_->InitLanguage(languageId, nullptr);
}

ShippedLanguage::~ShippedLanguage() {
    // Members are initialised before the body, so `threadLocale_` holds the locale from before
    // InitLanguage ran. The C runtime locale is reset to "C".
    SetThreadLocale(threadLocale_);
    std::setlocale(LC_ALL, "C");
}

RecordingParent::RecordingParent(int width, int height) {
    RECT rect{20, 20, 20 + width, 20 + height};
    Create(nullptr, rect, WS_POPUP | WS_VISIBLE | WS_CLIPCHILDREN, WS_EX_TOPMOST);
}

// Keeps WM_COMMAND ids and WM_NOTIFY codes in arrival order and marks both as handled.
bool RecordingParent::ProcessWindowMessage(win::Message& m) {
    if (m.id == WM_COMMAND) {
        commands.push_back(m.CommandId());
        return m.Handled();
    }
    if (m.id == WM_NOTIFY) {
        notices.push_back(m.Notify().code);
        return m.Handled();
    }
    return false;
}

RECT ElementRect(HWND window, HELEMENT element) {
    RECT rect{};
    // Without a view for the window, the rect stays all zeros.
    if (std::shared_ptr<vx::html::View> view = vx::html::FindView(window)) view->ElementRect(element, rect);
    return rect;
}

POINT Centre(const RECT& rect) { return {(rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2}; }

void Click(HWND window, POINT at) {
    SendMessageW(window, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(at.x, at.y));
    SendMessageW(window, WM_LBUTTONUP, 0, MAKELPARAM(at.x, at.y));
}

// Follows the order Windows uses for a double click: down, up, double-click, up.
void DoubleClick(HWND window, POINT at) {
    Click(window, at);
    SendMessageW(window, WM_LBUTTONDBLCLK, MK_LBUTTON, MAKELPARAM(at.x, at.y));
    SendMessageW(window, WM_LBUTTONUP, 0, MAKELPARAM(at.x, at.y));
}

void MoveMouse(HWND window, POINT at, WPARAM keys) { SendMessageW(window, WM_MOUSEMOVE, keys, MAKELPARAM(at.x, at.y)); }

// Presses at the option's centre, moves 10 pixels down, then moves to the drop point before
// releasing. For a target whose bottom is 100, the drop is at y = 97.
void DragOptionBelow(HWND window, HELEMENT option, HELEMENT onto) {
    const POINT from = Centre(ElementRect(window, option));
    const RECT target = ElementRect(window, onto);
    const POINT to{(target.left + target.right) / 2, target.bottom - 3};
    SendMessageW(window, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(from.x, from.y));
    MoveMouse(window, {from.x, from.y + 10}, MK_LBUTTON);
    MoveMouse(window, to, MK_LBUTTON);
    SendMessageW(window, WM_LBUTTONUP, 0, MAKELPARAM(to.x, to.y));
}

HELEMENT First(HWND window, const std::wstring& selector) { return FindFirstElement(window, selector); }

// A null element gives an empty string.
std::wstring Text(HELEMENT element) { return element ? element->InnerText() : std::wstring(); }

std::wstring Attribute(HELEMENT element, const char* name) { return AttributeOf(element, name); }

}  // namespace vx::uitest

namespace vx::uitest {

HWND FocusOf(DWORD threadId) {
    GUITHREADINFO info{};
    info.cbSize = sizeof(info);
    // Returns nullptr when the thread's information cannot be read.
    return GetGUIThreadInfo(threadId, &info) ? info.hwndFocus : nullptr;
}

HWND TypeAndWaitForFocusMove(DWORD threadId, HWND from, WORD key, bool shift) {
    testing::TypeChord(shift ? std::vector<WORD>{VK_SHIFT, key} : std::vector<WORD>{key});
    const DWORD end = GetTickCount() + 2000;
    HWND focus = FocusOf(threadId);
    // The deadline difference is cast to a signed value, so the comparison still holds if the tick
    // count wraps. If the focus never moves, `from` is returned.
    while (focus == from && static_cast<LONG>(end - GetTickCount()) > 0) {
        Sleep(10);
        focus = FocusOf(threadId);
    }
    return focus;
}

std::vector<HWND> TabCycle(DWORD threadId) {
    std::vector<HWND> stops{FocusOf(threadId)};
    while (stops.size() < 40) {
        HWND next = TypeAndWaitForFocusMove(threadId, stops.back(), VK_TAB);
        // A Tab that leaves the focus in place or returns it to the first stop ends the cycle.
        // Forty stops is the cap.
        if (next == stops.back() || next == stops.front()) break;
        stops.push_back(next);
    }
    return stops;
}

HWND ShownPage(HWND dialog) {
    for (HWND child = GetWindow(dialog, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
        wchar_t name[16] = {};
        GetClassNameW(child, name, 16);
        // "#32770" is the system dialog class, so the first visible child dialog in z-order is
        // returned.
        if (IsWindowVisible(child) && std::wstring(name) == L"#32770") return child;
    }
    return nullptr;
}

std::wstring CopyPlugins(const std::vector<std::wstring>& paths, const std::wstring& folder) {
    CreateDirectoryW(folder.c_str(), nullptr);
    // Each copy overwrites an existing file. `folder` is joined directly with the name, so it must
    // already end with a backslash.
    for (const std::wstring& path : paths) CopyFileW(path.c_str(), (folder + BaseNameOf(path) + L".dll").c_str(), FALSE);
    return folder;
}

std::string Narrow(const std::wstring& text) {
    // A length of -1 makes the size include the terminator, which pop_back then removes. "ab"
    // sizes to 3 and returns "ab"; an empty string sizes to 1 and returns empty.
    std::string bytes(WideCharToMultiByte(CP_UTF8, 0, text.c_str(), -1, nullptr, 0, nullptr, nullptr), '\0');
    WideCharToMultiByte(CP_UTF8, 0, text.c_str(), -1, bytes.data(), static_cast<int>(bytes.size()), nullptr, nullptr);
    bytes.pop_back();
    return bytes;
}

}  // namespace vx::uitest
