/*
 * Drives SoundManager through whole frames with a silent output and checks what it does with its
 * music source and its pool of effect sources. A play request goes through the frame's play list,
 * which holds back repeats, to a source taken from the idle list; a frame step empties the play
 * list and returns sources whose clip has ended. Handles made by CreateSoundPlayer keep their
 * source until released. Expected values follow from the clip lengths and the step sizes, so
 * changing either means working the numbers out again.
 */
#include "framework/sound/sound_manager.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "sound_fixture.h"

namespace {

using soundtest::SoundTest;

TEST_F(SoundTest, StartsWithAMusicSourceThreeEffectSourcesAndTheClipsByName) {
    SoundManager* sound = Sound();
    engine::GameObject* go = sound->gameObject();
    EXPECT_EQ(go->name(), "[SoundManager]");
    EXPECT_TRUE(go->dontDestroyOnLoad());
    engine::Transform* bgm = go->transform()->Find("[_BGM]");
    engine::Transform* effects = go->transform()->Find("[_SOUND]");
    ASSERT_NE(bgm, nullptr);
    ASSERT_NE(effects, nullptr);
    EXPECT_EQ(bgm->gameObject()->GetComponent<engine::AudioSource>(), sound->bgmSource());
    ASSERT_EQ(effects->childCount(), 3u);
    for (std::size_t i = 0; i < 3; ++i) {
        const engine::Transform* child = effects->GetChild(i);
        ASSERT_NE(child, nullptr);
        EXPECT_EQ(child->gameObject()->name(), "sound_" + std::to_string(i));
        // An idle source is kept as an inactive object.
        EXPECT_FALSE(child->gameObject()->activeSelf());
    }
    EXPECT_EQ(Pool().IdleCount(), 3);

    // boom1, boom2, dup (the explosion one: its folder comes first), fire1, theme.
    EXPECT_EQ(sound->clipCount(), 5u);
    EXPECT_TRUE(
        log.Contains(engine::LogSeverity::Warning,
                     "SoundManager.LoadSounds() : clip is Exist in m_AudioClipsDic, clip.name = dup"));
    EXPECT_TRUE(log.Contains("SoundManager: LoadSounds() : Finished! AudioClips.Count = 5"));
    auto dup = sound->GetAudioClip("dup");
    ASSERT_NE(dup, nullptr);
    // Both folders have a clip named dup; 0.2 s is the explosion one, as the other lasts 0.05 s.
    EXPECT_NEAR(dup->Length(), 0.2, 1e-9);
    EXPECT_EQ(sound->GetAudioClip(""), nullptr);
    EXPECT_EQ(sound->GetAudioClip("broken"), nullptr);
}

TEST_F(SoundTest, AClipSoundsAtMostOncePerFrame) {
    SoundManager* sound = Sound();
    EXPECT_TRUE(sound->PlaySound2D("boom1", 1.0f));
    EXPECT_TRUE(sound->PlaySound2D("boom1", 0.5f));
    EXPECT_TRUE(sound->PlaySound2D(sound->GetAudioClip("boom1"), 1.0f));
    EXPECT_TRUE(sound->PlaySound3D("boom1", {1.0f, 2.0f, 0.0f}, 1.0f));
    // All four requests were accepted, yet only the first took a source. By name or by clip, in 2D
    // or 3D, they count as the same sound.
    EXPECT_EQ(Pool().UsingCount(), 1);
    EXPECT_EQ(sound->soundPlayList().size(), 1u);

    // False means there is no clip to play, whereas a held-back repeat returns true. A refused
    // request does not enter the play list either.
    EXPECT_FALSE(sound->PlaySound2D("no_such_clip", 1.0f));
    EXPECT_FALSE(sound->PlaySound2D(SoundManager::AudioClipPtr(), 1.0f));
    EXPECT_EQ(sound->soundPlayList().size(), 1u);

    EXPECT_TRUE(sound->PlaySound3D("boom2", {5.0f, 6.0f, 0.0f}, 0.5f));
    EXPECT_EQ(Pool().UsingCount(), 2);
    // A newly taken source goes to the end of the list, so back() is the one boom2 uses.
    const engine::AudioSource* positioned = Pool().usingSources().back()->source.Get();
    ASSERT_NE(positioned, nullptr);
    EXPECT_EQ(positioned->transform()->position(), glm::vec3(5.0f, 6.0f, 0.0f));
    EXPECT_FLOAT_EQ(positioned->spatialBlend(), 1.0f);
    EXPECT_FLOAT_EQ(positioned->volume(), 0.5f);
    EXPECT_TRUE(sound->IsSoundPlaying("boom2"));

    // The next frame may play it again.
    Frames(1);
    EXPECT_TRUE(sound->soundPlayList().empty());
    EXPECT_TRUE(sound->PlaySound2D("boom1", 1.0f));
    // Only 0.02 s have passed, so the first boom1 and boom2 (0.1 s each) still sound beside the
    // new boom1.
    EXPECT_EQ(Pool().UsingCount(), 3);
}

TEST_F(SoundTest, TheSourcePoolGrowsAndTakesBackSilentSourcesNextFrame) {
    SoundManager* sound = Sound();
    // Four different clips, since a repeat in the same frame would take no source. The pool starts
    // with three, so the fourth makes it grow.
    for (const char* name : {"boom1", "boom2", "dup", "fire1"}) {
        EXPECT_TRUE(sound->PlaySound2D(name, 1.0f));
    }
    EXPECT_EQ(Pool().SourceCount(), 4);
    const engine::GameObject* newest = Pool().usingSources().back()->go.Get();
    ASSERT_NE(newest, nullptr);
    EXPECT_EQ(newest->name(), "sound_3");

    runtime.Step(0.06);  // fire1 (0.05 s) has ended
    EXPECT_EQ(Pool().UsingCount(), 3);
    EXPECT_FALSE(sound->IsSoundPlaying("fire1"));
    runtime.Step(0.06);  // the 0.1 s clips have ended
    // 0.12 s have passed in all, which leaves only dup with its 0.2 s.
    EXPECT_EQ(Pool().UsingCount(), 1);
    // A source comes back without its clip and at the origin, so the next sound does not inherit
    // the position of the last one.
    for (const AudioSourceInfo* idle : Pool().idleSources()) {
        const engine::GameObject* go = idle->go.Get();
        ASSERT_NE(go, nullptr);
        EXPECT_FALSE(go->activeSelf());
        EXPECT_EQ(idle->clip, nullptr);
        EXPECT_EQ(go->transform()->localPosition(), glm::vec3(0.0f));
    }
    EXPECT_TRUE(ListsAreSound(Pool()));
    EXPECT_TRUE(sound->PlaySound2D("boom1", 1.0f));
    EXPECT_EQ(Pool().SourceCount(), 4);  // reused, not grown
}

TEST_F(SoundTest, EffectsSwitchOffAndOnWithOneEventPerChange) {
    SoundManager* sound = Sound();
    std::vector<bool> events;
    auto token = sound->onSoundEnableChanged.Subscribe([&](bool on) { events.push_back(on); });
    sound->PlaySound2D("boom1", 1.0f);
    sound->DisableSound();
    // The second call changes nothing and must not raise a second event.
    sound->DisableSound();
    EXPECT_FALSE(sound->IsSoundOn());
    EXPECT_EQ(Pool().UsingCount(), 0);  // what was sounding stopped

    EXPECT_TRUE(sound->PlaySound2D("boom2", 1.0f));  // accepted, not heard
    EXPECT_EQ(Pool().UsingCount(), 0);
    // Both boom1 and boom2 are listed: a request made while effects are off still counts as this
    // frame's play of the clip.
    EXPECT_EQ(sound->soundPlayList().size(), 2u);

    sound->EnableSound();
    sound->EnableSound();
    EXPECT_EQ(Pool().UsingCount(), 0);  // nothing resumes
    EXPECT_EQ(events, (std::vector<bool>{false, true}));
    // boom2 is already in this frame's list. Without a new frame the next request would return
    // true but take no source.
    Frames(1);
    EXPECT_TRUE(sound->PlaySound2D("boom2", 1.0f));
    EXPECT_EQ(Pool().UsingCount(), 1);
}

TEST_F(SoundTest, MusicSwitchesOffKeepingItsClipAndRestartsItWhenOn) {
    SoundManager* sound = Sound();
    std::vector<bool> events;
    auto token = sound->onBGMEnableChanged.Subscribe([&](bool on) { events.push_back(on); });
    ASSERT_TRUE(sound->PlayBGM("theme", 0.5f));
    engine::AudioSource* bgm = sound->bgmSource();
    ASSERT_NE(bgm, nullptr);
    EXPECT_TRUE(bgm->loop());
    EXPECT_FLOAT_EQ(bgm->volume(), 0.5f);
    Frames(20);  // 0.4 s: longer than the clip, it loops
    EXPECT_TRUE(sound->IsBGMPlayingWith("theme"));

    sound->DisableBGM();
    EXPECT_FALSE(sound->IsBGMPlaying());
    // Switching music off stops the source but leaves its clip, which is what EnableBGM() starts
    // again.
    EXPECT_EQ(bgm->clip(), sound->GetAudioClip("theme"));
    EXPECT_TRUE(sound->PlayBGM("theme", 0.7f));  // waits for the switch
    EXPECT_FALSE(sound->IsBGMPlaying());
    sound->EnableBGM();
    EXPECT_TRUE(sound->IsBGMPlayingWith(sound->GetAudioClip("theme")));
    sound->EnableBGM();
    EXPECT_EQ(events, (std::vector<bool>{false, true}));

    EXPECT_FALSE(sound->PlayBGM("no_such_clip", 1.0f));
    // With true the clip is dropped as well, unlike after DisableBGM().
    sound->StopBGM(true);
    EXPECT_FALSE(sound->IsBGMPlaying());
    EXPECT_EQ(bgm->clip(), nullptr);
}

TEST_F(SoundTest, TheSettingsSwitchesReachOnlyAManagerThatExists) {
    // Called before any manager exists. Applying settings must not create one, hence the check
    // with the lookup that does not create.
    SoundManager::ApplySoundSetting(false, false);
    EXPECT_EQ(SoundManager::InstanceNotAutoCreate(), nullptr);

    SoundManager* sound = Sound();
    struct Case {
        bool bgm, effects;
    };
    // The first two cases set the switches to opposite values, which would show if one of them
    // also moved the other.
    for (const Case c : {Case{false, true}, Case{true, false}, Case{false, false}, Case{true, true}}) {
        SoundManager::ApplySoundSetting(c.bgm, c.effects);
        EXPECT_EQ(sound->IsBGMOn(), c.bgm);
        EXPECT_EQ(sound->IsSoundOn(), c.effects);
    }
}

TEST_F(SoundTest, FadesMoveTheMusicVolumeOneStepPerFrame) {
    SoundManager* sound = Sound();
    int finished = 0;
    ASSERT_TRUE(sound->PlayBGMFadeIn("theme", 1.0f, 0.8f, [&] { ++finished; }));
    engine::AudioSource* bgm = sound->bgmSource();
    ASSERT_NE(bgm, nullptr);
    EXPECT_TRUE(bgm->isPlaying());
    // The fade's first step is taken inside the call, but no frame has run yet, so its frame time
    // is 0 and the volume stays at 0.
    EXPECT_FLOAT_EQ(bgm->volume(), 0.0f);
    std::vector<float> volumes;
    // A fade of 1 s to 0.8 in frames of 0.25 s rises by 0.8 * 0.25 = 0.2 a frame and reaches 0.8
    // in the fourth.
    for (int i = 0; i < 4; ++i) {
        runtime.Step(0.25);
        volumes.push_back(bgm->volume());
    }
    // The target volume is reached, but the finish callback comes one frame later.
    EXPECT_EQ(finished, 0);
    runtime.Step(0.25);
    EXPECT_EQ(finished, 1);
    ASSERT_EQ(volumes.size(), 4u);
    EXPECT_FLOAT_EQ(volumes[0], 0.2f);
    EXPECT_FLOAT_EQ(volumes[1], 0.4f);
    EXPECT_FLOAT_EQ(volumes[2], 0.6f);
    EXPECT_FLOAT_EQ(volumes[3], 0.8f);

    // A fade of no time is taken as 0.0001 s: full volume after one frame.
    ASSERT_TRUE(sound->PlayBGMFadeIn("theme", 0.0f, 0.6f, nullptr));
    runtime.Step(0.02);
    EXPECT_FLOAT_EQ(bgm->volume(), 0.6f);

    // Like every routine, the fade takes its first step inside the call, with the frame time of the
    // frame it is called in (here the last one, 0.02 s).
    int out = 0;
    // The fade starts from 0.6 and falls by 0.6 * dt / 0.1. The step inside the call takes 0.6 *
    // 0.2 = 0.12 and leaves 0.48; a frame of 0.05 s takes 0.3 and leaves 0.18; the next would pass
    // zero and stops there.
    sound->StopBGMFadeOut(0.1f, [&] { ++out; });
    EXPECT_NEAR(bgm->volume(), 0.48f, 1e-5);
    runtime.Step(0.05);
    EXPECT_NEAR(bgm->volume(), 0.18f, 1e-5);
    runtime.Step(0.05);
    EXPECT_NEAR(bgm->volume(), 0.0f, 1e-5);
    // As with the fade-in, the end is reported, and the music stopped, in the frame after the last
    // volume step.
    runtime.Step(0.05);
    EXPECT_EQ(out, 1);
    EXPECT_FALSE(sound->IsBGMPlaying());
    sound->StopBGMFadeOut(0.1f, [&] { ++out; });  // nothing plays: at once
    EXPECT_EQ(out, 2);
}

TEST_F(SoundTest, CrossFadesLeaveThePlayingClipAloneAndStartAtOnceWhenSilent) {
    SoundManager* sound = Sound();
    engine::AudioSource* bgm = sound->bgmSource();
    ASSERT_NE(bgm, nullptr);
    sound->CrossFadeBGM("theme", 0.5f, 0.5f, 1.0f);  // silent: fades in at once, no fade-out
    EXPECT_TRUE(sound->IsBGMPlayingWith("theme"));
    // 30 frames of 0.02 s are 0.6 s, enough for the 0.5 s fade-in to end.
    Frames(30);
    EXPECT_FLOAT_EQ(bgm->volume(), 1.0f);

    // 0.9 differs from both the volume reached above and the 0.2 asked for below, so a fade that
    // started by mistake would show.
    sound->SetBGMVolume(0.9f);
    sound->CrossFadeBGM("theme", 0.5f, 0.5f, 0.2f);
    Frames(5);
    EXPECT_FLOAT_EQ(bgm->volume(), 0.9f);  // the same clip: nothing changes

    sound->CrossFadeBGM("fire1", 0.1f, 0.1f, 1.0f);  // playing: fades out first
    runtime.Step(0.05);
    EXPECT_TRUE(sound->IsBGMPlayingWith("theme"));
    EXPECT_LT(bgm->volume(), 0.9f);
    // Another 0.15 s, longer than what is left of the 0.1 s fade-out, after which the new clip
    // takes over the source.
    Frames(3, 0.05);
    EXPECT_TRUE(sound->IsBGMPlayingWith("fire1"));
}

TEST_F(SoundTest, HandlesKeepTheirSourceUntilReleasedAndReleaseItOnce) {
    SoundManager* sound = Sound();
    std::shared_ptr<ISoundPlayer> player = sound->CreateSoundPlayer("crackle");
    ASSERT_NE(player, nullptr);
    EXPECT_EQ(player->Name(), "crackle");
    EXPECT_TRUE(player->Is2D());
    player->SetIs2D(false);
    EXPECT_FALSE(player->Is2D());
    player->SetVolume(0.4f);
    EXPECT_FLOAT_EQ(player->Volume(), 0.4f);
    player->Play("fire1");
    EXPECT_TRUE(player->IsPlaying());
    EXPECT_EQ(Pool().UsingCount(), 1);

    Frames(5);  // fire1 has ended: the handle still holds the source
    EXPECT_FALSE(player->IsPlaying());
    EXPECT_EQ(Pool().UsingCount(), 1);
    // An unknown name leaves the handle silent but still usable, as the looped clip below shows.
    player->Play("no_such_clip");
    EXPECT_FALSE(player->IsPlaying());
    player->SetLoop(true);
    player->Play(sound->GetAudioClip("fire1"));
    // 0.1 s, twice the length of fire1, so only a looping source can still be playing.
    Frames(5);
    EXPECT_TRUE(player->IsPlaying());
    sound->StopAllSound();  // stops it, the handle keeps it
    EXPECT_FALSE(player->IsPlaying());
    EXPECT_EQ(Pool().UsingCount(), 1);

    player->Release();
    // The second call must not put the source into the idle list again. Listed twice, it could be
    // handed to two sounds at once; ListsAreSound below would catch it.
    player->Release();
    EXPECT_EQ(Pool().UsingCount(), 0);
    EXPECT_EQ(Pool().IdleCount(), 3);
    EXPECT_TRUE(ListsAreSound(Pool()));
    player->Play("fire1");  // a released handle does nothing
    EXPECT_FALSE(player->IsPlaying());
    EXPECT_EQ(Pool().UsingCount(), 0);

    auto named = sound->CreateSoundPlayer("loop");
    auto unnamed = sound->CreateSoundPlayer();
    ASSERT_NE(named, nullptr);
    ASSERT_NE(unnamed, nullptr);
    // An empty name matches no player, not even the unnamed one. Only "loop" is released after
    // that, so one source stays in use.
    sound->StopAndReleaseSoundPlayer("");
    sound->StopAndReleaseSoundPlayer("loop");
    EXPECT_EQ(Pool().UsingCount(), 1);
    EXPECT_TRUE(ListsAreSound(Pool()));
}

// Reads how many effect sources are in use during the update phase (it updates after the manager).
class UpdateProbe final : public engine::Component {
public:
    const SoundSource* pool = nullptr;
    // -1 is no possible count, so it shows that Update() has not run yet.
    int seenInUpdate = -1;

protected:
    void Update() override { seenInUpdate = pool->UsingCount(); }
};

TEST_F(SoundTest, QueuedModesPlayTheFramesRequestsInTheirPhase) {
    SoundManager* sound = Sound();
    auto* probe = runtime.scene().CreateGameObject("probe")->AddComponent<UpdateProbe>();
    // Has to be set before the first step, because Update() reads through the pointer.
    probe->pool = sound->soundSource();
    struct Case {
        PlayMode mode;
        int seenInUpdate;
    };
    // In Update mode the manager takes the source before the probe looks, so the probe sees 1. In
    // LateUpdate mode it does so after all updates, so the probe still sees 0.
    for (const Case c : {Case{PlayMode::Update, 1}, Case{PlayMode::LateUpdate, 0}}) {
        sound->SetPlayMode(c.mode);
        EXPECT_TRUE(sound->PlaySound2D("boom1", 1.0f));
        EXPECT_TRUE(sound->PlaySound2D("boom1", 1.0f));
        // The requests are queued: accepted, but without a source until the frame runs.
        EXPECT_EQ(Pool().UsingCount(), 0);
        // Much shorter than boom1 (0.1 s), so the source is still in use when it is counted after
        // the step.
        runtime.Step(0.01);
        EXPECT_EQ(probe->seenInUpdate, c.seenInUpdate);
        EXPECT_EQ(Pool().UsingCount(), 1);
        EXPECT_TRUE(sound->soundPlayList().empty());
        // Returns the source to the pool, so the next mode starts from a count of 0 again.
        sound->StopAllSound();
    }
}

}  // namespace
