#pragma once
// A runtime with the silent audio output whose resources are tests/framework/sound/fixtures: the
// clip folders "Audios/explosion" (boom1, boom2 of 0.1 s, dup of 0.2 s, a broken file) and
// "Audios/shoot" (fire1 and dup of 0.05 s, theme of 0.2 s), and the framework's log captured.

#include <gtest/gtest.h>

#include <set>

#include "engine/audio/audio_output.h"
#include "engine/core/runtime.h"
#include "engine/resources/asset_location.h"
#include "framework/sound/sound_manager.h"
#include "tests/framework/support/debuger_capture.h"

namespace soundtest {

class SoundTest : public testing::Test {
protected:
    SoundTest() {
        engine::SetAssetLocation({FW_FIXTURES_DIR, FW_FIXTURES_MANIFEST});
        engine::AudioDeviceSettings silent;
        silent.backend = engine::AudioBackendKind::Silent;
        engine::AudioOutput::Of(runtime).Open(silent);
    }
    ~SoundTest() override { engine::SetAssetLocation({}); }

    SoundManager* Sound() { return SoundManager::Instance(); }
    const SoundSource& Pool() { return *Sound()->soundSource(); }
    void Frames(int count, double dt = 0.02) {
        for (int i = 0; i < count; ++i) {
            runtime.Step(dt);
        }
    }
    // Every source is listed once, in exactly one of the two lists.
    static bool ListsAreSound(const SoundSource& pool) {
        std::set<const AudioSourceInfo*> seen;
        for (const auto* list : {&pool.idleSources(), &pool.usingSources()}) {
            for (const AudioSourceInfo* info : *list) {
                if (!seen.insert(info).second) {
                    return false;
                }
            }
        }
        return true;
    }

    testing_support::DebugerCapture log;
    engine::Runtime runtime;
};

}  // namespace soundtest
