#pragma once
// The backend that plays through SDL_mixer. SDL_mixer is one mixer per process, so at most one such
// backend exists at a time; opening a second one fails.
//
// Main thread only (the device's thread).

#include <memory>
#include <string>

#include "engine/audio/audio_backend.h"
#include "engine/audio/audio_device.h"

namespace engine::detail {

// Opens SDL's audio subsystem and the mixer. On failure gives null and says why in `error`.
std::unique_ptr<AudioBackend> OpenSdlMixerBackend(const AudioDeviceSettings& settings, int maxChannels,
                                                  std::string& error);

}  // namespace engine::detail
