#pragma once
// ArchiveRecord: the saved part of the player's progress, exactly what the save file and its
// key-value copy hold (archive_json.h has the format). A loaded record whose members were missing has
// the defaults below: texts "" (absent), numbers 0, flags false.

#include <cstdint>
#include <string>
#include <vector>

#include "game/data/firework_msg.h"

struct ArchiveRecord {
    std::string GameVersionCode;         // app version that last read or created the record; "" unknown
    std::vector<FireworkMsg> Fireworks;  // entry i belongs to the i-th firework of the economic table
    std::string AllGold;                 // digit text: money now
    std::string AllPersistenceGold;      // digit text: all money ever earned
    std::int64_t LeaveTime = 0;          // local ticks when the app was last paused; 0 = never
    int OnLineAllTime = 0;               // seconds of online play
    int OffLineAllTime = 0;              // seconds spent away, summed
    int OffLineEarningsTimesReal = 0;    // video multiple of the offline reward, 2 to 5
    int MailEarningsTimesReal = 0;       // kept, at most 5
    int MailTriggerStepReal = 0;         // kept, at least 30
    bool PushMsg = false;                // push notifications wanted
    int PlayerLv = 0;                    // role level, from 1
    std::string PlayerExp;               // digit text: experience towards the next role level
    bool IsRate = false;                 // the rating prompt has been answered
    // 64-bit sets: bit n is postcard / letter n (1 to 63); the "New" sets mark those not yet seen.
    std::int64_t PlayerPostCards = 0;
    std::int64_t PlayerLetters = 0;
    std::int64_t PlayerPostCardsNew = 0;
    std::int64_t PlayerLettersNew = 0;
};
