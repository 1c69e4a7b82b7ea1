#include "dialogs/config_view.h"

#include <cwctype>
#include <map>

#include "engine/com_initializer.h"
#include "dialogs/dialog_text.h"
#include "dialogs/plugin_categories.h"
#include "dialogs/progress_dlg.h"
#include "html/page_text.h"
#include "engine/language_table.h"
#include "engine/plugin_manager.h"
#include "resources/ui_resources.h"
#include "text/text_encoding.h"

namespace vx {
namespace {

// One plug-in's block, keyed by its configuration order (one more for each equal order before it).
using Blocks = std::map<uint64_t, std::string>;

void AddBlock(Blocks& blocks, uint64_t order, std::string block) {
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

std::string Section(const CLanguageTable& language, const PluginCategory& category, const Blocks& blocks) {
    if (blocks.empty()) return {};
    std::string section = "<div class=\"section\"><h1>" + EscapeHtml(language.Translate(category.key)) + "</h1><div>";
    for (const auto& [order, block] : blocks) section += block;
    return section + "</div></div>";
}

}  // namespace

std::string BuildConfigurationSections(CPluginManager& host, const CLanguageTable& language) {
    std::string sections;
    auto addCategory = [&](const PluginCategory& category) {
        Blocks blocks;
        for (auto it = host.PluginsBegin(); it != host.PluginsEnd(); ++it) {
            PLUGIN_DESCRIPTOR& plugin = it->second;
            if (!plugin.enabled || plugin.type != category.guid) continue;
            std::string block = PluginBlock(host, language, plugin);
            if (!block.empty()) AddBlock(blocks, static_cast<uint32_t>(plugin.config_order), std::move(block));
        }
        sections += Section(language, category, blocks);
    };
    for (const PluginCategory& category : kPageCategories) addCategory(category);
    addCategory(kOtherCategory);
    return sections;
}

CConfigViewDlg::CConfigViewDlg(CPluginManager& host, const CLanguageTable& language, CProgressDlg& progress)
    : CHtmlPageDlg(IDD_CONFIG_VIEW), host_(host), language_(language), progress_(progress) {}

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
    BuildView();
    // The page takes the keys that scroll it; Enter and Esc still close the dialog.
    ::SetFocus(page_.Handle());
    return false;
}

// Runs before the dialog shows: the progress window, owned by the hidden
// dialog, stays hidden while the dialog waits disabled.
void CConfigViewDlg::BuildView() {
    progress_.SetStatus(language_.Translate(L"DETECTING_SETTINGS"));
    progress_.ShowProgress(Handle());
    std::string page = ReadHtmlResource(IDH_CONFIG_VIEW);
    {
        CComInitializer com;
        page = FillPlaceholders(page, {{"$PLACE_HOLDER", BuildConfigurationSections(host_, language_)}});
    }
    page_.LoadHtml(Utf8ToWide(page));
    progress_.HideProgress();
}

}  // namespace vx
