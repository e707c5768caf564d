#pragma once
// The message records of the DataResponse events (data_response.h): what the data side tells the
// screens. Built by the raiser for each raise and only read by listeners. Digit texts are BigValue
// numbers in decimal ("1234").

#include <memory>
#include <string>
#include <vector>

#include <glm/vec3.hpp>

#include "game/data/cloud.h"
#include "game/data/firework_effect.h"
#include "game/data/firework_msg.h"
#include "game/data/letter_struct.h"
#include "game/flow/game_enums.h"

// One firework's level state as the screens show it.
struct InformFire {
    std::string FireName;
    bool IsSuc = false;
    float ratio = 0;  // the level's place within its block of 20 levels
    int Lv = 0;
    std::string Cost;            // digit text: cost of the next level
    std::string Earnings;        // digit text: earnings per explosion
    std::string EarningsSingle;  // digit text: earnings per second
    bool IsMax = false;
    std::vector<FireworkEffectDetail> FireList;  // the level's effects
};

struct GameStartMsg {
    std::string AllValue;                   // digit text: money
    std::vector<FireworkMsg> AllFireworks;  // one per firework of the table
    std::vector<InformFire> FireList;       // same order
    bool IsOpenSpeedUp = false;             // the speed-up buttons are open
    int PlayerLv = 1;
    bool IsPlayerMax = false;  // top role level
    float ExpRate = 0;         // experience / need
};

struct All {
    std::string AllValue;  // digit text: the new money
};

struct ExpChangeMsg {
    std::string Exp;    // digit text
    float ExpRate = 0;  // 0 to 1
};

struct LvUpMsg {
    bool IsSuc = false;
    bool IsMax = false;  // top role level reached
    int Lv = -1;         // the new level, -1 on failure
};

struct FireworksEarningMsg {
    std::string Name;
    std::string Value;  // digit text
};

struct OffLineEarningsMsg {
    std::string OffLineEarnings;  // digit text
    int Seconds = 0;              // seconds away, at most 43200
    int Mutiple = 0;              // the video multiple on offer, 2 to 5
};

struct UnLockMsg {
    bool IsSuc = false;
    std::string FireName;
    std::string Cost;                            // digit text: cost of level 2
    std::vector<FireworkEffectDetail> FireList;  // level 1 effects
};

struct MailMsg {
    int RemainTime = 0;
    bool IsClose = false;
    std::shared_ptr<MailInfo> Mail;  // may be absent
    std::string MailEarnings;        // digit text
};

// Raised without a record: listeners must not read one.
struct UnLockSpeedMsg {};

struct SpeedStateMsg {
    int ID = 0;        // the booster's id
    int Multiple = 0;  // 2 or 3
    bool IsSuc = false;
};

struct SpeedMsg {
    int ID = 0;
    int Multiple = 0;
    float RemainTime = 0;      // seconds
    bool IsSpeedOver = false;  // the boost has ended
};

struct FireworksBoomMsg {
    std::string FireName;
    std::string Gain;  // digit text
    glm::vec3 BoomPos{0.0f};
};

struct CloudMsg {
    std::vector<Cloud> Clouds;  // the next wave
};

struct LetterMsg {
    LetterAwardStruct Letter;
};

struct CollectEarningsMsg {
    std::string EarningsValue;  // digit text
    CollectEarningsType CollectType = CollectEarningsType::OffLine;
};

struct GetNewFireworkMsg {
    std::string FireworkName;
};

struct TriggerCommendMsg {};

struct ComboMsg {
    int ComboTimes = 0;  // current streak
    FireworksHitType HitType = FireworksHitType::DEFEAULT;
    glm::vec3 position{0.0f};
};

struct GetPostCardMsg {
    int Number = 0;  // postcard number from 1
    std::string Content;
};

struct FaoritesMsg {
    std::string Content;  // the hint to show
};
