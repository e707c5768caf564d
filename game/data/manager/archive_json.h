#pragma once
// The save record's text form: a compact JSON object (no white space) with these members in this
// order, integers in plain decimal, booleans as true/false and an absent text as "":
//
//   {"GameVersionCode":"1.0.0","Fireworks":[{"FireNumber":1,"FireworkLv":1,"IsUnLock":false},...],
//    "AllGold":"10","AllPersistenceGold":"10","LeaveTime":0,"OnLineAllTime":0,"OffLineAllTime":0,
//    "OffLineEarningsTimesReal":2,"MailEarningsTimesReal":0,"MailTriggerStepReal":90,"PushMsg":true,
//    "PlayerLv":1,"PlayerExp":"0","IsRate":false,"PlayerPostCards":0,"PlayerLetters":0,
//    "PlayerPostCardsNew":0,"PlayerLettersNew":0}
//
// The bit sets are signed 64-bit integers (bit 63 is written as -9223372036854775808). The text is
// pure ASCII: any other character of a text is written as a \u escape, so the scrambled bytes stay
// 7-bit. Pure functions, safe on any thread.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "game/data/manager/archive_record.h"

namespace ArchiveJson {

// Texts longer than this are not read (a record of a late game is a few kilobytes).
inline constexpr std::size_t kMaxTextSize = 1 << 20;
// A record never holds more fireworks than this.
inline constexpr std::size_t kMaxFireworks = 1024;

std::string Write(const ArchiveRecord& record);

// Reads a record. Members may be missing (they keep the defaults of ArchiveRecord) and unknown members
// are ignored, but a member that is present must have its type: a string (or null, read as absent) for
// the texts, an integer in range for the numbers (the bit sets may also be written unsigned), a
// boolean for the flags, and "Fireworks" an array of objects whose members follow the same rule.
// Beyond that a record is readable only when
// - "AllGold", if present, is the digit text of a number that is not negative;
// - a record with a version ("GameVersionCode" not empty) has "AllGold" and at least one firework
//   (records without a version come from the first release and are upgraded on load).
// Anything else answers nothing, with the reason in `error` when given.
std::optional<ArchiveRecord> Read(std::string_view text, std::string* error = nullptr);

// Whether `text` is the digit text of a number that is not negative ("0", "120", "007").
bool IsMoneyText(std::string_view text);

}  // namespace ArchiveJson
