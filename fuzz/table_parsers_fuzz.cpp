// Fuzz target for the configuration table parsers: any bytes, read as any of the six tables, must be
// parsed or refused without a crash, and the lookups on whatever was read must hold. One extra mode
// checks the table JSON reader against nlohmann's parser on the same text.
//
//     cmake --preset fuzz && cmake --build --preset fuzz -j6
//     build/fuzz/fuzz/table_parsers_fuzz -max_total_time=60 [corpus directory]
//
// The first byte picks the mode (0-5: a table, 6: the JSON comparison); the rest is the input.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "framework/log/debuger.h"
#include "game/data/config_tables.h"
#include "game/data/json_text.h"

namespace {

class CountingRandom : public TableRandom {
public:
    int RangeInt(int min, int max) override {
        return min + static_cast<int>(mNext++ % (static_cast<unsigned>(max - min) + 1u));
    }
    float RangeFloat(float min, float max) override { return (mNext++ % 2) ? min : max; }
    bool ProbJudger(int percent) override { return percent >= 50; }

private:
    unsigned mNext = 0;
};

void Check(bool condition) {
    if (!condition) {
        std::abort();
    }
}

void ExerciseLookups(const ConfigTables& tables) {
    for (const FireworksInfo& info : tables.GetFireworks()) {
        for (int lv = 0; lv <= info.GetFireMaxLv() + 1 && lv < 64; ++lv) {
            const FireWorksProperty* level = info.GetFireWorksProperty(lv);
            Check((level != nullptr) == (lv >= 1 && lv <= info.GetFireMaxLv()));
            if (level != nullptr) {
                Check(!level->Revenue().empty() && !level->Cost().empty());
            }
            tables.Effects().GetLvFireEffect(lv, info.FireName);
        }
        Check(tables.GetFireworksByName(info.FireName) != nullptr);
        tables.GetUnLockLv(info.FireName);
        tables.GetFindFireworksLv(info.FireName);
    }
    const FireworkExp& exp = tables.Exp();
    CountingRandom random;
    const auto holdsNothing = [](std::string_view) { return false; };
    for (const auto& [lv, level] : exp.ExpInfos()) {
        if (level.CloudCount.max <= 64 && level.CloudCount.min <= 64) {
            exp.GetLvClouds(lv, random);
        }
        exp.GetLvUpDiscFirework(lv, holdsNothing, random);
    }
    exp.GetDefualtFireworks();
    const GlobalInfo& global = tables.GetGlobalInfo();
    global.GetComboMultiple(7);
    for (int n = -1; n < 4; ++n) {
        global.GetCardIfIndex(n);
        global.GetPostCardResIdByOrder(n);
    }
    const std::vector<int> cards = global.GetCardCountByFireworksCount(5);
    const TextInfo& text = tables.Text();
    text.GetStoryLetterMail();
    text.GetPostCardMail(cards, random);
    text.GetPostCardIf(1, global);
    text.GetLetterIf(1, 3);
}

void CompareWithReference(std::string_view input) {
    // The reference parser takes a NUL byte for the end of the text; compare on the text before it.
    input = input.substr(0, input.find('\0'));
    std::string error;
    const auto ours = JsonText::Parse(input, &error);
    const auto reference = JsonText::Json::parse(input.begin(), input.end(), nullptr, false);
    if (reference.is_discarded()) {
        Check(!ours);
        return;
    }
    if (!ours) {
        // Stricter only on purpose: deep nesting and numbers beyond a double.
        Check(error.find("nesting deeper") != std::string::npos ||
              error.find("number out of range") != std::string::npos);
        return;
    }
    Check(ours->dump() == reference.dump());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool quiet = [] {
        Debuger::SetDebugLevel(DebugLevel::MAX);
        return true;
    }();
    (void)quiet;
    if (size == 0) {
        return 0;
    }
    const std::string_view input(reinterpret_cast<const char*>(data) + 1, size - 1);
    const int mode = data[0] % (kGameDataTypeCount + 1);
    if (mode == kGameDataTypeCount) {
        CompareWithReference(input);
        return 0;
    }
    ConfigTables tables(data[0] & 0x80 ? SystemLanguage::Chinese : SystemLanguage::English);
    tables.Parse(kAllGameDataTypes[static_cast<size_t>(mode)], input);
    ExerciseLookups(tables);
    return 0;
}
