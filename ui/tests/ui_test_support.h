#pragma once
// What the tests of the program's HTML windows share: the shipped skin and
// language texts, a parent window that records what its children send, and
// mouse input on a page's elements.
#include <windows.h>

#include <commctrl.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "html/htmlayout.h"
#include "engine/language_table.h"
#include "temp_dir.h"
#include "wtl/window_impl.h"

namespace vx::uitest {

// Runs the messages that are waiting, for the given time.
void Pump(DWORD milliseconds = 30);

// The picture of a message box the test's thread shows, once the box has
// painted (WM_PAINT sent paints before its answer comes); false when not saved.
bool SavePaintedPicture(HWND box, const wchar_t* picture);

// Runs work on another thread while this one keeps its windows answering.
void OnWorker(const std::function<void()>& work);

// Carries work to the thread that made this object and waits for it: a helper
// thread that answers a modal dialog reads and clicks the dialog's HTML pages
// through it, so the engine is only ever used on the thread that owns the page.
// That thread must be answering messages meanwhile (a modal loop does).
class WindowThread : public win::WindowImpl {
public:
    WindowThread();
    void Run(const std::function<void()>& work);
    bool ProcessWindowMessage(win::Message& m) override;

protected:
    win::WindowClass GetWindowClass() const override { return win::WindowClass{L"VxTestWindowThread"}; }
};

// The shipped Default skin, ending with a backslash.
std::wstring SkinFolder();

// Copies the shipped plug-ins' language files (English and Russian) beside
// this program, where the plug-ins read their texts.
void InstallPluginLanguageFiles();

// The shipped texts of the program in one language (1033 or 1049).
class ShippedLanguage {
public:
    explicit ShippedLanguage(unsigned long languageId);
    ~ShippedLanguage();
    const CLanguageTable& Table() const { return *table_; }

private:
    testing::TempDir dir_;
    std::unique_ptr<CLanguageTable> table_;
    LCID threadLocale_ = GetThreadLocale();
};

// A visible top-level window that keeps the commands and notification codes
// its children send it.
class RecordingParent : public win::WindowImpl {
public:
    RecordingParent(int width, int height);
    bool ProcessWindowMessage(win::Message& m) override;
    std::vector<UINT> commands;
    std::vector<UINT> notices;
};

// The window that has the keyboard focus in the thread's windows (seen from any thread).
HWND FocusOf(DWORD threadId);
// Types the key (with Shift when asked) into the foreground window and waits,
// up to two seconds, until the focus of the thread moves off `from`; the
// window that has the focus then.
HWND TypeAndWaitForFocusMove(DWORD threadId, HWND from, WORD key, bool shift = false);
// The windows Tab stops at, one Tab after another from the focus now, until
// the focus comes back to where it started (that one first), stays where it
// is, or forty stops have passed.
std::vector<HWND> TabCycle(DWORD threadId);
// The first window below `parent` (the pages of a dialog included) with the control id.
HWND FindControl(HWND parent, int id);
// The page the profile or settings dialog shows now: its one visible child dialog.
HWND ShownPage(HWND dialog);
// The plug-in libraries copied into the folder (made here), each under its
// own name with ".dll"; the folder, ending with a backslash.
std::wstring CopyPlugins(const std::vector<std::wstring>& paths, const std::wstring& folder);
// UTF-8, for test messages.
std::string Narrow(const std::wstring& text);

// The contrast ratio of two colours as the accessibility guidelines define it (1 to 21).
double Contrast(COLORREF a, COLORREF b);
// The focus frame two pixels deep round a box, read from the device context
// (the box in its coordinates): the least contrast of a frame pixel, at the
// middle of each side, against the face inside the frame and the ground outside it.
double FocusFrameContrast(HDC dc, const RECT& box);

// The element's place in the window's client area.
RECT ElementRect(HWND window, HELEMENT element);
POINT Centre(const RECT& rect);
void Click(HWND window, POINT at);
void DoubleClick(HWND window, POINT at);
void MoveMouse(HWND window, POINT at, WPARAM keys = 0);
// Drags the option with the left button and drops it just above the bottom of `onto`.
void DragOptionBelow(HWND window, HELEMENT option, HELEMENT onto);
HELEMENT First(HWND window, const std::wstring& selector);
std::wstring Text(HELEMENT element);
std::wstring Attribute(HELEMENT element, const char* name);

}  // namespace vx::uitest
