#pragma once
// The seam between AudioDevice/AudioVoice and a sound output. Internal to engine/audio; callers use
// audio_device.h and audio_voice.h.
//
// A backend plays clips on numbered channels (0 .. reserved count - 1). Every call is made on the
// thread that owns the AudioDevice (the main thread). Destroying a backend stops all sound and
// releases the output.

#include <memory>

#include "engine/audio/audio_clip.h"

namespace engine::detail {

class AudioBackend {
public:
    virtual ~AudioBackend() = default;

    virtual bool IsSilent() const = 0;
    // Makes channels 0 .. count - 1 usable; false when the output cannot provide that many.
    virtual bool ReserveChannels(int count) = 0;
    // Starts `clip` on `channel` from its first frame, replacing whatever the channel played.
    // `gain` is the final linear volume, 0 to 1.
    virtual void Start(int channel, const std::shared_ptr<const AudioClip>& clip, bool loop, float gain) = 0;
    virtual void Halt(int channel) = 0;
    virtual void Pause(int channel) = 0;
    virtual void Resume(int channel) = 0;
    virtual void SetGain(int channel, float gain) = 0;
    // True from Start until a one-shot reaches its end or the channel is halted. Pausing does not
    // change it.
    virtual bool IsActive(int channel) const = 0;
    // Called once per frame with the real time passed, in seconds.
    virtual void Update(double seconds) = 0;
};

}  // namespace engine::detail
