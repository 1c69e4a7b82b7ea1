#pragma once
// The master volume and mute of Windows XP and older, through the legacy
// mixer interface: the controls of the speakers destination line of mixer 0.
// The mixer is closed with the object.
#include <windows.h>
#include <mmsystem.h>

namespace vx {

class MIXER_ACCESS {
public:
    MIXER_ACCESS() = default;
    ~MIXER_ACCESS() { CloseMixer(); }
    MIXER_ACCESS(const MIXER_ACCESS&) = delete;
    MIXER_ACCESS& operator=(const MIXER_ACCESS&) = delete;

    // Opens mixer 0 and reads its capabilities; 0 when there is no mixer.
    int OpenMixer();
    // The control of the type (MIXERCONTROL_CONTROLTYPE_VOLUME or _MUTE) on
    // the speakers line.
    int GetSpeakerControl(DWORD controlType, MIXERCONTROLW& control);
    int GetControlValue(DWORD controlId, DWORD& value);
    int GetControlFlag(DWORD controlId, int& flag);
    int SetControlValue(DWORD controlId, DWORD value);
    void CloseMixer();

private:
    UINT deviceCount_ = 0;
    HMIXER mixer_ = nullptr;
    MIXERCAPSW caps_{};
};

}  // namespace vx
