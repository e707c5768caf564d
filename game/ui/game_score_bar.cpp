/*
 * Shows one amount twice: an abbreviated text written at once, and a full digit line that rolls
 * upwards over several frames. SetScore sets the target and arms the roll, Update moves the shown
 * value towards it and disarms on arrival, and ShowDetail prints the current value through
 * ConvertScore. The shown value is kept between calls, so a new target continues from where the
 * last roll stood.
 */
#include "game/ui/game_score_bar.h"

#include <algorithm>
#include <charconv>

#include "engine/core/game_object.h"
#include "engine/core/reference_visitor.h"
#include "engine/time/game_time.h"
#include "game/data/big_value_string_util.h"

void GameScoreBar::SetScore(const std::string& score) {
    if (engine::Text* shortForm = lb_Score.Get()) {
        shortForm->SetText(BigValueStringUtil::ToBigValueString(score));
    }
    m_SrcScore = score;
    engine::Text* detail = lb_ScoreDetail.Get();
    if (score.size() < static_cast<std::size_t>(NUM_COUNT_Min)) {
        if (detail != nullptr) {
            detail->gameObject()->SetActive(false);
        }
        m_StartScroll = false;
        return;
    }
    if (detail != nullptr) {
        detail->gameObject()->SetActive(true);
    }
    m_StartScroll = true;
    // Twelve digits always fit in 64 bits: "1234567890123" gives the target 123456789012, and
    // ConvertScore marks the cut with "...".
    const std::string_view head = std::string_view(score).substr(0, Num_Count_Max);
    std::int64_t target = 0;
    if (std::from_chars(head.data(), head.data() + head.size(), target).ec != std::errc{}) {
        target = 0;
    }
    m_TargetValue = target;
    if (m_TargetValue < m_CurrentValue) {
        m_CurrentValue = m_TargetValue;
        ShowDetail();
    }
}

void GameScoreBar::Update() {
    if (!m_StartScroll) {
        return;
    }
    const std::int64_t d = m_TargetValue - m_CurrentValue;
    // The step below is cut to a whole number: with factor 0.16 a gap of 5 gives 0.8, so 0, and
    // the roll would stall.
    if (d < 10) {
        m_CurrentValue = m_TargetValue;
        m_StartScroll = false;
    } else {
        const double factor = std::min(1.0, smooth * engine::Time::deltaTime());
        m_CurrentValue += static_cast<std::int64_t>(static_cast<double>(d) * factor);
    }
    ShowDetail();
}

void GameScoreBar::ShowDetail() {
    if (engine::Text* detail = lb_ScoreDetail.Get()) {
        detail->SetText(ConvertScore(std::to_string(m_CurrentValue)));
    }
}

std::string GameScoreBar::ConvertScore(std::string_view digits) {
    m_SB.assign(digits);
    // "1234567" gets commas at 4 and then 1; stopping at 0 avoids a leading comma.
    for (std::ptrdiff_t at = static_cast<std::ptrdiff_t>(digits.size()) - 3; at > 0; at -= 3) {
        m_SB.insert(static_cast<std::size_t>(at), 1, ',');
    }
    if (m_SrcScore.size() > static_cast<std::size_t>(Num_Count_Max)) {
        m_SB += "...";
    }
    return m_SB;
}

void GameScoreBar::VisitReferences(engine::ReferenceVisitor& visit) {
    visit(lb_Score);
    visit(lb_ScoreDetail);
}
