#pragma once
// CPluginSound: switches the default audio output device, the master volume
// with its mute state, and the sound scheme of the current user when a
// profile is applied, and reads them back for detection. It runs in the
// user's own process (run_as USER). Which interfaces reach the hardware
// follows the OS version code: the endpoint interfaces on Vista and later
// (code above 6), the wave devices and the mixer on older systems.
//
// An apply sets each group whose change flag is on; its backup holds, for
// each group it set, the value before the apply with the flag on, and the
// flag off for the others (also when the value before could not be read), so
// that a restore gives back exactly what the apply changed. A group that
// could not be set (a device or scheme that is not there, a volume the system
// refuses) is named in the result's errors. An apply that set nothing and
// failed in nothing returns no result.
#include <memory>

#include "audio_device.h"
#include "plugin_sdk/config_store_plugin.h"

namespace vx {

class CPluginSound : public CConfigStorePlugin {
public:
    explicit CPluginSound(MasterVolume& volume);

    const wchar_t* ApplyConfig(const wchar_t* xml) override;

protected:
    std::unique_ptr<CConfigPage> NewPage() override;
    bool DetectCurrentSettings(CConfigStore& settings) override;

private:
    // The current device, volume and scheme into the settings.
    void DetectSettings(CConfigStore& settings, unsigned osVersionCode) const;
    void DetectVolume(CConfigStore& settings, unsigned osVersionCode) const;
    // Each step: true when it set something; what it could not set is named
    // in the errors.
    bool ApplyOutputDevice(unsigned osVersionCode, std::wstring& errors) const;
    bool ApplyVolume(unsigned osVersionCode, std::wstring& errors) const;
    bool ApplyScheme(std::wstring& errors) const;

    MasterVolume& volume_;
};

}  // namespace vx
