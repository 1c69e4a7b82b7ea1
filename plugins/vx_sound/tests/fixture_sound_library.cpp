// The sound plug-in's object for the tests: it works on the master volume the
// test hands it through SoundFixtureUse (none until then: nothing reads).
#include "sound_plugin.h"

namespace vx {
namespace {

class HandedVolume : public MasterVolume {
public:
    bool GetLevel(float& scalar) override { return volume && volume->GetLevel(scalar); }
    bool GetMute(BOOL& muted) override { return volume && volume->GetMute(muted); }
    bool SetLevel(float scalar) override { return volume && volume->SetLevel(scalar); }
    bool SetMute(BOOL muted) override { return volume && volume->SetMute(muted); }
    MasterVolume* volume = nullptr;
};

HandedVolume handedVolume;
CPluginSound plugin(handedVolume);

}  // namespace
}  // namespace vx

// The test's fake (null for none); it must outlive the calls it answers.
extern "C" __declspec(dllexport) void SoundFixtureUse(vx::MasterVolume* volume) { vx::handedVolume.volume = volume; }
