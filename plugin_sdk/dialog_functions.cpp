/*
 * Covers three Win32 chores for pages and dialogs: reading a control's whole text, selecting a
 * combo item by its item data, and running the shell's folder browser. ItemList owns a shell item
 * list and frees it with CoTaskMemFree when it goes out of scope. Because of that, every early
 * return in ShowBrowseForFolder still releases the root item and the chosen item. BrowseForFolder
 * only forwards to ShowBrowseForFolder with its first two arguments swapped.
 */
#include "dialog_functions.h"

#include <shlobj.h>

#include <vector>

#include "wtl/combo_box.h"

namespace vx {
namespace {

// An item list that the shell allocated, freed with CoTaskMemFree (the shell's
// allocator).
class ItemList {
public:
    ItemList() = default;
    explicit ItemList(PIDLIST_ABSOLUTE items) : items_(items) {}
    // CoTaskMemFree does nothing with a null pointer, so a list that was never received can be
    // destroyed without harm.
    ~ItemList() { ::CoTaskMemFree(items_); }
    ItemList(const ItemList&) = delete;
    ItemList& operator=(const ItemList&) = delete;

    PIDLIST_ABSOLUTE Get() const { return items_; }
    // Lets a shell call such as SHGetSpecialFolderLocation write its result straight into the
    // owned pointer.
    PIDLIST_ABSOLUTE* Receive() { return &items_; }

private:
    PIDLIST_ABSOLUTE items_ = nullptr;
};

}  // namespace

std::wstring GetDlgItemString(HWND dialog, int controlId) {
    HWND control = ::GetDlgItem(dialog, controlId);
    // WM_GETTEXTLENGTH counts no terminator. For "abc" the length is 3, the buffer holds 7 chars,
    // WM_GETTEXT is given 4, and it copies 3 characters plus the null.
    auto length = static_cast<int>(::SendMessageW(control, WM_GETTEXTLENGTH, 0, 0));
    if (length <= 0) return {};
    std::vector<wchar_t> buffer(static_cast<size_t>(length) + 4, L'\0');
    auto copied = static_cast<int>(
        ::SendMessageW(control, WM_GETTEXT, static_cast<WPARAM>(length + 1), reinterpret_cast<LPARAM>(buffer.data())));
    // The count WM_GETTEXT reports, not the buffer size, sets the string's length; a negative
    // count gives an empty string.
    return std::wstring(buffer.data(), copied < 0 ? 0 : static_cast<size_t>(copied));
}

int SelectComboItemByData(HWND combo, LPARAM data) {
    vx::win::ComboBox box(combo);
    for (int item = 0; item < box.Count(); ++item) {
        if (box.ItemData(item) == data) {
            box.SetCurSel(item);
            return item;
        }
    }
    // No match clears the selection, so a value the list lacks shows as no choice rather than as a
    // stale one.
    box.SetCurSel(-1);
    return -1;
}

bool ShowBrowseForFolder(std::wstring& folder, HWND owner, const std::wstring& title, BrowseRoot root) {
    ItemList rootItems;
    if (FAILED(::SHGetSpecialFolderLocation(owner, root == BrowseRoot::kNetwork ? CSIDL_NETWORK : CSIDL_DESKTOP,
                                            rootItems.Receive())))
        return false;
    std::vector<wchar_t> displayName(1024, L'\0');
    BROWSEINFOW browse{};
    browse.hwndOwner = owner;
    browse.pidlRoot = rootItems.Get();
    browse.pszDisplayName = displayName.data();
    browse.lpszTitle = title.c_str();
    // BIF_RETURNONLYFSDIRS and BIF_RETURNFSANCESTORS restrict the result to file-system items, and
    // BIF_EDITBOX with BIF_VALIDATE lets the user type a name.
    browse.ulFlags = BIF_NEWDIALOGSTYLE | BIF_VALIDATE | BIF_EDITBOX | BIF_RETURNFSANCESTORS | BIF_RETURNONLYFSDIRS;
    ItemList chosen(::SHBrowseForFolderW(&browse));
    if (chosen.Get() == nullptr) return false;
    std::vector<wchar_t> path(MAX_PATH + 1, L'\0');
    // An item without a file-system path ends here with false, and `folder` keeps its earlier
    // value.
    if (!::SHGetPathFromIDListW(chosen.Get(), path.data())) return false;
    folder = path.data();
    return true;
}

bool BrowseForFolder(HWND owner, std::wstring& folder, std::wstring title, BrowseRoot root) {
    return ShowBrowseForFolder(folder, owner, title, root);
}

}  // namespace vx
