#pragma once
// AudioOutput: the audio device of one runtime, opened on first use and advanced once per frame.
// Audio sources (audio_source.h) take their voices from it.
//
//   engine::AudioOutput::Of(runtime).Open({.backend = engine::AudioBackendKind::Silent});  // tests
//   engine::AudioDevice& device = engine::AudioOutput::Of(runtime).device();
//
// Contracts:
// - device() opens the device with AudioOutput::DefaultSettings() the first time it is asked for.
// - Open(settings) opens the device with those settings; false (logged) when it is open already.
// - In the Input phase of every frame the device is advanced by that frame's unscaled time, so a
//   one-shot clip started in one frame reads "not playing" from the first frame in which the real
//   time passed since has reached the clip's length.
// - The device closes with the runtime (services go after every object, so every source has
//   released its voice by then).
// - Main thread only.

#include <memory>

#include "engine/audio/audio_device.h"
#include "engine/core/runtime.h"
#include "engine/core/subscription.h"

namespace engine {

class AudioOutput final : public RuntimeService {
public:
    explicit AudioOutput(Runtime& runtime);
    ~AudioOutput() override;

    static AudioOutput& Of(Runtime& runtime) { return runtime.Service<AudioOutput>(); }

    // The settings device() opens with; set once by the app host before the first sound
    // (a headless run asks for the silent backend). Main thread only.
    static AudioDeviceSettings& DefaultSettings();

    bool Open(const AudioDeviceSettings& settings);
    bool IsOpen() const { return mDevice != nullptr; }
    AudioDevice& device();

private:
    Runtime& mRuntime;
    std::unique_ptr<AudioDevice> mDevice;
    Subscription mFrame;
};

}  // namespace engine
