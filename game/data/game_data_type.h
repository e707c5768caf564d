#pragma once
// The six configuration tables, in loading order. Each table is the text resource "Config/" + its name.

#include <array>
#include <optional>
#include <string_view>

enum class GameDataType {
    economic = 0,
    fireworkEffect = 1,
    t_language = 2,
    role_levels = 3,
    letter_control = 4,
    global = 5
};

inline constexpr int kGameDataTypeCount = 6;

// Every table in loading order (economic first, global last).
inline constexpr std::array<GameDataType, kGameDataTypeCount> kAllGameDataTypes = {
    GameDataType::economic,    GameDataType::fireworkEffect, GameDataType::t_language,
    GameDataType::role_levels, GameDataType::letter_control, GameDataType::global};

// The table's name, which is also the name of its JSON member and of its resource ("economic", ...).
std::string_view GameDataTypeName(GameDataType type);

// The table named `name` (exact, case-sensitive match), or nothing.
std::optional<GameDataType> GameDataTypeFromName(std::string_view name);
