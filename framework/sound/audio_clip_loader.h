#pragma once
// Lets the resource system load sound clips: an "audio" asset (a WAV file) becomes an
// engine::AudioClip named after its file name without extension ("Audios/shoot/fire1" -> "fire1").
// A file that is not a readable WAV gives null (the clip decoder logs why). Decoding runs on the
// loading thread for asynchronous loads. The sound manager registers it when it starts; registering
// again replaces the earlier one.

#include "engine/resources/resources.h"

void RegisterAudioClipLoader(engine::Resources& resources);
