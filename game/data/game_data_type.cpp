/*
 * Maps each table to its text name and back, with the switch as the one place where the names are
 * spelled out.
 */
#include "game/data/game_data_type.h"

std::string_view GameDataTypeName(GameDataType type) {
    switch (type) {
        case GameDataType::economic:
            return "economic";
        case GameDataType::fireworkEffect:
            return "fireworkEffect";
        case GameDataType::t_language:
            return "t_language";
        case GameDataType::role_levels:
            return "role_levels";
        case GameDataType::letter_control:
            return "letter_control";
        case GameDataType::global:
            return "global";
    }
    // Reached only by a value that is not an enumerator, such as one cast from an int.
    return {};
}

std::optional<GameDataType> GameDataTypeFromName(std::string_view name) {
    for (GameDataType type : kAllGameDataTypes) {
        if (GameDataTypeName(type) == name) {
            return type;
        }
    }
    return std::nullopt;
}
