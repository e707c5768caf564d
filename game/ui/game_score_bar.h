#pragma once
// GameScoreBar: the player's money on the main panel, once short with a unit suffix and once as exact
// digits with thousands separators that roll up towards the new amount.
//
//   bar->SetScore("1234567");   // "1.23M" (short form) and 1,234,567 rolling up
//
// Contracts:
// - SetScore(digits): the short form at once. Fewer than 4 digits hide the exact line. Otherwise the
//   exact line rolls towards the first 12 digits read as a number; rolling only goes up (a lower amount
//   shows at once). Each frame the shown value moves by (target - shown) * smooth * frame time (the
//   factor at most 1, so it never shows more than the target); within 9 of the target it snaps.
// - ConvertScore(digits): "," before every group of three from the right, then "..." when the last
//   money given has more than 12 digits.
// Main thread only.

#include <cstdint>
#include <string>
#include <string_view>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/ui/text.h"

class GameScoreBar : public engine::Component {
public:
    static constexpr bool kCopyable = true;
    static constexpr int NUM_COUNT_Min = 4;
    static constexpr int Num_Count_Max = 12;

    GameScoreBar() = default;
    GameScoreBar(const GameScoreBar& other)
        : Component(other),
          lb_Score(other.lb_Score),
          lb_ScoreDetail(other.lb_ScoreDetail),
          smooth(other.smooth) {}

    engine::Handle<engine::Text> lb_Score;
    engine::Handle<engine::Text> lb_ScoreDetail;
    double smooth = 10.0;

    void SetScore(const std::string& score);
    std::string ConvertScore(std::string_view digits);

    bool IsRolling() const { return m_StartScroll; }
    std::int64_t CurrentValue() const { return m_CurrentValue; }
    std::int64_t TargetValue() const { return m_TargetValue; }

protected:
    void Update() override;
    void VisitReferences(engine::ReferenceVisitor& visit) override;

private:
    void ShowDetail();

    std::string m_SB;
    bool m_StartScroll = false;
    std::int64_t m_CurrentValue = 0;
    std::int64_t m_TargetValue = 0;
    std::string m_SrcScore;
};
