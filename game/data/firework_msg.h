#pragma once
// FireworkMsg: one firework of the save record. The first three fields are saved; the rest are
// filled in from the tables after loading and are not saved.

#include <string>

struct FireworkMsg {
    int FireNumber = 0;     // 1-based position written when the entry was made
    int FireworkLv = 1;     // level, from 1
    bool IsUnLock = false;  // unlocked and firing

    std::string FireworkName;    // name of the firework at this position of the economic table
    bool IsMax = false;          // FireworkLv >= the firework's number of levels
    std::string FireEarnings;    // digit text: earnings per explosion at the current level
    int FireTimeStep = 0;        // launch interval, seconds
    std::string FireLvUpCost;    // digit text: cost of the next level; "" at the top level
    std::string FireUnLockCost;  // digit text: cost listed for the current level
    bool IsGet = false;          // the player owns the firework
    int UnLockLv = 0;            // role level from which it may be unlocked
    int FindLv = 0;              // role level from which it can be found
};
