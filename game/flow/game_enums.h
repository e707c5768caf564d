#pragma once
// The enumerations carried by the game's event records. The table types (GameDataType,
// game/data/game_data_type.h) and the letter types (LetterType, game/data/letter_struct.h) live with
// the data they name; they are included here so that every enumeration of the records is at hand.

#include "game/data/game_data_type.h"
#include "game/data/letter_struct.h"

enum class GameState { Normal = 0, OffReturn = 1 };  // OffReturn: the offline reward window is open

enum class FireworksHitType { MISS = 0, GOOD = 1, GREAT = 2, PERFECT = 3, DEFEAULT = 999 };

enum class CollectEarningsType { OffLine = 0, Letter = 1, PostCard = 2, PollLetter = 3, LvUp = 4 };

// The state of a booster button when it was pressed.
enum class ClickState { Normal = 0, NoVideo = 1, NoInterstitialAD = 2, Boosting = 3 };

// What the player did on the rating prompt.
enum class OperationType {
    ConfirmVote = 1,      // 确认投票: rating confirmed
    CloseDirectly = 2,    // 直接关闭: closed directly
    SendFeedback = 3,     // 发送反馈: feedback sent
    CloseAfterStars = 4,  // 选择星星后关闭: closed after choosing stars
};

// The kind of an item of the mail collection.
enum class ItemType { Mail = 0, Postcard = 1 };

// The phase of a press on the player's own launcher.
enum class StatePhase { PressBegin = 0, PressStay = 1, PressEndAndShoot = 2, PressEndAndNotShoot = 3 };
