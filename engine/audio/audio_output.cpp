/*
 * Keeps at most one audio device per runtime, opened explicitly or on first request, and advances
 * it in the Input phase.
 */
#include "engine/audio/audio_output.h"

#include "engine/core/log.h"

namespace engine {

AudioOutput::AudioOutput(Runtime& runtime)
    : mRuntime(runtime), mFrame(runtime.AddPhaseCallback(FramePhase::Input, [this] {
          // Tests the pointer instead of calling device(), so a frame without any sound does not
          // open an output.
          if (mDevice) {
              mDevice->Update(mRuntime.time().unscaledDeltaTime());
          }
      })) {}

AudioOutput::~AudioOutput() = default;

AudioDeviceSettings& AudioOutput::DefaultSettings() {
    static AudioDeviceSettings settings;
    return settings;
}

bool AudioOutput::Open(const AudioDeviceSettings& settings) {
    if (mDevice) {
        LogLine(LogSeverity::Warning, "AUDIO: the runtime's audio device is open already");
        return false;
    }
    mDevice = std::make_unique<AudioDevice>(settings);
    return true;
}

// Once this has opened the device, Open() refuses, so custom settings must be given before the
// first call.
AudioDevice& AudioOutput::device() {
    if (!mDevice) {
        mDevice = std::make_unique<AudioDevice>(DefaultSettings());
    }
    return *mDevice;
}

}  // namespace engine
