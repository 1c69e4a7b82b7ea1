#include "dialogs/config_view.h"

#include <cwctype>
#include <iterator>
#include <map>

#include "engine/com_initializer.h"
#include "dialogs/dialog_text.h"
#include "dialogs/plugin_categories.h"
#include "html_windows/page_text.h"
#include "engine/language_table.h"
#include "engine/plugin_manager.h"
#include "resources/ui_resources.h"
#include "text/text_encoding.h"

namespace vx {
namespace {

// Detection steps come with a timer, the lowest of messages: the dialog paints and takes keys between them.
constexpr UINT_PTR kDetectTimer = 1;

void AddBlock(std::map<uint64_t, std::string>& blocks, uint64_t order, std::string block) {
    while (blocks.count(order)) ++order;
    blocks[order] = std::move(block);
}

// Whether a summary shows any text, or only tags (an empty table) and spaces.
bool ShowsText(const std::wstring& html) {
    bool inTag = false;
    for (wchar_t c : html) {
        if (c == L'<') inTag = true;
        else if (c == L'>') inTag = false;
        else if (!inTag && !iswspace(c)) return true;
    }
    return false;
}

std::string PluginBlock(CPluginManager& host, const CLanguageTable& language, PLUGIN_DESCRIPTOR& plugin) {
    std::wstring detected, summary;
    const std::string heading = "<div class=\"plugin\"><h1>" + EscapeHtml(plugin.config_name) + "</h1><div>";
    if (!host.DetectConfig(plugin.pid, detected))
        return heading + "<div class=\"failed\">" + EscapeHtml(language.Translate(L"DETECT_FAILED")) + "</div></div></div>";
    // A summary with nothing to show (every value undetected) is left out as an empty one is.
    if (detected.empty() || !host.GetConfigInfo(plugin.pid, detected, summary) || !ShowsText(summary)) return {};
    // Summaries are HTML by contract: the plug-ins escape their own values.
    return heading + WideToUtf8(summary) + "</div></div>";
}

std::string Section(const CLanguageTable& language, const PluginCategory& category,
                    const std::map<uint64_t, std::string>& blocks) {
    if (blocks.empty()) return {};
    std::string section = "<div class=\"section\"><h1>" + EscapeHtml(language.Translate(category.key)) + "</h1><div>";
    for (const auto& [order, block] : blocks) section += block;
    return section + "</div></div>";
}

// The page's categories, then the other one.
const PluginCategory& CategoryAt(size_t index) {
    return index < std::size(kPageCategories) ? kPageCategories[index] : kOtherCategory;
}

}  // namespace

ConfigurationSections::ConfigurationSections(CPluginManager& host, const CLanguageTable& language)
    : host_(host), language_(language), blocks_(std::size(kPageCategories) + 1) {
    for (size_t category = 0; category < blocks_.size(); ++category)
        for (auto it = host.PluginsBegin(); it != host.PluginsEnd(); ++it)
            if (it->second.enabled && it->second.type == CategoryAt(category).guid) pending_.push_back({&it->second, category});
}

bool ConfigurationSections::DetectNext() {
    if (next_ == pending_.size()) return false;
    const Pending& pending = pending_[next_++];
    std::string block = PluginBlock(host_, language_, *pending.plugin);
    if (!block.empty())
        AddBlock(blocks_[pending.category], static_cast<uint32_t>(pending.plugin->config_order), std::move(block));
    return true;
}

std::string ConfigurationSections::Html() const {
    std::string sections;
    for (size_t category = 0; category < blocks_.size(); ++category)
        sections += Section(language_, CategoryAt(category), blocks_[category]);
    return sections;
}

std::string BuildConfigurationSections(CPluginManager& host, const CLanguageTable& language) {
    ConfigurationSections sections(host, language);
    while (sections.DetectNext()) {
    }
    return sections.Html();
}

CConfigViewDlg::CConfigViewDlg(CPluginManager& host, const CLanguageTable& language)
    : CHTMLPageDlg(IDD_CONFIG_VIEW), host_(host), language_(language) {}

bool CConfigViewDlg::ProcessWindowMessage(win::Message& m) {
    if (m.id == WM_TIMER && m.wParam == kDetectTimer) {
        DetectNext();
        return m.Handled();
    }
    if (m.id == WM_DESTROY) {
        // Closed before every plug-in was detected: the rest is not.
        KillTimer(Handle(), kDetectTimer);
        turn_.Release();
    }
    return CHTMLPageDlg::ProcessWindowMessage(m);
}

bool CConfigViewDlg::OnInitDialog() {
    SetWindowLongW(Handle(), GWL_EXSTYLE, GetWindowLongW(Handle(), GWL_EXSTYLE) | WS_EX_CONTROLPARENT);
    Center();
    HWND area = GetDlgItem(Handle(), IDC_CONFIG_VIEW_AREA);
    ShowWindow(area, SW_HIDE);
    RECT rect{};
    GetWindowRect(area, &rect);
    MapWindowPoints(nullptr, Handle(), reinterpret_cast<POINT*>(&rect), 2);
    page_.Create(Handle(), rect);
    SetCaptions(language_, Handle(), {{IDOK, L"CLOSE"}}, L"CURRENT_CONFIGURATION");
    // Shown at once; the plug-ins are detected one by one while it shows.
    const std::string detecting = "<p id=\"detecting\">" + EscapeHtml(language_.Translate(L"DETECTING_SETTINGS")) + "</p>";
    page_.LoadHtml(Utf8ToWide(FillPlaceholders(ReadHtmlResource(IDH_CONFIG_VIEW), {{"$PLACE_HOLDER", detecting}})));
    turn_ = ApplyTurn::TryTake();
    sections_ = std::make_unique<ConfigurationSections>(host_, language_);
    SetTimer(Handle(), kDetectTimer, USER_TIMER_MINIMUM, nullptr);
    // The page takes the keys that scroll it; Enter and Esc still close the dialog.
    ::SetFocus(page_.Handle());
    return false;
}

void CConfigViewDlg::DetectNext() {
    if (!sections_) return;
    bool more;
    {
        CComInitializer com;
        more = sections_->DetectNext();
    }
    if (more) return;
    KillTimer(Handle(), kDetectTimer);
    const std::string page =
        FillPlaceholders(ReadHtmlResource(IDH_CONFIG_VIEW), {{"$PLACE_HOLDER", sections_->Html()}});
    sections_.reset();
    page_.LoadHtml(Utf8ToWide(page));
    turn_.Release();
}

}  // namespace vx
