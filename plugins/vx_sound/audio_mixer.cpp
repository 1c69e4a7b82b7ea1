/*
 * Reads and writes the volume and mute controls of the first mixer's speakers line through the
 * legacy mixer API. OpenMixer must succeed first, since every later call uses the stored mixer
 * handle. GetSpeakerControl then yields a control whose id feeds GetControlValue, GetControlFlag
 * or SetControlValue. Each value is exchanged for a single channel, which the API treats as one
 * uniform value across all channels.
 */
#include "audio_mixer.h"

namespace vx {
namespace {

// The details of a control's value on one channel, kept in `detail`.
MIXERCONTROLDETAILS OneChannelDetails(DWORD controlId, MIXERCONTROLDETAILS_UNSIGNED& detail) {
    MIXERCONTROLDETAILS details{};
    details.cbStruct = sizeof(details);
    details.dwControlID = controlId;
    details.cChannels = 1;
    details.cbDetails = sizeof(detail);
    details.paDetails = &detail;
    return details;
}

}  // namespace

int MIXER_ACCESS::OpenMixer() {
    // Closing first lets OpenMixer be called again without leaking an earlier handle.
    CloseMixer();
    deviceCount_ = mixerGetNumDevs();
    if (deviceCount_ == 0) return 0;
    // Mixer id 0 is always the one opened. On failure the handle is reset to null so that
    // CloseMixer does not close a handle that was never opened.
    if (mixerOpen(&mixer_, 0, 0, 0, 0) != MMSYSERR_NOERROR) {
        mixer_ = nullptr;
        return 0;
    }
    // If reading the capabilities fails, the result is 0 but the mixer stays open until CloseMixer
    // or the destructor.
    return mixerGetDevCapsW(reinterpret_cast<UINT_PTR>(mixer_), &caps_, sizeof(caps_)) == MMSYSERR_NOERROR ? 1 : 0;
}

int MIXER_ACCESS::GetSpeakerControl(DWORD controlType, MIXERCONTROLW& control) {
    MIXERLINEW line{};
    line.cbStruct = sizeof(line);
    line.dwComponentType = MIXERLINE_COMPONENTTYPE_DST_SPEAKERS;
    // Finds the first destination line whose component type is speakers; without one no control
    // can be looked up.
    if (mixerGetLineInfoW(reinterpret_cast<HMIXEROBJ>(mixer_), &line,
                          MIXER_OBJECTF_HMIXER | MIXER_GETLINEINFOF_COMPONENTTYPE) != MMSYSERR_NOERROR)
        return 0;
    MIXERLINECONTROLSW controls{};
    controls.cbStruct = sizeof(controls);
    controls.dwLineID = line.dwLineID;
    controls.dwControlType = controlType;
    controls.cControls = 1;
    controls.cbmxctrl = sizeof(control);
    controls.pamxctrl = &control;
    // ONEBYTYPE fills control with the line's first control of the asked type; cbmxctrl gives the
    // size of that one element.
    return mixerGetLineControlsW(reinterpret_cast<HMIXEROBJ>(mixer_), &controls,
                                 MIXER_OBJECTF_HMIXER | MIXER_GETLINECONTROLSF_ONEBYTYPE) == MMSYSERR_NOERROR
               ? 1
               : 0;
}

int MIXER_ACCESS::GetControlValue(DWORD controlId, DWORD& value) {
    MIXERCONTROLDETAILS_UNSIGNED detail{};
    MIXERCONTROLDETAILS details = OneChannelDetails(controlId, detail);
    if (mixerGetControlDetailsW(reinterpret_cast<HMIXEROBJ>(mixer_), &details,
                                MIXER_OBJECTF_HMIXER | MIXER_GETCONTROLDETAILSF_VALUE) != MMSYSERR_NOERROR)
        return 0;
    value = detail.dwValue;
    return 1;
}

// Any nonzero raw value counts as set: for example, a value of 65535 becomes flag 1.
int MIXER_ACCESS::GetControlFlag(DWORD controlId, int& flag) {
    DWORD value = 0;
    if (!GetControlValue(controlId, value)) return 0;
    flag = value != 0 ? 1 : 0;
    return 1;
}

int MIXER_ACCESS::SetControlValue(DWORD controlId, DWORD value) {
    // The brace initialiser sets dwValue, the struct's only field.
    MIXERCONTROLDETAILS_UNSIGNED detail{value};
    MIXERCONTROLDETAILS details = OneChannelDetails(controlId, detail);
    return mixerSetControlDetails(reinterpret_cast<HMIXEROBJ>(mixer_), &details,
                                  MIXER_OBJECTF_HMIXER | MIXER_SETCONTROLDETAILSF_VALUE) == MMSYSERR_NOERROR
               ? 1
               : 0;
}

void MIXER_ACCESS::CloseMixer() {
    // The null check and reset make repeated calls, including the destructor's after an explicit
    // close, do nothing further.
    if (mixer_) mixerClose(mixer_);
    mixer_ = nullptr;
}

}  // namespace vx
