#pragma once
// All six configuration tables of the game and the lookups the data manager offers over them.
//
// Loading: the data manager hands each table's raw bytes to Parse on its own background thread; the
// six calls may run at the same time (each writes only its own structures; the text and letter control
// tables share the game text, whose text insertion is locked). Parse answers whether the table counts
// as loaded (its completion token). Nothing may read the lookups before all six have answered, and
// after that the structures are only read, on the main thread.

#include <string>
#include <string_view>
#include <vector>

#include "game/data/firework_effect.h"
#include "game/data/firework_exp.h"
#include "game/data/fireworks_info.h"
#include "game/data/game_data_type.h"
#include "game/data/global_info.h"
#include "game/data/system_language.h"
#include "game/data/text_info.h"

class ConfigTables {
public:
    // The game text's language follows `deviceLanguage` (Chinese or English).
    explicit ConfigTables(SystemLanguage deviceLanguage) : mTextInfo(deviceLanguage) {}

    // Parses one table's bytes into its structures. True when the table counts as loaded.
    bool Parse(GameDataType type, std::string_view bytes);

    // The firework named `name`, or null.
    const FireworksInfo* GetFireworksByName(std::string_view name) const {
        return mFireworks.GetFireworksByName(name);
    }
    // All fireworks in economic-table column order.
    const std::vector<FireworksInfo>& GetFireworks() const { return mFireworks.GetFireworks(); }
    // The idx-th firework (from 0), or null.
    const FireworksInfo* GetFireworksByIndex(int idx) const { return mFireworks.GetFireworksByIndex(idx); }
    // True when the firework exists and `lv` is at or beyond its number of levels.
    bool IsFireMax(std::string_view name, int lv) const { return mFireworks.IsFireMax(name, lv); }
    // Role level 1's starting fireworks.
    std::vector<std::string> GetDefaultFireworks() const { return mFireworkExp.GetDefualtFireworks(); }
    // Experience needed to rise from role level `lv`.
    const std::string& GetLvUpExp(int lv) const { return mFireworkExp.GetLvUpExpByLv(lv); }
    // Role level from which the firework may be unlocked (at least 1).
    int GetUnLockLv(std::string_view name) const { return mFireworkExp.GetUnLockLv(name); }
    // Role level from which the firework can be found.
    int GetFindFireworksLv(std::string_view name) const { return mFireworkExp.GetFindFireworksLv(name); }

    const FireworksTable& Fireworks() const { return mFireworks; }
    const FireworkEffect& Effects() const { return mFireworkEffect; }
    const FireworkExp& Exp() const { return mFireworkExp; }
    const GlobalInfo& GetGlobalInfo() const { return mGlobalInfo; }
    const TextInfo& Text() const { return mTextInfo; }
    TextInfo& Text() { return mTextInfo; }

private:
    FireworksTable mFireworks;
    FireworkEffect mFireworkEffect;
    FireworkExp mFireworkExp;
    GlobalInfo mGlobalInfo;
    TextInfo mTextInfo;
};
