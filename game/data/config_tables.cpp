/*
 * Routes a table's raw bytes to its parser and stores the outcome in the matching member. Four
 * tables come back as a fresh value that is moved in, while the two text tables write straight
 * into the shared mTextInfo.
 */
#include "game/data/config_tables.h"

bool ConfigTables::Parse(GameDataType type, std::string_view bytes) {
    switch (type) {
        case GameDataType::economic: {
            auto parsed = ParseEconomicTable(bytes);
            // Stored before completeness is reported, so an incomplete parse also replaces the
            // member.
            mFireworks = std::move(parsed.value);
            return parsed.complete;
        }
        case GameDataType::fireworkEffect: {
            auto parsed = ParseFireworkEffectTable(bytes);
            mFireworkEffect = std::move(parsed.value);
            return parsed.complete;
        }
        case GameDataType::t_language:
            return ParseLanguageTable(bytes, mTextInfo);
        case GameDataType::role_levels: {
            auto parsed = ParseRoleLevelTable(bytes);
            mFireworkExp = std::move(parsed.value);
            return parsed.complete;
        }
        case GameDataType::letter_control:
            return ParseLetterControlTable(bytes, mTextInfo);
        case GameDataType::global: {
            auto parsed = ParseGlobalTable(bytes);
            mGlobalInfo = std::move(parsed.value);
            return parsed.complete;
        }
    }
    return false;
}
