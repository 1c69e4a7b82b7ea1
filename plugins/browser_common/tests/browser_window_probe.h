#pragma once
// What the browser plug-ins' window tests share: the tabbed window a plug-in
// makes on a host window, its tab control and its two pages (general and
// connection), a user's clicks on them, and pictures of what they show.
#include <windows.h>

#include <functional>
#include <string>

#include "page_host.h"
#include "wtl/window.h"

namespace vx::testing {

bool Ticked(vx::win::Window window, int id);
bool Enabled(vx::win::Window window, int id);
void Click(vx::win::Window page, int id);

// A picture of a dialog that another thread runs: the dialog and its controls
// paint themselves, each on its own thread's turn, before it is taken.
void SaveDialogPicture(vx::win::Window dialog, const wchar_t* name);

// The page of the window that holds the control; null when none does.
HWND PageHolding(vx::win::Window window, int controlId);

class BrowserWindowPages {
protected:
    // Shows the window the plug-in made on the host, filling its client area,
    // and finds its pages by a control that each of them holds; the
    // connection page, made when its tab is first chosen, by choosing it and
    // then the general tab again (unless `chooseConnection` is false: then
    // the connection page is left unmade).
    void ShowOnHost(HWND made, int generalControl, int connectionControl, bool chooseConnection = true);

    // A click on a tab: the tab control selects it and tells the window.
    void ChooseTab(int index) const;
    std::wstring TabText(int index) const;

    // Presses the button on the connection tab while `answer` fills the dialog
    // it opens and presses `button`; whether the dialog came and went in time.
    bool AnswerDialogOf(int buttonId, std::function<void(vx::win::Window)> answer, int button) const;

    // A picture of the host with the window in it.
    void SavePicture(const wchar_t* name) const;

    PageHost host;
    vx::win::Window window, tabs, general, connection;
};

}  // namespace vx::testing
