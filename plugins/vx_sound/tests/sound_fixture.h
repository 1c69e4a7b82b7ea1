#pragma once
// What the sound tests stand on: Wine's ALSA driver (the test's HOME holds an
// .asoundrc whose default device is ALSA's null device, set by CMake), COM on
// the test thread, the stand-in policy-configuration server, and a sound
// scheme tree of the test's own in the registry.
#include <windows.h>
#include <objbase.h>

#include <string>

namespace vx::testing {

// Has Wine's audio use ALSA; called before anything asks for a device.
void UseAlsaAudioDriver();

class ComApartment {
public:
    ComApartment() : initialised_(SUCCEEDED(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED))) {}
    ~ComApartment() {
        if (initialised_) CoUninitialize();
    }
    ComApartment(const ComApartment&) = delete;
    ComApartment& operator=(const ComApartment&) = delete;

private:
    bool initialised_;
};

// The stand-in policy-configuration server (policy_config_server.cpp),
// registered for the class under HKEY_CURRENT_USER while this object lives.
class PolicyConfigServer {
public:
    PolicyConfigServer();
    ~PolicyConfigServer();
    PolicyConfigServer(const PolicyConfigServer&) = delete;
    PolicyConfigServer& operator=(const PolicyConfigServer&) = delete;

    bool Ready() const { return reset_ != nullptr; }
    // The calls since the last reset, one "role id" line each.
    std::wstring Calls() const { return calls_(); }
    LONG Objects() const { return objects_(); }
    // Forgets the calls; calls for the role fail from now on (-1: none).
    void Reset(int failingRole = -1) const { reset_(failingRole); }

private:
    HMODULE module_;
    const wchar_t*(WINAPI* calls_)() = nullptr;
    LONG(WINAPI* objects_)() = nullptr;
    void(WINAPI* reset_)(int) = nullptr;
};

// The test's sound schemes, in place of the user's while this object lives:
//   .Default  "@mmres.dll,-800", whose text the resolved-text cache holds: "Windows Default"
//   .None     "No Sounds" (plain text)
//   Night     "@%VX_SOUND_TEST_DIR%\scheme_names.dll,-802": "Veltrix Night & <Quiet>"
//   Studio    "@%VX_SOUND_TEST_DIR%\scheme_names.dll,-801": "Veltrix Studio"
//   Broken    "@%VX_SOUND_TEST_DIR%\no_such.dll,-801" (resolves to nothing)
// and three events: SystemAsterisk (sounds in .Default and Studio only),
// Navigating (in .Default, Studio and Night), and MailBeep under a further
// level (.Default and Night). The current scheme is .Default.
class SchemeFixture {
public:
    SchemeFixture();
    ~SchemeFixture();
    SchemeFixture(const SchemeFixture&) = delete;
    SchemeFixture& operator=(const SchemeFixture&) = delete;

    bool Ready() const { return ready_; }
    static std::wstring CurrentKey();
    // The .Current sound of an event ("SystemAsterisk", "Navigating",
    // "MailBeep") and its value type.
    static std::wstring CurrentSound(const std::wstring& event, DWORD* type = nullptr);
    static std::wstring EventPath(const std::wstring& event);

private:
    bool ready_ = false;
};

}  // namespace vx::testing
