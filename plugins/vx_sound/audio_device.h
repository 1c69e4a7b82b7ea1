#pragma once
// The audio devices of the current user. CAudioDeviceVista works on the
// endpoint interfaces of Windows Vista and later, CAudioDeviceXP on the older
// wave devices; the caller picks one by the OS version code (greater than 6:
// the endpoint interfaces). Objects live on the caller's stack for one
// operation. The calling thread has initialised COM; without it the endpoint
// lists come back empty.
#include <windows.h>

#include <string>
#include <vector>

namespace vx {

// One audio endpoint or wave device. The friendly name is what the page lists
// and a profile stores; the id is what making it the default takes. The wave
// devices of older systems have only a friendly name (their product name).
struct AUDIO_DEVICE_INFO {
    std::wstring id;
    std::wstring interface_name;
    std::wstring friendly_name;
    std::wstring description;
};
using AudioDeviceList = std::vector<AUDIO_DEVICE_INFO>;

class CAudioDevice {
public:
    virtual int EnumOutputDevices(AudioDeviceList& devices) = 0;
    virtual int EnumInputDevices(AudioDeviceList& devices) = 0;
    virtual int SetDefaultOutputDevice(const std::wstring& id) = 0;
    // The names of the default device (not its id); empty when there is none.
    virtual int GetDefaultOutputDevice(AUDIO_DEVICE_INFO& device) = 0;
    virtual int SetDefaultInputDevice(const std::wstring& id) = 0;
    virtual int GetDefaultInputDevice(AUDIO_DEVICE_INFO& device) = 0;

protected:
    ~CAudioDevice() = default;
};

// Endpoints in every state (active, disabled, not present, unplugged), so that
// a profile can name a device that is unplugged now. Setting the default sets
// it for the multimedia and the communications role: 1 only when both took.
class CAudioDeviceVista : public CAudioDevice {
public:
    int EnumOutputDevices(AudioDeviceList& devices) override;
    int EnumInputDevices(AudioDeviceList& devices) override;
    int SetDefaultOutputDevice(const std::wstring& id) override;
    int GetDefaultOutputDevice(AUDIO_DEVICE_INFO& device) override;
    int SetDefaultInputDevice(const std::wstring& id) override;
    int GetDefaultInputDevice(AUDIO_DEVICE_INFO& device) override;
};

// The wave devices by product name; these systems have no default to set, so
// setting and reading it do nothing and answer 1.
class CAudioDeviceXP : public CAudioDevice {
public:
    int EnumOutputDevices(AudioDeviceList& devices) override;
    int EnumInputDevices(AudioDeviceList& devices) override;
    int SetDefaultOutputDevice(const std::wstring& id) override;
    int GetDefaultOutputDevice(AUDIO_DEVICE_INFO& device) override;
    int SetDefaultInputDevice(const std::wstring& id) override;
    int GetDefaultInputDevice(AUDIO_DEVICE_INFO& device) override;
};

// The master volume and mute state of the default output endpoint. The
// plug-in reaches them through this interface: Wine reads them but does not
// set the level, so the tests hand the plug-in a fake.
class MasterVolume {
public:
    virtual ~MasterVolume() = default;
    // The level as a scalar from 0.0 to 1.0; false without an endpoint.
    virtual bool GetLevel(float& scalar) = 0;
    virtual bool GetMute(BOOL& muted) = 0;
    virtual bool SetLevel(float scalar) = 0;
    virtual bool SetMute(BOOL muted) = 0;
};

// The default render endpoint's volume interface, asked anew for each call.
class EndpointMasterVolume : public MasterVolume {
public:
    bool GetLevel(float& scalar) override;
    bool GetMute(BOOL& muted) override;
    bool SetLevel(float scalar) override;
    bool SetMute(BOOL muted) override;
};

}  // namespace vx
