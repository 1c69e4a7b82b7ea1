#include "dialogs/config_dlg.h"

#include <algorithm>
#include <memory>
#include <optional>
#include <set>
#include <utility>
#include <vector>

#include "engine/apply_messages.h"
#include "engine/apply_turn.h"
#include "engine/profile_apply.h"
#include "engine/com_initializer.h"
#include "dialogs/dialog_text.h"
#include "dialogs/fitted_message.h"
#include "dialogs/plugin_categories.h"
#include "dialogs/progress_dlg.h"
#include "engine/language_table.h"
#include "engine/plugin_manager.h"
#include "engine/profile_blob.h"
#include "resources/ui_resources.h"
#include "wtl/message_loop.h"
#include "wtl/reflection.h"

namespace vx {
namespace {

// Posted by the thread of Apply Now, of Detect Current, once it is done.
constexpr UINT kApplyNowFinishedMessage = WM_APP + 1;
constexpr UINT kDetectFinishedMessage = WM_APP + 2;
constexpr int kHeaderHeight = 65;
constexpr int kHeaderGap = 8;

RECT ChildRect(HWND dialog, int id) {
    RECT rect{};
    GetWindowRect(GetDlgItem(dialog, id), &rect);
    MapWindowPoints(nullptr, dialog, reinterpret_cast<POINT*>(&rect), 2);
    return rect;
}

// Tab goes from the tree into the page shown beside it, then to the buttons:
// every page sits right after the tree among the dialog's windows.
void PlaceAfterTree(HWND dialog, HWND page) {
    SetWindowPos(page, GetDlgItem(dialog, IDC_CONFIG_TREE), 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
}

}  // namespace

CConfigDlg::CConfigDlg(ConfigDialogServices services)
    : win::DialogImpl(IDD_PROFILE_CONFIG), services_(services), general_(services.language) {}

CConfigDlg::~CConfigDlg() { WaitForWork(); }

HTREEITEM CConfigDlg::FindItem(const std::wstring& key) const {
    auto it = items_.find(key);
    return it == items_.end() ? nullptr : it->second;
}

bool CConfigDlg::OnInitDialog() {
    SetWindowLongW(Handle(), GWL_EXSTYLE, GetWindowLongW(Handle(), GWL_EXSTYLE) | WS_EX_CONTROLPARENT);
    ShowWindow(GetDlgItem(Handle(), IDC_CONFIG_PAGE_AREA), SW_HIDE);
    tree_.SubclassWindow(GetDlgItem(Handle(), IDC_CONFIG_TREE));
    PlaceHeader();
    // A screen lower than the dialog: the dialog takes the screen's height.
    RECT window{};
    GetWindowRect(Handle(), &window);
    const int screenHeight = GetSystemMetrics(SM_CYSCREEN);
    resize_.Init(Handle(),
                 {{IDC_CONFIG_TREE, win::kSizeY},
                  {IDC_CONFIG_PAGE_AREA, win::kSizeY},
                  {IDC_CONFIG_SEPARATOR, win::kMoveY},
                  {IDOK, win::kMoveY},
                  {IDCANCEL, win::kMoveY},
                  {IDC_CONFIG_APPLY_NOW, win::kMoveY},
                  {IDC_CONFIG_DETECT_CURRENT, win::kMoveY}},
                 false);
    applyNowLeft_ = ChildRect(Handle(), IDC_CONFIG_APPLY_NOW).left;
    if (screenHeight < window.bottom - window.top)
        SetWindowPos(Handle(), nullptr, 0, 0, window.right - window.left, screenHeight, SWP_NOMOVE | SWP_NOZORDER);
    BuildTree();
    SetCaptions(services_.language, Handle(),
                {{IDCANCEL, L"CANCEL"},
                 {IDOK, L"SAVE"},
                 {IDC_CONFIG_APPLY_NOW, L"APPLY_NOW"},
                 {IDC_CONFIG_DETECT_CURRENT, L"DETECT_CURRENT"}});
    std::wstring title = services_.language.Translate(L"PROFILE_CONFIGURATION");
    if (!profile_.name.empty()) title += L" - " + profile_.name;
    SetWindowTextW(Handle(), title.c_str());
    Center();
    // The keys start in the tree, and stay there while the user moves in it.
    tree_.SetFocus();
    return false;
}

// The header across the top; the tree and the page area start below it.
void CConfigDlg::PlaceHeader() {
    RECT client{};
    GetClientRect(Handle(), &client);
    RECT band{0, 0, client.right, kHeaderHeight};
    if (!header_.Create(Handle(), band)) return;
    header_.LoadResource(IDH_PROFILE_HEADER);
    for (int id : {IDC_CONFIG_TREE, IDC_CONFIG_PAGE_AREA}) {
        RECT rect = ChildRect(Handle(), id);
        rect.top = kHeaderHeight + kHeaderGap;
        MoveWindow(GetDlgItem(Handle(), id), rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top, FALSE);
    }
}

void CConfigDlg::BuildTree() {
    win::TreeView tree = tree_.Tree();
    general_.SetProfile(&profile_);
    generalPage_ = general_.Create(Handle());
    PlaceAfterTree(Handle(), generalPage_);
    generalItem_ = tree.InsertItem(services_.language.Translate(L"GENERAL"));
    for (const PluginCategory& category : kPageCategories)
        items_[category.guid] = tree.InsertItem(services_.language.Translate(category.key));
    for (auto it = services_.host.PluginsBegin(); it != services_.host.PluginsEnd(); ++it)
        if (it->second.enabled) AddPluginPage(it->second);
    for (const PluginCategory& category : kPageCategories) {
        HTREEITEM item = items_[category.guid];
        if (tree.Child(item) == nullptr) {
            tree.DeleteItem(item);
            items_.erase(category.guid);
        } else {
            tree.Expand(item);
        }
    }
    tree.Select(generalItem_);
    SelectItem(generalItem_);
}

void CConfigDlg::AddPluginPage(PLUGIN_DESCRIPTOR& plugin) {
    auto category = items_.find(plugin.type);
    if (category == items_.end()) return;  // only the five categories have pages here
    win::TreeView tree = tree_.Tree();
    const auto order = static_cast<uint32_t>(plugin.config_order);
    HTREEITEM after = TVI_LAST;
    HTREEITEM previous = TVI_FIRST;
    for (HTREEITEM child = tree.Child(category->second); child != nullptr; child = tree.NextSibling(child)) {
        if (orders_[child] > order) {
            after = previous;
            break;
        }
        previous = child;
    }
    HTREEITEM item = tree.InsertItem(plugin.config_name, category->second, after);
    tree.SetStateImage(item, FindPluginConfig(profile_.plugins, plugin.pid).enabled ? kCheckOn : kCheckOff);
    items_[plugin.pid] = item;
    orders_[item] = order;
    pages_[item] = PLUGIN_PAGE_INFO{&plugin, plugin.config_name, plugin.config_description, plugin.can_apply,
                                    plugin.can_detect, 0};
}

CConfigDlg::PLUGIN_PAGE_INFO* CConfigDlg::MakePage(HTREEITEM item) {
    auto info = pages_.find(item);
    if (info == pages_.end()) return nullptr;
    if (info->second.page != nullptr) return &info->second;
    const std::wstring& pid = info->second.plugin->pid;
    const std::wstring stored = FindPluginConfig(profile_.plugins, pid).xml;
    // A plug-in's page may take the focus as it is made: the keys stay where the user works.
    const HWND focus = ::GetFocus();
    HWND page = nullptr;
    const bool made = services_.host.CreateConfigWindow(pid, Handle(), stored, page) && page != nullptr;
    if (focus != nullptr && ::GetFocus() != focus && ::IsWindow(focus)) ::SetFocus(focus);
    if (!made) {
        RemovePageItem(item);
        return nullptr;
    }
    ShowWindow(page, SW_HIDE);
    PlaceAfterTree(Handle(), page);
    info->second.page = page;
    return &info->second;
}

// A plug-in that gives no page has no item; a category left empty goes too.
void CConfigDlg::RemovePageItem(HTREEITEM item) {
    win::TreeView tree = tree_.Tree();
    HTREEITEM category = tree.ParentItem(item);
    items_.erase(pages_.at(item).plugin->pid);
    pages_.erase(item);
    orders_.erase(item);
    tree.DeleteItem(item);
    if (category != nullptr && tree.Child(category) == nullptr) {
        std::erase_if(items_, [&](const auto& entry) { return entry.second == category; });
        tree.DeleteItem(category);
    }
}

void CConfigDlg::SelectItem(HTREEITEM item) {
    if (item == generalItem_) {
        ShowPage(generalPage_, nullptr);
        UpdateHeader(item);
        return;
    }
    // A category stands for its first page.
    win::TreeView tree = tree_.Tree();
    HTREEITEM pageItem = pages_.count(item) ? item : tree.Child(item);
    PLUGIN_PAGE_INFO* info = pageItem ? MakePage(pageItem) : nullptr;
    if (info == nullptr) return;
    ShowPage(info->page, info);
    UpdateHeader(pageItem);
    if (detectOnShow_ && info->can_detect && !info->detect_started) {
        if (StartWork(Work::DetectCurrent, info, true)) info->detect_started = 1;
    }
}

void CConfigDlg::ShowPage(HWND page, PLUGIN_PAGE_INFO* info) {
    if (page == currentPage_) return;
    if (currentPage_ != nullptr) win::Window(currentPage_).Show(SW_HIDE);
    currentPage_ = page;
    currentInfo_ = info;
    PlacePage();
    ShowWindow(page, SW_SHOW);
    PlaceCommandButtons();
}

// Without Detect Current, Apply Now takes its place: the buttons leave no gap.
// Each button is placed and shown in one step and painted anew where it lands:
// bits copied from where it stood would be painted over by the dialog's
// background wherever another button was just taken away.
void CConfigDlg::PlaceCommandButtons() const {
    const bool detects = currentInfo_ && currentInfo_->can_detect;
    const bool applies = currentInfo_ && currentInfo_->can_apply;
    const RECT detect = ChildRect(Handle(), IDC_CONFIG_DETECT_CURRENT);
    const RECT apply = ChildRect(Handle(), IDC_CONFIG_APPLY_NOW);
    const auto place = [&](int id, int left, int top, bool shown) {
        if (!shown) win::HandFocusOn(GetDlgItem(Handle(), id));
        SetWindowPos(GetDlgItem(Handle(), id), nullptr, left, top, 0, 0,
                     SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOCOPYBITS |
                         (shown ? SWP_SHOWWINDOW : SWP_HIDEWINDOW));
    };
    place(IDC_CONFIG_DETECT_CURRENT, detect.left, detect.top, detects);
    place(IDC_CONFIG_APPLY_NOW, detects ? applyNowLeft_ : detect.left, apply.top, applies);
}

void CConfigDlg::PlacePage() const {
    if (currentPage_ == nullptr) return;
    const RECT area = ChildRect(Handle(), IDC_CONFIG_PAGE_AREA);
    SetWindowPos(currentPage_, nullptr, area.left, area.top, area.right - area.left, area.bottom - area.top,
                 SWP_NOACTIVATE | SWP_NOZORDER);
}

void CConfigDlg::UpdateHeader(HTREEITEM item) {
    if (header_.Handle() == nullptr) return;
    const CLanguageTable& language = services_.language;
    HTREEITEM pageItem = pages_.count(item) ? item : tree_.Tree().Child(item);
    auto info = pageItem ? pages_.find(pageItem) : pages_.end();
    if (info == pages_.end()) {
        header_.SetElementText(L"#name", language.Translate(L"GENERAL"));
        header_.SetElementText(L"#descr", language.Translate(L"GENERAL_DESCRIPTION"));
        return;
    }
    std::wstring name = info->second.name;
    if (tree_.GetCheckState(pageItem) == kCheckOff) name += L" (" + language.Translate(L"PLUGIN_DISABLED") + L")";
    header_.SetElementText(L"#name", name);
    header_.SetElementText(L"#descr", info->second.description);
}

void CConfigDlg::OnOK() {
    general_.DoDataExchange(true);
    if (profile_.name.empty()) {
        tree_.Tree().Select(generalItem_);
        ShowLanguageMessage(services_.language, Handle(), L"ENTER_PROFILE_NAME", L"ERROR", MB_ICONWARNING);
        return;
    }
    std::vector<std::unique_ptr<xml::Node>> built;
    std::set<std::wstring> handled;
    // Plug-ins with an item are asked; the others keep what the blob holds for them.
    for (auto& [item, info] : pages_) {
        const std::wstring& pid = info.plugin->pid;
        const int enabled = tree_.GetCheckState(item) == kCheckOn ? 1 : 0;
        std::wstring xml;
        if (info.page != nullptr) {
            if (!services_.host.SaveConfig(pid)) {
                tree_.Tree().Select(item);
                return;
            }
            if (!services_.host.GetConfig(pid, xml)) xml.clear();
        } else {
            // A page never made passes its stored configuration through; a
            // plug-in the profile does not hold yet gives its defaults.
            const StoredPluginConfig stored = FindPluginConfig(profile_.plugins, pid);
            if (!stored.xml.empty() && stored.enabled == enabled) continue;
            if (!stored.xml.empty()) xml = stored.xml;
            else if (!services_.host.SetConfig(pid, L"") || !services_.host.GetConfig(pid, xml)) xml.clear();
        }
        if (auto element = xml.empty() ? nullptr : WithEnabledFlag(xml, enabled)) built.push_back(std::move(element));
        handled.insert(pid);
    }
    // The blob lists the plug-ins it was given by pid.
    std::sort(built.begin(), built.end(), [](const auto& a, const auto& b) {
        const xml::Node* pa = a->Child(L"pid");
        const xml::Node* pb = b->Child(L"pid");
        const std::wstring_view* ta = pa ? pa->FirstText() : nullptr;
        const std::wstring_view* tb = pb ? pb->FirstText() : nullptr;
        return (ta ? *ta : std::wstring_view()) < (tb ? *tb : std::wstring_view());
    });
    profile_.plugins = ComposeProfileBlob(profile_.plugins, std::move(built), handled);
    ClosePages();
    EndDialog(IDOK);
}

void CConfigDlg::OnCancel() {
    ClosePages();
    EndDialog(IDCANCEL);
}

// The plug-ins' pages go on this thread before their libraries are unloaded.
void CConfigDlg::ClosePages() {
    WaitForWork();
    for (auto& [item, info] : pages_)
        if (info.page != nullptr) DestroyWindow(info.page);
    pages_.clear();
    currentPage_ = nullptr;
    currentInfo_ = nullptr;
    services_.host.UnloadModules();
}

// One apply or detect at a time in the whole program.
bool CConfigDlg::StartWork(Work work, const PLUGIN_PAGE_INFO* page, bool quiet) {
    if (page == nullptr) return false;
    ApplyTurn turn = ApplyTurn::TryTake();
    if (!turn) {
        if (!quiet)
            ShowLanguageMessage(services_.language, Handle(), L"OPERATION_IN_PROGRESS", L"ERROR", MB_ICONINFORMATION);
        return false;
    }
    workPage_ = page;
    workQuiet_ = quiet;
    work_ = work == Work::ApplyNow ? StartApplyNow(std::move(turn), *page) : StartDetectCurrent(std::move(turn), *page);
    if (!work_) services_.progress.HideProgress();
    return static_cast<bool>(work_);
}

// The page's settings, applied at once whatever its check box says; neither
// the stored profile, nor the backup, nor the hit count is touched.
win::Handle CConfigDlg::StartApplyNow(ApplyTurn turn, const PLUGIN_PAGE_INFO& info) {
    services_.progress.SetStatus(services_.language.Translate(L"APPLYING_SETTINGS"));
    services_.progress.ShowProgress(Handle());
    std::wstring xml;
    std::unique_ptr<xml::Node> element;
    if (!services_.host.SaveConfig(info.plugin->pid) || !services_.host.GetConfig(info.plugin->pid, xml) ||
        !(element = WithEnabledFlag(xml, 1)))
        return {};
    std::vector<std::unique_ptr<xml::Node>> one;
    one.push_back(std::move(element));
    const ProfileApply apply(services_.host, ComposeProfileBlob({}, std::move(one), {}), PluginModules::KeepLoaded);
    return apply.Start(std::move(turn), Handle(), kApplyNowFinishedMessage);
}

void CConfigDlg::OnApplyNowFinished(LPARAM finish) {
    const std::unique_ptr<ApplyFinish> taken = TakeApplyFinish(finish);
    work_ = {};
    services_.progress.HideProgress();
    const ApplyOutcome& outcome = taken->result;
    const ApplyReportLines report =
        DescribeApplyOutcome(outcome.servicePart, outcome.hadPlugins, outcome.results, services_.host, services_.language);
    // The message box does not hold up the next apply.
    taken->turn.Release();
    if (report.lines.empty()) return;
    ShowFittedMessage(Handle(), FormatApplyReport(L"APPLY_NOW_PROBLEMS", workPage_->name, report.lines, services_.language),
                      services_.language.Translate(L"APPLY_REPORT"),
                      MB_OK | (report.errors ? MB_ICONERROR : MB_ICONWARNING));
}

// The plug-in finds the settings in effect on its thread; its page shows
// them on the dialog's.
win::Handle CConfigDlg::StartDetectCurrent(ApplyTurn turn, const PLUGIN_PAGE_INFO& info) {
    services_.progress.SetStatus(services_.language.Translate(L"DETECTING_SETTINGS"));
    services_.progress.ShowProgress(Handle());
    return RunForWindow<std::optional<std::wstring>>(
        std::move(turn), Handle(), kDetectFinishedMessage,
        [&host = services_.host, pid = info.plugin->pid]() -> std::optional<std::wstring> {
            CComInitializer com;
            std::wstring xml;
            if (!host.DetectConfig(pid, xml)) return std::nullopt;
            return xml;
        });
}

void CConfigDlg::OnDetectFinished(LPARAM finish) {
    const auto taken = TakeTurnFinish<std::optional<std::wstring>>(finish);
    work_ = {};
    if (taken->result) services_.host.SetConfig(workPage_->plugin->pid, *taken->result);
    services_.progress.HideProgress();
    taken->turn.Release();
    // A plug-in that could not read the system, or found nothing of its own
    // there, is told to the user who asked: the page otherwise looks as if it had.
    if (workQuiet_ || (taken->result && !taken->result->empty())) return;
    const CLanguageTable& language = services_.language;
    ShowFittedMessage(Handle(),
                      FormatLanguageText(language.Translate(taken->result ? L"DETECTED_NOTHING" : L"DETECT_FAILED_OF"),
                                         workPage_->name),
                      language.Translate(L"DETECT_CURRENT_CAPTION"), MB_OK | MB_ICONWARNING);
}

// Lets a running apply or detect finish, answering its messages meanwhile;
// its finish gives the turn back once it has been taken in.
void CConfigDlg::WaitForWork() {
    while (work_) win::WaitWhilePumping(ApplyTurn::IdleEvent());
}

bool CConfigDlg::ProcessWindowMessage(win::Message& m) {
    switch (m.id) {
    case WM_INITDIALOG: return m.Handled(OnInitDialog());
    case WM_COMMAND:
        switch (m.CommandId()) {
        case IDOK: OnOK(); return m.Handled();
        case IDCANCEL: OnCancel(); return m.Handled();
        case IDC_CONFIG_APPLY_NOW: StartWork(Work::ApplyNow, currentInfo_, false); return m.Handled();
        case IDC_CONFIG_DETECT_CURRENT: StartWork(Work::DetectCurrent, currentInfo_, false); return m.Handled();
        }
        break;
    case WM_SIZE:
        // The resizing puts the buttons back where the resource has them first.
        resize_.ProcessWindowMessage(m);
        PlacePage();
        PlaceCommandButtons();
        return false;
    case kTreeSelectionChangedMessage:
        if (m.wParam != 0) SelectItem(reinterpret_cast<HTREEITEM>(m.wParam));
        return m.Handled();
    case kTreeCheckChangedMessage:
        if (m.wParam != 0) UpdateHeader(reinterpret_cast<HTREEITEM>(m.wParam));
        return m.Handled();
    case kApplyNowFinishedMessage: OnApplyNowFinished(m.lParam); return m.Handled();
    case kDetectFinishedMessage: OnDetectFinished(m.lParam); return m.Handled();
    }
    if (resize_.ProcessWindowMessage(m)) return true;
    return win::ReflectNotifications(m);
}

}  // namespace vx
