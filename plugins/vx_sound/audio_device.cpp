/*
 * Lists audio input and output devices, makes a device the default, and reads or sets the master
 * volume of the default output endpoint. On endpoint systems every path starts from a fresh device
 * enumerator: listing walks all endpoints of one direction, reading the default asks the
 * enumerator for the multimedia-role endpoint, and setting the default goes through the
 * policy-configuration interface by device id. The wave-device class lists product names only.
 * Volume calls look up the default output endpoint's volume interface on every call, so nothing is
 * cached between calls.
 */
#include "audio_device.h"

#include <mmdeviceapi.h>
#include <endpointvolume.h>
#include <mmsystem.h>

#include "os/com_ptr.h"

using vx::win::ComPtr;

namespace vx {
namespace {

constexpr CLSID kMMDeviceEnumeratorClass = {
    0xBCDE0395, 0xE52F, 0x467C, {0x8E, 0x3D, 0xC4, 0x57, 0x92, 0x91, 0x69, 0x2E}};
constexpr PROPERTYKEY kDeviceInterfaceFriendlyName = {
    {0x026E516E, 0xB814, 0x414B, {0x83, 0xCD, 0x85, 0x6D, 0x6F, 0xEF, 0x48, 0x22}}, 2};
constexpr PROPERTYKEY kDeviceFriendlyName = {
    {0xA45C254E, 0xDF1C, 0x4EFD, {0x80, 0x20, 0x67, 0xD1, 0x46, 0xA8, 0x50, 0xE0}}, 14};
constexpr PROPERTYKEY kDeviceDescription = {
    {0xA45C254E, 0xDF1C, 0x4EFD, {0x80, 0x20, 0x67, 0xD1, 0x46, 0xA8, 0x50, 0xE0}}, 2};
// Endpoints in every state: active, disabled, not present, unplugged.
constexpr DWORD kAllEndpointStates = 15;
constexpr ERole kMultimediaRole = eMultimedia;
constexpr ERole kCommunicationsRole = eCommunications;

// The audio policy-configuration class, which sets the default endpoint. The
// platform does not document it; its interface is declared here up to the
// entry used, in the platform's order.
constexpr CLSID kPolicyConfigClass = {0x294935CE, 0xF637, 0x4E7C, {0xA4, 0x1B, 0xAB, 0x25, 0x54, 0x60, 0xB8, 0x62}};
}  // namespace

// The call goes by slot position in the virtual table, so every entry before SetDefaultEndpoint
// must stay in this order even though only that one is called; removing or reordering one would
// call a different method.
struct IPolicyConfigVista : public IUnknown {
    virtual HRESULT STDMETHODCALLTYPE GetMixFormat(PCWSTR, void**) = 0;
    virtual HRESULT STDMETHODCALLTYPE GetDeviceFormat(PCWSTR, INT, void**) = 0;
    virtual HRESULT STDMETHODCALLTYPE SetDeviceFormat(PCWSTR, void*, void*) = 0;
    virtual HRESULT STDMETHODCALLTYPE GetProcessingPeriod(PCWSTR, INT, PINT64, PINT64) = 0;
    virtual HRESULT STDMETHODCALLTYPE SetProcessingPeriod(PCWSTR, PINT64) = 0;
    virtual HRESULT STDMETHODCALLTYPE GetShareMode(PCWSTR, void*) = 0;
    virtual HRESULT STDMETHODCALLTYPE SetShareMode(PCWSTR, void*) = 0;
    virtual HRESULT STDMETHODCALLTYPE GetPropertyValue(PCWSTR, const PROPERTYKEY&, PROPVARIANT*) = 0;
    virtual HRESULT STDMETHODCALLTYPE SetPropertyValue(PCWSTR, const PROPERTYKEY&, PROPVARIANT*) = 0;
    virtual HRESULT STDMETHODCALLTYPE SetDefaultEndpoint(PCWSTR deviceId, ERole role) = 0;
    virtual HRESULT STDMETHODCALLTYPE SetEndpointVisibility(PCWSTR, INT) = 0;
};

}  // namespace vx
// Attaches the interface id to the type, so that __uuidof(vx::IPolicyConfigVista) yields it when
// the policy object is created.
__CRT_UUID_DECL(vx::IPolicyConfigVista, 0x568B9108, 0x44BF, 0x40B4, 0x90, 0x06, 0x86, 0xAF, 0xE5, 0xB5, 0xA6, 0x20)

namespace vx {
namespace {

ComPtr<IMMDeviceEnumerator> DeviceEnumerator() {
    ComPtr<IMMDeviceEnumerator> enumerator;
    enumerator.CreateInstance(kMMDeviceEnumeratorClass);
    return enumerator;
}

// Only a non-null VT_LPWSTR value counts as read; any other type leaves text untouched.
// PropVariantClear runs on every path, so the string the store allocated is freed after it has
// been copied.
bool ReadText(IPropertyStore* properties, const PROPERTYKEY& key, std::wstring& text) {
    PROPVARIANT value;
    PropVariantInit(&value);
    bool read = SUCCEEDED(properties->GetValue(key, &value)) && value.vt == VT_LPWSTR && value.pwszVal;
    if (read) text = value.pwszVal;
    PropVariantClear(&value);
    return read;
}

// The three names in the order interface name, friendly name, description;
// false at the first that does not read.
bool ReadNames(IMMDevice* device, AUDIO_DEVICE_INFO& info) {
    ComPtr<IPropertyStore> properties;
    if (FAILED(device->OpenPropertyStore(STGM_READ, properties.Put()))) return false;
    return ReadText(properties.Get(), kDeviceInterfaceFriendlyName, info.interface_name) &&
           ReadText(properties.Get(), kDeviceFriendlyName, info.friendly_name) &&
           ReadText(properties.Get(), kDeviceDescription, info.description);
}

// Every path returns 1, so a failed enumerator or enumeration shows only as an empty list. That
// list is cleared first, so it never keeps entries from an earlier call.
int EnumerateEndpoints(EDataFlow flow, AudioDeviceList& devices) {
    devices.clear();
    ComPtr<IMMDeviceEnumerator> enumerator = DeviceEnumerator();
    if (!enumerator) return 1;
    ComPtr<IMMDeviceCollection> collection;
    if (FAILED(enumerator->EnumAudioEndpoints(flow, kAllEndpointStates, collection.Put()))) return 1;
    UINT count = 0;
    collection->GetCount(&count);
    for (UINT i = 0; i < count; ++i) {
        ComPtr<IMMDevice> device;
        // A device whose item or id cannot be read is skipped rather than ending the walk.
        if (FAILED(collection->Item(i, device.Put()))) continue;
        LPWSTR id = nullptr;
        if (FAILED(device->GetId(&id)) || !id) continue;
        AUDIO_DEVICE_INFO info;
        info.id = id;
        // GetId hands back memory from the COM task allocator, so it is copied into info.id before
        // being freed.
        CoTaskMemFree(id);
        // A device is listed only when all three names read, and ReadNames stops at the first
        // failure. An endpoint without a description is therefore missing from the list.
        if (ReadNames(device.Get(), info)) devices.push_back(std::move(info));
    }
    return 1;
}

// Answers 1 even when there is no default endpoint or no enumerator; info is then left as the
// caller passed it. The multimedia role is read here, while the volume below uses the console
// role.
int GetDefaultEndpoint(EDataFlow flow, AUDIO_DEVICE_INFO& info) {
    ComPtr<IMMDeviceEnumerator> enumerator = DeviceEnumerator();
    ComPtr<IMMDevice> device;
    if (enumerator && SUCCEEDED(enumerator->GetDefaultAudioEndpoint(flow, kMultimediaRole, device.Put())))
        ReadNames(device.Get(), info);
    return 1;
}

// The one routine behind setting the default output and input: the id
// decides the device. The console role is not set.
int SetDefaultAudioEndpoint(const std::wstring& id) {
    ComPtr<IPolicyConfigVista> policy;
    if (FAILED(policy.CreateInstance(kPolicyConfigClass, CLSCTX_ALL))) return 0;
    if (FAILED(policy->SetDefaultEndpoint(id.c_str(), kMultimediaRole))) return 0;
    return SUCCEEDED(policy->SetDefaultEndpoint(id.c_str(), kCommunicationsRole)) ? 1 : 0;
}

}  // namespace

int CAudioDeviceVista::EnumOutputDevices(AudioDeviceList& devices) { return EnumerateEndpoints(eRender, devices); }
int CAudioDeviceVista::EnumInputDevices(AudioDeviceList& devices) { return EnumerateEndpoints(eCapture, devices); }
int CAudioDeviceVista::SetDefaultOutputDevice(const std::wstring& id) { return SetDefaultAudioEndpoint(id); }
int CAudioDeviceVista::GetDefaultOutputDevice(AUDIO_DEVICE_INFO& device) { return GetDefaultEndpoint(eRender, device); }
int CAudioDeviceVista::SetDefaultInputDevice(const std::wstring& id) { return SetDefaultAudioEndpoint(id); }
int CAudioDeviceVista::GetDefaultInputDevice(AUDIO_DEVICE_INFO& device) { return GetDefaultEndpoint(eCapture, device); }

int CAudioDeviceXP::EnumOutputDevices(AudioDeviceList& devices) {
    devices.clear();
    // The device index doubles as the wave device id, counting from 0 up to waveOutGetNumDevs.
    for (UINT i = 0, count = waveOutGetNumDevs(); i < count; ++i) {
        WAVEOUTCAPSW caps{};
        waveOutGetDevCapsW(i, &caps, sizeof(caps));
        // The fields fill id, interface name, friendly name and description in that order, so the
        // product name becomes the friendly name. Because caps was zero-initialised, a failed
        // capabilities read adds an entry with an empty name.
        devices.push_back({L"", L"", caps.szPname, L""});
    }
    return 1;
}

int CAudioDeviceXP::EnumInputDevices(AudioDeviceList& devices) {
    devices.clear();
    for (UINT i = 0, count = waveInGetNumDevs(); i < count; ++i) {
        WAVEINCAPSW caps{};
        waveInGetDevCapsW(i, &caps, sizeof(caps));
        devices.push_back({L"", L"", caps.szPname, L""});
    }
    return 1;
}

int CAudioDeviceXP::SetDefaultOutputDevice(const std::wstring&) { return 1; }
int CAudioDeviceXP::GetDefaultOutputDevice(AUDIO_DEVICE_INFO&) { return 1; }
int CAudioDeviceXP::SetDefaultInputDevice(const std::wstring&) { return 1; }
int CAudioDeviceXP::GetDefaultInputDevice(AUDIO_DEVICE_INFO&) { return 1; }

namespace {

// The volume interface of the default render endpoint (console role); none
// without an endpoint.
ComPtr<IAudioEndpointVolume> GetEndpointVolume() {
    // If the enumerator, the default endpoint or Activate fails, the pointer stays empty, and
    // every caller tests it before use.
    ComPtr<IAudioEndpointVolume> volume;
    ComPtr<IMMDeviceEnumerator> enumerator = DeviceEnumerator();
    ComPtr<IMMDevice> device;
    if (enumerator && SUCCEEDED(enumerator->GetDefaultAudioEndpoint(eRender, eConsole, device.Put())))
        device->Activate(__uuidof(IAudioEndpointVolume), CLSCTX_INPROC_SERVER, nullptr,
                         reinterpret_cast<void**>(volume.Put()));
    return volume;
}

int SetMasterVolume(float scalar) {
    ComPtr<IAudioEndpointVolume> volume = GetEndpointVolume();
    return volume && SUCCEEDED(volume->SetMasterVolumeLevelScalar(scalar, nullptr)) ? 1 : 0;
}

int SetMasterMute(BOOL muted) {
    ComPtr<IAudioEndpointVolume> volume = GetEndpointVolume();
    return volume && SUCCEEDED(volume->SetMute(muted, nullptr)) ? 1 : 0;
}

}  // namespace

// scalar is written only when the call succeeds.
bool EndpointMasterVolume::GetLevel(float& scalar) {
    ComPtr<IAudioEndpointVolume> volume = GetEndpointVolume();
    return volume && SUCCEEDED(volume->GetMasterVolumeLevelScalar(&scalar));
}

bool EndpointMasterVolume::GetMute(BOOL& muted) {
    ComPtr<IAudioEndpointVolume> volume = GetEndpointVolume();
    return volume && SUCCEEDED(volume->GetMute(&muted));
}

bool EndpointMasterVolume::SetLevel(float scalar) { return SetMasterVolume(scalar) != 0; }
bool EndpointMasterVolume::SetMute(BOOL muted) { return SetMasterMute(muted) != 0; }

}  // namespace vx
