/*
 * Implements the sound plug-in: it detects the current output device, master volume and sound
 * scheme, and applies those saved in a profile. Detection fills a settings store; volume comes
 * from the injected MasterVolume on endpoint systems and from the legacy mixer otherwise.
 * ApplyConfig loads the profile into the plug-in's store, detects the current state, and returns
 * early when the two do not differ. It then applies the output device, the volume and the scheme
 * independently, each adding its own error text. The result carries those errors together with a
 * backup of the previous values for the groups that were changed.
 */
#include "sound_plugin.h"

#include <initializer_list>
#include <optional>
#include <string>

#include "audio_mixer.h"
#include "os/os_version.h"
#include "plugin_sdk/apply_result.h"
#include "sound_page.h"
#include "sound_scheme.h"
#include "sound_settings.h"

namespace vx {
namespace {

constexpr unsigned kLastOsWithoutEndpoints = 6;

// Example: code 7 uses the endpoint interfaces; codes 6 and below use the mixer and wave devices.
bool HasEndpoints(unsigned osVersionCode) { return osVersionCode > kLastOsWithoutEndpoints; }

// The backup of one group: its values before the apply with the flag on, or
// the flag off when the group was not set or its value before is unknown.
void BackUpGroup(CConfigStore& backup, const CConfigStore& before, bool applied, const wchar_t* changePath,
                 std::initializer_list<const wchar_t*> valuePaths) {
    // Example: a group that was applied but whose change flag was 0 before is backed up as flag 0
    // with no values, because its earlier value is unknown.
    const bool known = applied && before.GetInt(changePath) != 0;
    backup.SetInt(changePath, known ? 1 : 0);
    if (!known) return;
    for (const wchar_t* path : valuePaths) {
        // Only paths present in the earlier settings are copied, so the backup never holds a
        // default value that was never detected.
        if (before.Values().count(path)) backup.SetString(path, before.GetString(path));
    }
}

}  // namespace

constexpr PluginIdentity kPluginIdentity{
    .pid = L"{0D1EA2E8-89C8-46a0-A1E3-67887A53CC7F}",
    .name = L"Sound settings",
    .runsAsSystem = false,
    .order = 500,
    .configOrder = 100,
    .configName = L"Sound",
    .type = kTypeSystem,
    .canApply = true,
    .canDetect = true,
};

// The current-configuration view shows no summary of the sound settings.
constexpr PluginOptions kPluginOptions{.hasSummary = false};

// volume_ is a reference, so the MasterVolume passed in must outlive the plug-in.
CPluginSound::CPluginSound(MasterVolume& volume) : CConfigStorePlugin(kPluginIdentity, kPluginOptions), volume_(volume) {}

std::unique_ptr<CConfigPage> CPluginSound::NewPage() { return std::make_unique<CPluginConfigPage>(store); }

void CPluginSound::DetectVolume(CConfigStore& settings, unsigned osVersionCode) const {
    if (HasEndpoints(osVersionCode)) {
        float scalar = 0;
        const bool read = volume_.GetLevel(scalar);
        if (read) settings.SetInt(kVolumeValuePath, PercentOfScalar(scalar));
        // The change flag follows only the level read; the mute state is stored whenever it reads,
        // even if the level does not.
        settings.SetInt(kVolumeChangePath, read ? 1 : 0);
        BOOL muted = FALSE;
        if (volume_.GetMute(muted)) settings.SetInt(kVolumeMutePath, muted ? 1 : 0);
        return;
    }
    // Without a mixer, or with a volume control that does not read, the
    // volume is unknown; the scheme is detected all the same.
    MIXER_ACCESS mixer;
    MIXERCONTROLW control{};
    DWORD value = 0;
    std::optional<int> percent;
    // Without a mixer the change flag is 0 and neither level nor mute is written.
    if (!mixer.OpenMixer()) {
        settings.SetInt(kVolumeChangePath, 0);
        return;
    }
    if (mixer.GetSpeakerControl(MIXERCONTROL_CONTROLTYPE_VOLUME, control) &&
        mixer.GetControlValue(control.dwControlID, value))
        percent = PercentOfMixerValue(value, control.Bounds.dwMaximum);
    if (percent) settings.SetInt(kVolumeValuePath, *percent);
    int muted = 0;
    if (mixer.GetSpeakerControl(MIXERCONTROL_CONTROLTYPE_MUTE, control) &&
        mixer.GetControlFlag(control.dwControlID, muted))
        settings.SetInt(kVolumeMutePath, muted);
    settings.SetInt(kVolumeChangePath, percent ? 1 : 0);
}

void CPluginSound::DetectSettings(CConfigStore& settings, unsigned osVersionCode) const {
    // Clearing first ensures no value from an earlier detection survives into this one.
    settings.Reset();
    if (HasEndpoints(osVersionCode)) {
        AUDIO_DEVICE_INFO device;
        // The return value is ignored; with no default endpoint the friendly name stays empty and
        // is stored that way with the change flag set.
        CAudioDeviceVista().GetDefaultOutputDevice(device);
        settings.SetInt(kOutputChangePath, 1);
        settings.SetString(kOutputDevicePath, device.friendly_name);
    }
    DetectVolume(settings, osVersionCode);
    // The current scheme is found by its key: the display texts that the
    // list resolves differ from the raw texts in the registry.
    std::wstring current;
    SoundSchemeList schemes;
    if (GetCurrentSchemeKey(current) && ListSoundSchemes(schemes, osVersionCode)) {
        for (const SOUND_SCHEME& scheme : schemes) {
            // The comparison ignores case, and the list's own key spelling is what gets stored.
            if (lstrcmpiW(scheme.key.c_str(), current.c_str()) == 0) {
                settings.SetString(kThemeNamePath, scheme.key);
                settings.SetInt(kThemeChangePath, 1);
                break;
            }
        }
    }
}

// Returns true only when the default really changed. Nothing is tried when the group is off, the
// system has no endpoints, or no name is stored. Names match ignoring case, and only the first
// device with that friendly name is tried.
bool CPluginSound::ApplyOutputDevice(unsigned osVersionCode, std::wstring& errors) const {
    const std::wstring wanted = store.GetString(kOutputDevicePath);
    if (store.GetInt(kOutputChangePath) == 0 || !HasEndpoints(osVersionCode) || wanted.empty()) return false;
    CAudioDeviceVista devices;
    AudioDeviceList outputs;
    devices.EnumOutputDevices(outputs);
    for (const AUDIO_DEVICE_INFO& device : outputs) {
        if (lstrcmpiW(device.friendly_name.c_str(), wanted.c_str()) != 0) continue;
        if (devices.SetDefaultOutputDevice(device.id) != 0) return true;
        AddApplyMessage(errors, L"OUTPUT_DEVICE_NOT_SET", wanted);
        return false;
    }
    AddApplyMessage(errors, L"OUTPUT_DEVICE_NOT_FOUND", wanted);
    return false;
}

// Returns true if either part took, but reports an error if either failed. Example: the level is
// set and mute fails, so VOLUME_NOT_SET with the percent is added and true is returned.
bool CPluginSound::ApplyVolume(unsigned osVersionCode, std::wstring& errors) const {
    if (store.GetInt(kVolumeChangePath) == 0) return false;
    const int percent = store.GetInt(kVolumeValuePath);
    const int muted = store.GetInt(kVolumeMutePath) != 0 ? 1 : 0;
    bool level = false;
    bool mute = false;
    if (HasEndpoints(osVersionCode)) {
        level = volume_.SetLevel(ScalarOfPercent(percent));
        mute = volume_.SetMute(muted);
    } else {
        MIXER_ACCESS mixer;
        MIXERCONTROLW control{};
        // If the mixer does not open, both parts stay false, and the error below is added.
        if (mixer.OpenMixer()) {
            if (mixer.GetSpeakerControl(MIXERCONTROL_CONTROLTYPE_VOLUME, control))
                level = mixer.SetControlValue(control.dwControlID,
                                              MixerValueOfPercent(percent, control.Bounds.dwMaximum)) != 0;
            // A line without a mute control is never muted.
            mute = mixer.GetSpeakerControl(MIXERCONTROL_CONTROLTYPE_MUTE, control)
                       ? mixer.SetControlValue(control.dwControlID, muted) != 0
                       : muted == 0;
        }
    }
    // The message carries the wanted percent, for example "40%", whichever part failed.
    if (!level || !mute) AddApplyMessage(errors, L"VOLUME_NOT_SET", std::to_wstring(percent) + L"%");
    return level || mute;
}

bool CPluginSound::ApplyScheme(std::wstring& errors) const {
    const std::wstring scheme = store.GetString(kThemeNamePath);
    if (store.GetInt(kThemeChangePath) == 0 || scheme.empty()) return false;
    // A scheme that is not installed is reported and never passed to ApplySoundScheme.
    if (!IsSoundSchemeInstalled(scheme)) {
        AddApplyMessage(errors, L"SOUND_SCHEME_NOT_FOUND", scheme);
        return false;
    }
    if (ApplySoundScheme(scheme) != 0) return true;
    AddApplyMessage(errors, L"SOUND_SCHEME_NOT_SET", scheme);
    return false;
}

// A step that fails is named in the result's errors; the others are applied.
const wchar_t* CPluginSound::ApplyConfig(const wchar_t* xml) {
    // Only what this profile says is applied, not values an earlier text left.
    store.Reset();
    // The profile's settings are loaded into store, which the three apply steps below read.
    LoadSettings(xml);
    const unsigned osVersionCode = GetOsVersionCode();
    CConfigStore before;
    DetectSettings(before, osVersionCode);
    CConfigStore backup;
    // Diff returning 0 means the profile matches the current state, so nothing is applied and no
    // result is returned.
    if (backup.Diff(store, before) == 0) return nullptr;

    std::wstring errors;
    // The three steps run in this order, regardless of whether an earlier one failed.
    const bool output = ApplyOutputDevice(osVersionCode, errors);
    const bool volume = ApplyVolume(osVersionCode, errors);
    const bool theme = ApplyScheme(errors);
    // When nothing took, the result carries only the errors, or is null when there are none.
    if (!output && !volume && !theme) return errors.empty() ? nullptr : BuildApplyResult(errors, L"", L"");

    // Anything Diff left in backup is cleared, so the backup holds only the groups written below.
    backup.Reset();
    BackUpGroup(backup, before, volume, kVolumeChangePath, {kVolumeValuePath, kVolumeMutePath});
    BackUpGroup(backup, before, theme, kThemeChangePath, {kThemeNamePath});
    // The output group is backed up only when a device was named before, since an empty name could
    // not be restored.
    BackUpGroup(backup, before, output && !before.GetString(kOutputDevicePath).empty(), kOutputChangePath,
                {kOutputDevicePath});
    return BuildApplyResult(errors, L"", backup.ToXml());
}

bool CPluginSound::DetectCurrentSettings(CConfigStore& settings) {
    DetectSettings(settings, GetOsVersionCode());
    // Detection always reports success; missing parts show as change flags of 0.
    return true;
}

}  // namespace vx
