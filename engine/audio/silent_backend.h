#pragma once
// A backend that produces no sound but keeps time: a one-shot stays active for exactly its clip's
// length of Update time, a loop until it is halted. Used by tests, headless runs and machines
// without an audio device.
//
// Main thread only (the device's thread).

#include <memory>

#include "engine/audio/audio_backend.h"

namespace engine::detail {

std::unique_ptr<AudioBackend> MakeSilentBackend();

}  // namespace engine::detail
