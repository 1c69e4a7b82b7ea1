#pragma once
// Small functions that plug-ins' pages and dialogs share.
#include <windows.h>

#include <string>

namespace vx {

// The whole text of a dialog's control; empty for an empty or missing control.
std::wstring GetDlgItemString(HWND dialog, int controlId);

// Selects the first item of the combo box whose item data equals `data`;
// answers its index, or -1 (and no item is selected) when no item has it, so
// that a dialog shows no choice for a value it has none for.
int SelectComboItemByData(HWND combo, LPARAM data);

// Where the folder browser starts.
enum class BrowseRoot { kDesktop, kNetwork };

// Shows the shell's folder browser over the owner. True, and `folder` set to
// the chosen folder's path, when the user chose an item that has a file-system
// path; otherwise false and `folder` is left as it was.
bool ShowBrowseForFolder(std::wstring& folder, HWND owner, const std::wstring& title,
                         BrowseRoot root = BrowseRoot::kDesktop);
// The same, for the "..." buttons of pages and dialogs.
bool BrowseForFolder(HWND owner, std::wstring& folder, std::wstring title, BrowseRoot root = BrowseRoot::kDesktop);

}  // namespace vx
