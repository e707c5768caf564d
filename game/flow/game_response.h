#pragma once
// GameResponse: the static event hub for what the player and the fireworks do. UI holds the clicks of
// the game screen and the mail panels, Firework the explosions, cloud damage and shooter state.
//
//   GameResponse::UI::onBoosterClick.Add(this, &GameMgr::OnBoosterClick);     // until Remove
//   engine::Subscription s = GameResponse::Firework::onFireworkExplode.Subscribe(
//       [](engine::Object* sender, const FireworkExplodeArgs* args) { ... });   // until s dies
//   GameResponse::UI::onBoosterClick.Raise(this, &args);
//
// Contracts (engine::Event):
// - Handlers receive the sender (the raising component or null; listeners do not read it) and the
//   argument record, which may be null (the cloud events, onRoleLevelUpClick and onAddScoreClick are
//   raised without one). They run synchronously, in subscription order.
// - A raise with no subscriber does nothing and allocates nothing. A handler added during a raise is
//   not called by it; one removed during a raise still is.
// - The hub holds nothing but its subscriber lists. Main thread only.

#include "engine/core/event.h"
#include "game/flow/game_response_args.h"

class GameResponse {
public:
    class UI {
    public:
        static inline engine::ArgsEvent<LevelUpClickArgs> onLevelUpClick;
        static inline engine::ArgsEvent<FireworkUnlockClickArgs> onFireworkUnlockClick;
        static inline engine::ArgsEvent<BoosterClickArgs> onBoosterClick;
        static inline engine::ArgsEvent<OfflineEarningCollectArgs> onOfflineEarningsCollect;
        static inline engine::ArgsEvent<MailVideoCollectArgs> onMailVideoCollect;
        static inline engine::ArgsEvent<RoleLevelUpClickArgs> onRoleLevelUpClick;
        static inline engine::ArgsEvent<LetterCollectArgs> onLetterCollect;
        static inline engine::ArgsEvent<CommendConfirmArgs> onCommendConfirm;
        static inline engine::ArgsEvent<CommendOperationArgs> onCommendOperation;
        static inline engine::ArgsEvent<MailCollectionItemOpenArgs> onMailCollectionItemOpen;
        // Raised by a test window only, without a record.
        static inline engine::ArgsEvent<EventArgs> onAddScoreClick;
    };

    class Firework {
    public:
        // Once per launch, at its first burst.
        static inline engine::ArgsEvent<FireworkExplodeArgs> onFireworkExplode;
        // When a blast damages the clouds.
        static inline engine::ArgsEvent<FireworkParticleRealExplodeArgs> onFireworkParticleRealExplode;
        static inline engine::ArgsEvent<CloudHitArgs> onCloudHit;
        static inline engine::ArgsEvent<CloudFinishDestroyedArgs> onCloudFinishDestroyed;
        // When the last cloud of a wave is gone.
        static inline engine::ArgsEvent<AllCloudFinishDestroyedArgs> onAllCloudFinishDestroyed;
        static inline engine::ArgsEvent<ShooterPauseOrResumeArgs> onShooterPauseOrResume;
        static inline engine::ArgsEvent<PlayerShooterProcessArgs> onPlayerShooterProcess;
    };
};
