#pragma once
// The message records of the DataResponse events (data_response.h): what the data side tells the
// screens. Built by the raiser for each raise and only read by listeners. Digit texts are BigValue
// numbers in decimal ("1234").

#include <string>

#include <glm/vec3.hpp>

#include "game/flow/game_enums.h"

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
