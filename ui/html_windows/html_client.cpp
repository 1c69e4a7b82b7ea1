/*
 * Hosts an HTMLayout page with the profile list and command buttons in a child window, and speaks
 * to its parent like a list view. Messages go to HTMLayout first; clicks on buttons named in
 * kCommands become WM_COMMAND, and option activation or selection changes become WM_NOTIFY with
 * LVN_ITEMACTIVATE or LVN_ITEMCHANGED. The parent loads a skin, then fills the list with Clear,
 * AddGroup and AddProfile and edits rows by profile id. Element handles are cached in found_,
 * options_, highlighted_, current_ and lastAdded_, each holding its own reference; a cached handle
 * is checked against the page before reuse, and LoadSkin drops them all because a new page
 * replaces every element.
 */
#include "html_client.h"

#include <commctrl.h>

#include <cwchar>

#include "class_list.h"
#include "engine/file_version_info.h"
#include "html_control.h"
#include "html_host.h"
#include "html_template.h"
#include "engine/language_table.h"
#include "page_text.h"
#include "engine/profile_list.h"
#include "resources/ui_resources.h"
#include "text/text_encoding.h"

namespace vx {
namespace {

// An element id and the command its button click sends to the parent; ids are compared ordinally,
// ignoring case.
struct CommandOfElement {
    const wchar_t* id;
    UINT command;
};

constexpr CommandOfElement kCommands[] = {
    {L"cmd_profile_new", ID_PROFILE_NEW},
    {L"cmd_profile_delete", ID_PROFILE_DELETE},
    {L"cmd_profile_edit", ID_PROFILE_EDIT},
    {L"cmd_profile_apply", ID_PROFILE_APPLY},
    {L"cmd_profile_restore", ID_PROFILE_RESTORE},
    {L"cmd_configuration_view", ID_CONFIGURATION_VIEW},
    {L"cmd_settings", ID_SETTINGS},
    {L"cmd_about", ID_ABOUT},
    {L"cmd_profile_create_shortcut", ID_PROFILE_CREATE_SHORTCUT},
};

// The language keys whose texts fill Main.html's placeholders.
constexpr const wchar_t* kPageKeys[] = {
    L"APPLY_PROFILE_TIP", L"RESTORE_PROFILE_TIP", L"NEW_PROFILE_TIP", L"EDIT_PROFILE_TIP", L"DELETE_PROFILE_TIP",
    L"VIEW_CONFIGURATION_TIP", L"SETTINGS_TIP", L"ABOUT_TIP", L"HELP_TIP", L"PROFILES", L"APPLY_PROFILE",
    L"RESTORE_PROFILE", L"NEW_PROFILE", L"EDIT_PROFILE", L"DELETE_PROFILE", L"VIEW_CONFIGURATION",
    L"PROFILE_CREATE_SHORTCUT", L"SETTINGS", L"HELP", L"ABOUT",
};

// The profile list is the widget named listview; only focus or options under it count as list
// selection and activation.
constexpr wchar_t kListView[] = L"widget[name=\"listview\"]";
constexpr wchar_t kListOption[] = L"widget[name=\"listview\"] option";
constexpr wchar_t kGroupContentPrefix[] = L"group_content_";
// Private message through which UpdateButtons runs on the window's own thread.
constexpr UINT kUpdateButtonsMessage = WM_USER + 1237;

// Text without leading digits reads as 0.
int ToInt(const std::wstring& text) { return static_cast<int>(std::wcstol(text.c_str(), nullptr, 10)); }

// Whether the element is still part of the window's page.
bool InPage(HELEMENT element, HELEMENT root) {
    // An element deleted from the page no longer reaches the root through its parents, which is
    // how stale cached handles are caught.
    for (HELEMENT e = element; e; e = HTMLayoutGetParentElement(e))
        if (e == root) return true;
    return false;
}

// Group 7 gives "group_content_7"; GetMembership reads the number back after the same prefix.
std::wstring GroupContentId(int32_t groupId) { return kGroupContentPrefix + std::to_wstring(groupId); }

}  // namespace

CHTMLClient::CHTMLClient(const CLanguageTable& language, const CProfileList& backups)
    : language_(language), backups_(backups) {}

CHTMLClient::~CHTMLClient() {
    // Releases every cached element reference before the window and its page go.
    Forget();
    // While the object still answers, so that the page goes with the window.
    if (Handle() && ::IsWindow(Handle())) ::DestroyWindow(Handle());
}

HWND CHTMLClient::Create(HWND parent) {
    RECT rect{0, 0, 0, 0};
    return WindowImpl::Create(parent, rect, WS_CHILD | WS_VISIBLE | WS_TABSTOP | WS_CLIPCHILDREN);
}

bool CHTMLClient::ProcessWindowMessage(win::Message& m) {
    // A paint lays the page out, so the next RedrawLater may request another one.
    if (m.id == WM_PAINT) redrawPending_ = false;
    BOOL handled = FALSE;
    // Whatever HTMLayout handles ends here; only the rest reaches the cases below.
    const LRESULT result = HTMLayoutProcND(m.window, m.id, m.wParam, m.lParam, &handled);
    if (handled) return m.Handled(result);
    switch (m.id) {
        case WM_CREATE:
            // Done at creation, before any page loads, so the page's events reach this object's
            // handlers.
            InstallResourceCallback(m.window);
            HTMLayoutWindowAttachEventHandler(m.window, this);
            return m.Handled(DefaultProcedure(m));
        case WM_LBUTTONUP:
        case WM_RBUTTONUP:
            // Returns false so the click still gets its normal handling after the parent is told.
            NotifySelectionChanged();
            return false;
        case kUpdateButtonsMessage:
            DoUpdateButtons();
            return m.Handled();
    }
    return false;
}

bool CHTMLClient::PreTranslateMessage(MSG* message) {
    // Only Tab presses and releases while this window has the focus are taken; they are sent
    // straight to the window so the page handles Tab, and true tells the caller's loop the message
    // is done.
    if (!message || (message->message != WM_KEYDOWN && message->message != WM_KEYUP) || message->wParam != VK_TAB ||
        !Handle() || GetFocus() != Handle())
        return false;
    SendMessageW(Handle(), message->message, message->wParam, message->lParam);
    return true;
}

bool CHTMLClient::HandleMouse(HTMLMouseParams& params) {
    // Only a mouse-up the page has already handled counts; false leaves the event to other
    // handlers.
    if (params.handled && params.command == HTMLMouseCommand::Up) NotifySelectionChanged();
    return false;
}

// Buttons are clicked with the mouse or with Enter and Space; options are
// activated by a double click or Enter. A selection moved by the keyboard
// updates the buttons too.
bool CHTMLClient::HandleBehaviorEvent(HTMLBehaviorParams& params) {
    switch (params.command) {
        case HTMLBehaviorCommand::ButtonClick: {
            const std::wstring id = AttributeOf(params.element, "id");
            for (const CommandOfElement& each : kCommands) {
                // An empty id never matches; the first matching entry sends its command and ends
                // the search.
                if (!id.empty() && CompareStringOrdinal(id.c_str(), -1, each.id, -1, TRUE) == CSTR_EQUAL) {
                    SendMessageW(GetParent(Handle()), WM_COMMAND, each.command, 0);
                    break;
                }
            }
            break;
        }
        case HTMLBehaviorCommand::OptionActivated:
            // Only an option inside the list view with a non-empty value is reported as activated.
            if (HTMLayoutSelectParentW(params.target, kListOption, 0) && !AttributeOf(params.target, "value").empty())
                Notify(LVN_ITEMACTIVATE);
            break;
        case HTMLBehaviorCommand::SelectionChanged: NotifySelectionChanged(); break;
        default: break;
    }
    return false;
}

void CHTMLClient::Notify(UINT code) {
    NMITEMACTIVATE notice{};
    notice.hdr.hwndFrom = Handle();
    notice.hdr.idFrom = static_cast<UINT_PTR>(GetDlgCtrlID(Handle()));
    notice.hdr.code = code;
    // The notice names no row: iItem is -1.
    notice.iItem = -1;
    SendMessageW(GetParent(Handle()), WM_NOTIFY, notice.hdr.idFrom, reinterpret_cast<LPARAM>(&notice));
}

void CHTMLClient::NotifySelectionChanged() {
    HELEMENT focus = HTMLayoutGetFocusElement(Handle());
    // With the focus on a button or elsewhere outside the list view, no LVN_ITEMCHANGED is sent
    // and the buttons are not refreshed.
    if (!focus || !HTMLayoutSelectParentW(focus, kListView, 0)) return;
    Notify(LVN_ITEMCHANGED);
    UpdateButtons();
}

bool CHTMLClient::LoadSkin(const std::wstring& skinFolder) {
    std::string bytes;
    // A skin folder without Main.html keeps the page already loaded and returns false.
    if (!ReadPageFile(skinFolder, L"Main.html", bytes)) return false;
    CFileVersionInfo version;
    version.Create(nullptr);
    // $VERSION joins the translated label and the file version, each escaped; each page key then
    // adds its own $KEY placeholder.
    std::vector<Placeholder> placeholders{
        {"$VERSION", EscapeHtml(std::string_view(language_.TranslateHtml(L"VERSION"))) + ": " +
                         EscapeHtml(version.GetFileVersion())}};
    for (const wchar_t* key : kPageKeys) placeholders.push_back(LanguagePlaceholder(language_, key));
    // The old page's elements go with it, so cached handles and saved tips are dropped before the
    // new HTML loads.
    Forget();
    enabledTitles_.clear();
    // Set before loading, so the new page's styles are chosen for that media type.
    HTMLayoutSetMediaType(Handle(), CurrentMediaType());
    const bool loaded = HTMLayoutLoadHtmlEx(Handle(), FillPlaceholders(bytes, placeholders), skinFolder);
    RedrawLater();
    return loaded;
}

SIZE CHTMLClient::GetMinSize() const { return MinimumPageSize(Handle()); }

HELEMENT CHTMLClient::FindById(const std::wstring& id) const {
    auto known = found_.find(id);
    if (known != found_.end()) {
        // A cached handle is reused only while it is still in the page and still carries that id;
        // otherwise its reference is released and the page is searched again.
        if (InPage(known->second, HTMLayoutGetRootElement(Handle())) && AttributeOf(known->second, "id") == id)
            return known->second;
        HTMLayout_UnuseElement(known->second);
        found_.erase(known);
    }
    HELEMENT element = FindFirstElement(Handle(), AttributeSelector(L"", L"id", id));
    // A failed search is not cached, so a later call looks again.
    if (element) Remember(id, element);
    return element;
}

void CHTMLClient::Remember(const std::wstring& id, HELEMENT element) const {
    // The cache takes its own reference; a new element under a known id replaces the old one,
    // whose reference is released.
    HTMLayout_UseElement(element);
    auto [place, added] = found_.emplace(id, element);
    if (!added) {
        HTMLayout_UnuseElement(place->second);
        place->second = element;
    }
}

void CHTMLClient::Forget() const {
    // Releases every reference the object holds: ids, options, highlight, current option and last
    // added option, and drops the profile template too.
    for (auto& [selector, element] : found_) HTMLayout_UnuseElement(element);
    found_.clear();
    ForgetOptions();
    profileTemplate_.reset();
    if (lastAdded_) HTMLayout_UnuseElement(lastAdded_);
    lastAdded_ = nullptr;
}

// The page is laid out again at the next paint; one request covers a run of adds.
void CHTMLClient::RedrawLater() {
    if (redrawPending_) return;
    redrawPending_ = true;
    InvalidateRect(Handle(), nullptr, FALSE);
}

void CHTMLClient::ForgetOptions() const {
    for (auto& [id, option] : options_) HTMLayout_UnuseElement(option);
    options_.clear();
    // highlighted_ and current_ point at options too, so they go along with the option index.
    for (HELEMENT* kept : {&highlighted_, &current_}) {
        if (*kept) HTMLayout_UnuseElement(*kept);
        *kept = nullptr;
    }
}

bool CHTMLClient::Clear() {
    HELEMENT list = FindById(L"profiles_list");
    if (!list) return false;
    // Option references are released before the inner HTML goes; the list element itself stays and
    // stays cached.
    ForgetOptions();
    HTMLayoutSetElementHtml(list, HTMLPart::Inner, "");
    HTMLayoutUpdateElement(list, true);
    return true;
}

int CHTMLClient::AddGroup(const std::wstring& name, const std::wstring& idText) {
    HELEMENT list = FindById(L"profiles_list");
    HELEMENT templateElement = FindById(L"group_template");
    // The template's first child is what gets cloned; the template element itself is never
    // inserted.
    HELEMENT child = templateElement ? HTMLayoutGetNthChild(templateElement, 0) : nullptr;
    if (!list || !child) return -1;
    HELEMENT group = PageTemplate(child).InsertInto(list, {{"$GROUP_ID", EscapeHtml(idText)}, {"$GROUP_NAME", EscapeHtml(name)}});
    // Its content element is asked for by every profile added to it.
    const std::wstring content = GroupContentId(ToInt(idText));
    // The content element is either the inserted group itself or an element inside it; cached
    // under group_content_<id>, AddProfile then finds it through FindById without a page search.
    if (group && AttributeOf(group, "id") == content) {
        Remember(content, group);
    } else if (HELEMENT found = HTMLayoutSelectFirstW(group, AttributeSelector(L"", L"id", content))) {
        Remember(content, found);
    }
    RedrawLater();
    // Returns 0 even when the insert fails; -1 only when the list or the template is missing.
    return 0;
}

int CHTMLClient::AddProfile(int32_t groupId, const std::wstring& name, const std::wstring& idText,
                            const std::wstring& description, const std::wstring& hotKey) {
    HELEMENT list = FindById(L"profiles_list");
    HELEMENT templateElement = FindById(L"profile_template");
    HELEMENT child = templateElement ? HTMLayoutGetNthChild(templateElement, 0) : nullptr;
    if (!list || !child) return -1;
    HELEMENT container = FindById(GroupContentId(groupId));
    // A profile whose group has no content element goes straight into the list.
    if (!container) container = list;
    // Filled once per template: a thousand profiles are added in a row.
    if (!profileTemplate_ || !profileTemplate_->IsFrom(child)) profileTemplate_ = std::make_unique<PageTemplate>(child);
    HELEMENT option = profileTemplate_->InsertInto(container,
                                                   {{"$PROFILE_ID", EscapeHtml(idText)},
                                                    {"$PROFILE_NAME", EscapeHtml(name)},
                                                    {"$PROFILE_DESCRIPTION", EscapeHtml(description)},
                                                    {"$PROFILE_HOTKEY", EscapeHtml(hotKey)}});
    ShowWholeTextAsTip(option, name, description);
    if (option) {
        HTMLayout_UseElement(option);
        // Options are indexed by numeric id, with text that does not parse landing under 0; a
        // second option with the same id replaces the first and releases its reference.
        auto [place, added] = options_.emplace(ToInt(idText), option);
        if (!added) {
            HTMLayout_UnuseElement(place->second);
            place->second = option;
        }
    }
    // lastAdded_ holds a reference apart from the index, so each is released on its own.
    if (lastAdded_) HTMLayout_UnuseElement(lastAdded_);
    lastAdded_ = option;
    if (lastAdded_) HTMLayout_UseElement(lastAdded_);
    RedrawLater();
    return 0;
}

// Profile ids are unique in the list: the option added last, while it is
// still in the page with that id, is the one.
HELEMENT CHTMLClient::FindOption(const std::wstring& idText) const {
    // Tried in order: the last added option, the id index, and only then a search of the whole
    // page for an option whose value is the id text.
    if (lastAdded_ && InPage(lastAdded_, HTMLayoutGetRootElement(Handle())) && AttributeOf(lastAdded_, "value") == idText)
        return lastAdded_;
    if (HELEMENT indexed = IndexedOption(ToInt(idText), idText)) return indexed;
    return FindFirstElement(Handle(), AttributeSelector(L"option", L"value", idText));
}

HELEMENT CHTMLClient::IndexedOption(int32_t id, const std::wstring& idText) const {
    const auto known = options_.find(id);
    if (known == options_.end()) return nullptr;
    // An indexed option that left the page or changed its value is dropped from the index, so the
    // lookup falls through to the page search.
    if (InPage(known->second, HTMLayoutGetRootElement(Handle())) && AttributeOf(known->second, "value") == idText)
        return known->second;
    HTMLayout_UnuseElement(known->second);
    options_.erase(known);
    return nullptr;
}

namespace {

// The first element under the option that matches; null when none does.
HELEMENT PartOf(HELEMENT option, const wchar_t* selector) { return HTMLayoutSelectFirstW(option, selector); }

std::wstring TextOf(HELEMENT element) {
    std::wstring text;
    // A null element or a failed read gives empty text.
    if (!element || !HTMLayoutGetElementInnerText16(element, text)) text.clear();
    return text;
}

}  // namespace

// The row cuts a long name or description short; its tooltip has them whole.
void CHTMLClient::ShowWholeTextAsTip(HELEMENT option, const std::wstring& name, const std::wstring& description) {
    if (!option) return;
    // With no description the tip is the name alone; otherwise the name, a line break and the
    // description.
    HTMLayoutSetAttributeByName(option, "title", description.empty() ? name : name + L"\n" + description);
}

bool CHTMLClient::SetTitle(const std::wstring& name, const std::wstring& idText) {
    HELEMENT option = FindOption(idText);
    HELEMENT title = PartOf(option, L"div.title");
    if (!title) return false;
    HTMLayoutSetElementInnerText16(title, name);
    // The description is read back from the row, so the tip keeps what SetDetails last put there.
    ShowWholeTextAsTip(option, name, TextOf(PartOf(option, L"div.description")));
    RedrawLater();
    return true;
}

bool CHTMLClient::SetDetails(const std::wstring& idText, const std::wstring& description, const std::wstring& hotKey) {
    HELEMENT option = FindOption(idText);
    if (!option) return false;
    // Each part is looked up on its own; a row lacking one still gets the others updated.
    if (HELEMENT part = PartOf(option, L"div.description")) HTMLayoutSetElementInnerText16(part, description);
    if (HELEMENT part = PartOf(option, L"div.hotkey")) HTMLayoutSetElementInnerText16(part, hotKey);
    // The name for the tip is read from the row's title part, as SetTitle left it.
    ShowWholeTextAsTip(option, TextOf(PartOf(option, L"div.title")), description);
    RedrawLater();
    return true;
}

bool CHTMLClient::SetIcon(const std::wstring& idText, const std::wstring& path) {
    HELEMENT icon = PartOf(FindOption(idText), L"div.icon");
    if (!icon) return false;
    // A path counts only when its file attributes can be read; an empty or missing path falls back
    // to images/profile.png.
    const bool exists = !path.empty() && GetFileAttributesW(path.c_str()) != INVALID_FILE_ATTRIBUTES;
    HTMLayoutSetStyleAttribute(icon, "background-image", exists ? L"url(" + CssString(path) + L")" : L"url(images/profile.png)");
    HTMLayoutUpdateElement(icon, false);
    return true;
}

bool CHTMLClient::DeleteProfile(const std::wstring& idText) {
    HELEMENT option = FindOption(idText);
    if (!option) return false;
    // The index entry goes only when it holds this very option, since FindOption may have returned
    // the last added or a searched element; its reference is released before the element is
    // deleted.
    const auto indexed = options_.find(ToInt(idText));
    if (indexed != options_.end() && indexed->second == option) {
        HTMLayout_UnuseElement(option);
        options_.erase(indexed);
    }
    // lastAdded_ may still name the deleted element; the InPage check rejects it at the next
    // lookup.
    HTMLayoutDeleteElement(option);
    RedrawLater();
    // The deleted profile may have been the current one, so the buttons are checked again.
    UpdateButtons();
    return true;
}

// The option highlighted before is remembered: no search through the list for it.
int CHTMLClient::Highlight(const std::wstring& idText) {
    HELEMENT option = FindOption(idText);
    // Marked already: the page is not styled and laid out again for nothing.
    if (option && option == highlighted_) return 1;
    if (highlighted_) {
        // Only one option carries the class at a time: the remembered one loses it before another
        // gains it.
        ChangeClass(highlighted_, L"highlited", false);
        HTMLayout_UnuseElement(highlighted_);
        highlighted_ = nullptr;
    } else {
        RemoveClass(L"option.highlited", L"highlited");  // one the page came with
    }
    // With no such option the old highlight is cleared and nothing new is marked; the result is 1
    // either way.
    if (!option) return 1;
    ChangeClass(option, L"highlited", true);
    highlighted_ = option;
    HTMLayout_UseElement(highlighted_);
    return 1;
}

bool CHTMLClient::Select(const std::wstring& idText) {
    HELEMENT option = FindOption(idText);
    HELEMENT list = option ? HTMLayoutSelectParentW(option, kListView, 0) : nullptr;
    if (!list) return false;
    // A depth of 1 tests the option itself against :current, while the 0 above searches its
    // ancestors for the list view.
    if (option == HTMLayoutGetFocusElement(Handle()) && HTMLayoutSelectParentW(option, L"option:current", 1)) {
        UpdateButtons();  // selected and focused already
        return true;
    }
    VALUE value;
    ValueInit(value);
    ValueStringDataSet(value, idText);
    // The list widget takes the id text as its value and selects the option with it; a failed set
    // returns before focus or buttons change.
    const bool selected = HTMLayoutControlSetValue(list, value);
    ValueClear(value);
    if (!selected) return false;
    // With the focus on the option, GetCurrentId's focus check finds it without a search.
    HTMLayoutSetFocusElement(option);
    UpdateButtons();
    return true;
}

// The current option is nearly always the one last seen so, or the one with
// the focus: looked at first, before a search through the list.
std::wstring CHTMLClient::GetCurrentId() const {
    HELEMENT list = FindById(L"profiles_list");
    if (!list) return {};
    constexpr wchar_t kCurrent[] = L"option:current";
    for (HELEMENT candidate : {current_, HTMLayoutGetFocusElement(Handle())})
        if (candidate && HTMLayoutSelectParentW(candidate, kCurrent, 1) && InPage(candidate, list))
            return AttributeOf(candidate, "value");
    // The search result replaces current_ with its own reference, even when it is null.
    HELEMENT found = HTMLayoutSelectFirstW(list, kCurrent);
    if (current_) HTMLayout_UnuseElement(current_);
    current_ = found;
    if (current_) HTMLayout_UseElement(current_);
    return AttributeOf(found, "value");
}

void CHTMLClient::UpdateButtons() {
    if (!Handle()) return;
    // From another thread, SendMessage runs DoUpdateButtons on the window's thread and waits for
    // it.
    if (GetWindowThreadProcessId(Handle(), nullptr) == GetCurrentThreadId()) DoUpdateButtons();
    else SendMessageW(Handle(), kUpdateButtonsMessage, 0, 0);
}

void CHTMLClient::DoUpdateButtons() {
    // The four profile commands need a current profile; Restore needs at least one profile in the
    // backup list.
    const bool selected = !GetCurrentId().empty();
    for (const wchar_t* id : {L"#cmd_profile_apply", L"#cmd_profile_edit", L"#cmd_profile_delete",
                              L"#cmd_profile_create_shortcut"})
        EnableCommand(id, selected, L"NO_PROFILE_SELECTED_TIP");
    EnableCommand(L"#cmd_profile_restore", backups_.GetProfileCount() > 0, L"NOTHING_TO_RESTORE_TIP");
}

// A command that cannot run carries the class and the attribute "disabled",
// and its tip tells why; enabled again, it gets its own tip back.
void CHTMLClient::EnableCommand(const std::wstring& selector, bool enabled, const wchar_t* reasonKey) {
    HELEMENT element = FindFirstElement(Handle(), selector);
    if (!element) return;
    // The class is set on every call; the attribute, tip and style update below run only when the
    // enabled state really changes.
    if (enabled) RemoveClass(selector, L"disabled");
    else AddClass(selector, L"disabled");
    std::wstring disabled;
    // The attribute's presence already matching the wanted state (present when disabling, absent
    // when enabling) means there is nothing more to change.
    if (HTMLayoutGetAttributeByName(element, "disabled", disabled) == !enabled) return;
    std::wstring title;
    const bool titled = HTMLayoutGetAttributeByName(element, "title", title);
    if (enabled) {
        HTMLayoutRemoveAttribute(element, "disabled");
        auto kept = enabledTitles_.find(selector);
        // The tip saved when the command was disabled is put back.
        if (kept != enabledTitles_.end()) HTMLayoutSetAttributeByName(element, "title", kept->second);
    } else {
        // Saved only on the change from enabled to disabled, so the reason tip never overwrites
        // the command's own.
        if (titled) enabledTitles_[selector] = title;
        HTMLayoutSetAttributeByName(element, "disabled", L"disabled");
        HTMLayoutSetAttributeByName(element, "title", language_.Translate(reasonKey));
        // A command that can no longer run gives the focus to the list, where the work is.
        for (HELEMENT focus = HTMLayoutGetFocusElement(Handle()); focus; focus = HTMLayoutGetParentElement(focus))
            if (focus == element) {
                FocusList();
                break;
            }
    }
    // The deep style reset applies the new class and attribute to the element and its children.
    HTMLayoutUpdateElementEx(element, kUpdateResetStyleDeep);
}

// The selected profile, else the first one shown.
void CHTMLClient::FocusList() {
    HELEMENT option = FindFirstElement(Handle(), L"#profiles_list option:current");
    if (!option) option = FindFirstElement(Handle(), L"#profiles_list option");
    if (option) HTMLayoutSetFocusElement(option);
}

bool CHTMLClient::GetOrder(std::map<int, int>& order) const {
    HELEMENT list = FindById(L"profiles_list");
    if (!list) return false;
    int position = 0;
    // Returning false keeps the walk going, so every option gets the next position in page order:
    // order[0] is the topmost option's profile id.
    HTMLayoutSelectElementsW(list, L"option", [&](HELEMENT option) {
        order[position++] = ToInt(AttributeOf(option, "value"));
        return false;
    });
    return true;
}

bool CHTMLClient::GetMembership(std::map<int, int>& membership) const {
    HELEMENT list = FindById(L"profiles_list");
    if (!list) return false;
    HTMLayoutSelectElementsW(list, L"option", [&](HELEMENT option) {
        HELEMENT group = HTMLayoutSelectParentW(option, L".option-group", 0);
        const std::wstring id = AttributeOf(group, "id");
        // An option in a group whose id is group_content_7 maps its profile id to 7; options in no
        // such group get no entry.
        if (id.find(kGroupContentPrefix) != std::wstring::npos && id.size() >= wcslen(kGroupContentPrefix))
            membership[ToInt(AttributeOf(option, "value"))] = ToInt(id.substr(wcslen(kGroupContentPrefix)));
        return false;
    });
    return true;
}

int CHTMLClient::AddClass(const std::wstring& selector, const std::wstring& name) {
    HELEMENT element = FindFirstElement(Handle(), selector);
    // Only the first element the selector matches is changed; 1 when one matched, 0 otherwise.
    if (!element) return 0;
    ChangeClass(element, name, true);
    return 1;
}

int CHTMLClient::RemoveClass(const std::wstring& selector, const std::wstring& name) {
    HELEMENT element = FindFirstElement(Handle(), selector);
    std::wstring classes;
    // An element with no class attribute is left alone and gives 0.
    if (!element || !HTMLayoutGetAttributeByName(element, "class", classes)) return 0;
    ChangeClass(element, name, false);
    return 1;
}

void CHTMLClient::ChangeClass(HELEMENT element, const std::wstring& name, bool add) {
    std::wstring classes;
    const bool classed = HTMLayoutGetAttributeByName(element, "class", classes);
    if (!add && !classed) return;
    // The attribute is written and the style reset only when the word list changed, so repeated
    // calls cause no new layout.
    if (add ? AddClassWord(classes, name) : RemoveClassWord(classes, name)) {
        HTMLayoutSetAttributeByName(element, "class", classes);
        HTMLayoutUpdateElementEx(element, kUpdateResetStyleDeep);
    }
}

}  // namespace vx
