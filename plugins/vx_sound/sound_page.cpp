/*
 * Runs the sound configuration page: its controls are bound once, then filled from and saved back
 * to the plug-in's settings store. The constructor passes the form its resize list and pairs each
 * group box with its check box. ExchangeControls with save 0 refills the scheme and device lists
 * before loading values, so the stored choice can find its item; with save 1 it writes the check
 * boxes, the slider position, the chosen scheme's key and the chosen device's text. Scheme items
 * carry their index into schemes_, which links what is shown to what is stored.
 */
#include "sound_page.h"

#include <commctrl.h>

#include <string>

#include "audio_device.h"
#include "os/os_version.h"
#include "plugin_sdk/plugin_language.h"
#include "sound_resources.h"
#include "sound_settings.h"

namespace vx {

CPluginConfigPage::CPluginConfigPage(CConfigStore& store)
    : CFormPage(IDD_SOUND_PAGE,
                {{IDC_VOLUME_GROUP, vx::win::kSizeX},
                 {IDC_SCHEME_GROUP, vx::win::kSizeX},
                 {IDC_VOLUME_TRACKBAR, vx::win::kSizeX},
                 {IDC_SCHEME_LIST, vx::win::kSizeX},
                 {IDC_OUTPUT_GROUP, vx::win::kSizeX},
                 {IDC_OUTPUT_LIST, vx::win::kSizeX}},
                {{IDC_VOLUME_GROUP, IDC_CHANGE_VOLUME},
                 {IDC_SCHEME_GROUP, IDC_CHANGE_SCHEME},
                 {IDC_OUTPUT_GROUP, IDC_CHANGE_OUTPUT}}),
      store_(store) {
    // ICC_BAR_CLASSES registers the trackbar window class, which must exist before the dialog
    // creates the volume slider.
    INITCOMMONCONTROLSEX controls{sizeof controls, ICC_BAR_CLASSES};
    InitCommonControlsEx(&controls);
}

void CPluginConfigPage::InitControls() {
    schemeList_ = vx::win::ComboBox(Item(IDC_SCHEME_LIST));
    deviceList_ = vx::win::ComboBox(Item(IDC_OUTPUT_LIST));
    trackbar_ = Item(IDC_VOLUME_TRACKBAR);
    ::SendMessageW(trackbar_, TBM_SETRANGE, TRUE, MAKELPARAM(0, 100));
    ExchangeSettings(0);
}

void CPluginConfigPage::TranslateTexts() {
    SetControlTextsByKey(Handle(), {{IDC_OUTPUT_GROUP, L"OUTPUT_DEVICE"},
                                    {IDC_CHANGE_OUTPUT, L"CHANGE_OUTPUT"},
                                    {IDC_VOLUME_GROUP, L"SOUND_VOLUME"},
                                    {IDC_CHANGE_VOLUME, L"CHANGE_VOLUME"},
                                    {IDC_MUTE, L"MUTE"},
                                    {IDC_SCHEME_GROUP, L"SOUND_THEME"},
                                    {IDC_CHANGE_SCHEME, L"CHANGE_THEME"}});
}

int CPluginConfigPage::ExchangeControls(int save) {
    if (save) {
        ExchangeCheckBox(Handle(), IDC_CHANGE_VOLUME, store_, kVolumeChangePath, 1);
        store_.SetInt(kVolumeValuePath, static_cast<int>(::SendMessageW(trackbar_, TBM_GETPOS, 0, 0)));
        ExchangeCheckBox(Handle(), IDC_MUTE, store_, kVolumeMutePath, 1);
        ExchangeCheckBox(Handle(), IDC_CHANGE_SCHEME, store_, kThemeChangePath, 1);
        // With no item selected (-1), the stored scheme name is not overwritten.
        const int selected = schemeList_.CurSel();
        if (selected >= 0) {
            // Item data beyond the current scheme list is ignored rather than indexing past it.
            const size_t index = static_cast<size_t>(schemeList_.ItemData(selected));
            if (index < schemes_.size()) store_.SetString(kThemeNamePath, schemes_[index].key);
        }
        ExchangeCheckBox(Handle(), IDC_CHANGE_OUTPUT, store_, kOutputChangePath, 1);
        // The device is stored by its displayed text, which is its friendly name, not by its id.
        ExchangeComboText(Handle(), IDC_OUTPUT_LIST, store_, kOutputDevicePath, 1);
        return 1;
    }
    // Both lists are filled before the values are loaded, because selecting the stored device or
    // scheme needs their items to exist.
    FillSchemeList();
    FillDeviceList();
    ExchangeCheckBox(Handle(), IDC_CHANGE_VOLUME, store_, kVolumeChangePath, 0);
    ::SendMessageW(trackbar_, TBM_SETPOS, TRUE, store_.GetInt(kVolumeValuePath));
    ExchangeCheckBox(Handle(), IDC_MUTE, store_, kVolumeMutePath, 0);
    ExchangeCheckBox(Handle(), IDC_CHANGE_SCHEME, store_, kThemeChangePath, 0);
    const std::wstring scheme = store_.GetString(kThemeNamePath);
    // An empty stored name selects nothing. Otherwise the matching scheme's index is looked up
    // among the item data: for example, if schemes_[2] matches, the item carrying data 2 is
    // selected, wherever it stands in the box.
    for (size_t i = 0; !scheme.empty() && i < schemes_.size(); ++i) {
        if (schemes_[i].key != scheme) continue;
        for (int item = 0; item < schemeList_.Count(); ++item) {
            if (static_cast<size_t>(schemeList_.ItemData(item)) == i) schemeList_.SetCurSel(item);
        }
        break;
    }
    ExchangeCheckBox(Handle(), IDC_CHANGE_OUTPUT, store_, kOutputChangePath, 0);
    ExchangeComboText(Handle(), IDC_OUTPUT_LIST, store_, kOutputDevicePath, 0);
    return 1;
}

void CPluginConfigPage::FillSchemeList() {
    schemeList_.ResetContent();
    // When the schemes cannot be listed, the box stays empty.
    if (!ListSoundSchemes(schemes_, GetOsVersionCode())) return;
    for (size_t i = 0; i < schemes_.size(); ++i) {
        const int item = schemeList_.AddString(schemes_[i].display_name);
        if (item >= 0) schemeList_.SetItemData(item, static_cast<LPARAM>(i));
    }
}

void CPluginConfigPage::FillDeviceList() {
    deviceList_.ResetContent();
    AudioDeviceList devices;
    // The same threshold as the plug-in uses: a version code above 6 lists endpoints, anything
    // else lists wave devices.
    if (GetOsVersionCode() > 6)
        CAudioDeviceVista().EnumOutputDevices(devices);
    else
        CAudioDeviceXP().EnumOutputDevices(devices);
    for (size_t i = 0; i < devices.size(); ++i) {
        const int item = deviceList_.AddString(devices[i].friendly_name);
        if (item >= 0) deviceList_.SetItemData(item, static_cast<LPARAM>(i));
    }
}

}  // namespace vx
