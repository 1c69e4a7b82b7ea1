#include "display_page.h"

#include <string>

#include "display_resources.h"
#include "display_system.h"
#include "plugin_sdk/plugin_language.h"

namespace vx {
namespace {

// Whether a listed mode is the resolution the settings name: the same size
// and rate, or the same size where the settings leave the rate to the driver.
bool ShowsResolution(const DISPLAY_MODE& listed, const DISPLAY_MODE& stored) {
    return listed.width == stored.width && listed.height == stored.height &&
           (listed.frequency == stored.frequency || stored.frequency < 2);
}

}  // namespace

CPluginConfigPage::CPluginConfigPage(CConfigStore& store)
    : CFormPage(IDD_DISPLAY_PAGE, {{IDC_DISPLAY_GROUP, vx::win::kSizeX}},
                {{IDC_DISPLAY_GROUP, IDC_CHANGE_DISPLAY_MODE}}),
      store_(store) {}

void CPluginConfigPage::InitControls() {
    resolutions_ = vx::win::ComboBox(Item(IDC_RESOLUTION_LIST));
    colorDepths_ = vx::win::ComboBox(Item(IDC_COLOR_DEPTH_LIST));
    FillModeLists();
}

void CPluginConfigPage::TranslateTexts() {
    SetControlTextsByKey(Handle(), {{IDC_DISPLAY_GROUP, L"DISPLAY_SETTINGS"},
                                    {IDC_CHANGE_DISPLAY_MODE, L"CHANGE_DISPLAY_SETTINGS"},
                                    {IDC_RESOLUTION_LABEL, L"DISPLAY_RESOLUTION"},
                                    {IDC_COLOR_DEPTH_LABEL, L"COLOR_DEPTH"}});
}

void CPluginConfigPage::FillModeLists() {
    EnumDisplayModes(modes_);
    for (size_t i = 0; i < modes_.size(); ++i) {
        const DISPLAY_MODE& mode = modes_[i];
        if (mode.bpp < 8) continue;
        std::wstring resolution = ResolutionText(mode.width, mode.height, mode.frequency);
        if (resolutions_.FindStringExact(-1, resolution) == CB_ERR) {
            int item = resolutions_.AddString(resolution);
            if (item >= 0) resolutions_.SetItemData(item, static_cast<LPARAM>(i));
        }
        std::wstring depth = ColorDepthText(mode.bpp);
        if (colorDepths_.FindStringExact(-1, depth) == CB_ERR) {
            int item = colorDepths_.AddString(depth);
            if (item >= 0) colorDepths_.SetItemData(item, static_cast<LPARAM>(mode.bpp));
        }
    }
}

DISPLAY_MODE CPluginConfigPage::StoredMode() const {
    const DISPLAY_MODE current = GetCurrentDisplayMode().value_or(DISPLAY_MODE{});
    DISPLAY_MODE stored;
    stored.width = static_cast<DWORD>(GetNumber(store_, kWidthPath, static_cast<int>(current.width)));
    stored.height = static_cast<DWORD>(GetNumber(store_, kHeightPath, static_cast<int>(current.height)));
    stored.frequency = static_cast<DWORD>(GetNumber(store_, kFrequencyPath, static_cast<int>(current.frequency)));
    stored.bpp = static_cast<DWORD>(GetNumber(store_, kBppPath, static_cast<int>(current.bpp)));
    return stored;
}

int CPluginConfigPage::ExchangeControls(int save) {
    const DISPLAY_MODE stored = StoredMode();
    if (save) {
        int resolution = resolutions_.CurSel();
        const bool holdsResolution = store_.Values().contains(kWidthPath) && store_.Values().contains(kHeightPath);
        if (resolution >= 0) {
            const DISPLAY_MODE& mode = modes_.at(static_cast<size_t>(resolutions_.ItemData(resolution)));
            // The item that stands for the stored resolution leaves its numbers
            // as they were (a rate the settings leave to the driver stays so).
            if (!holdsResolution || !ShowsResolution(mode, stored)) {
                store_.SetString(kWidthPath, std::to_wstring(mode.width));
                store_.SetString(kHeightPath, std::to_wstring(mode.height));
                store_.SetString(kFrequencyPath, std::to_wstring(mode.frequency));
            }
        }
        int depth = colorDepths_.CurSel();
        if (depth >= 0) store_.SetString(kBppPath, std::to_wstring(static_cast<DWORD>(colorDepths_.ItemData(depth))));
        ExchangeCheckBox(Handle(), IDC_CHANGE_DISPLAY_MODE, store_, kChangeResolutionPath, 1);
        return 1;
    }
    // A resolution stored without a rate shows the driver's first rate of it;
    // one the driver does not offer shows no choice and stays in the settings.
    resolutions_.SetCurSel(-1);
    for (int i = 0; i < resolutions_.Count(); ++i) {
        if (ShowsResolution(modes_.at(static_cast<size_t>(resolutions_.ItemData(i))), stored)) {
            resolutions_.SetCurSel(i);
            break;
        }
    }
    colorDepths_.SetCurSel(-1);
    for (int i = 0; i < colorDepths_.Count(); ++i) {
        if (static_cast<DWORD>(colorDepths_.ItemData(i)) == stored.bpp) {
            colorDepths_.SetCurSel(i);
            break;
        }
    }
    ExchangeCheckBox(Handle(), IDC_CHANGE_DISPLAY_MODE, store_, kChangeResolutionPath, 0);
    return 1;
}

}  // namespace vx
