#pragma once
// The argument records of the GameResponse events (game_response.h). A raiser builds one for each
// raise; listeners only read it and must not keep a pointer to it after they return (some records
// come from pools).

#include <functional>
#include <string>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "game/data/letter_struct.h"
#include "game/flow/firework_explode_info.h"
#include "game/flow/game_enums.h"

// The empty base of every event argument record.
struct EventArgs {};

// ---- UI ----

struct LevelUpClickArgs : EventArgs {
    std::string nameID;  // firework name
    std::string cost;    // digit text shown on the button; the data side uses the table's cost
};

struct FireworkUnlockClickArgs : EventArgs {
    std::string nameID;
};

struct BoosterClickArgs : EventArgs {
    int id = 0;                                         // the pressed booster
    int multiple = 0;                                   // 2 or 3
    float duration = 0;                                 // seconds the boost lasts
    ClickState currentClickState = ClickState::Normal;  // the button's state when pressed
};

struct OfflineEarningCollectArgs : EventArgs {
    bool isVideoCollect = false;
    std::string offLineEarnings;  // digit text: the announced offline reward
    int multiple = 0;             // the video multiple
    int offlineTotalTime = 0;     // seconds away
};

struct MailVideoCollectArgs : EventArgs {
    std::function<void(const std::string&)> onAddEarnings;
};

struct LetterCollectArgs : EventArgs {
    bool isVideoCollect = false;
    LetterAwardStruct srcData;  // the letter as drawn
};

struct RoleLevelUpClickArgs : EventArgs {};

struct CommendConfirmArgs : EventArgs {
    int starCount = 0;
};

struct CommendOperationArgs : EventArgs {
    int starCount = 0;  // stars chosen on the rating prompt
    OperationType opType = OperationType::ConfirmVote;
};

struct MailCollectionItemOpenArgs : EventArgs {
    ItemType type = ItemType::Mail;
    int index = 0;  // 0-based position in the collection
    LetterStruct mailData;
    PostCardStruct postcardData;
};

// ---- Fireworks ----

struct FireworkExplodeArgs : EventArgs {
    std::string nameID;            // firework name
    std::string explodedNodeName;  // the burst's node
    glm::vec3 worldPos{0.0f};
    FireworkExplodeInfo explodeInfo;
};

struct FireworkParticleRealExplodeArgs : EventArgs {
    glm::vec3 position{0.0f};
    bool isHit = false;    // clouds were damaged
    float hitPercent = 0;  // 0 to 1: how much of the blast circle was cloud
    FireworkExplodeInfo explodeInfo;
};

struct CloudHitArgs : EventArgs {};
struct CloudFinishDestroyedArgs : EventArgs {};
struct AllCloudFinishDestroyedArgs : EventArgs {};

struct ShooterPauseOrResumeArgs : EventArgs {
    bool isPauseState = false;  // true = pause
};

struct PlayerShooterProcessArgs : EventArgs {
    glm::vec2 touchPoint{0.0f};  // screen pixels
    float pressProgress = 0;     // 0 to 1
    StatePhase phase = StatePhase::PressBegin;
};
