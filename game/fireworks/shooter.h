#pragma once
// Shooter: the automatic shooter of one firework kind. Once started it counts boosted game time and
// fires a copy of its template every time the whole seconds of that time reach a new multiple of its
// interval; the copy is aimed at a cloud when auto-aim asks for it, otherwise launched at random.
//
// Cadence: m_TotalTime += frame step x max(0.1, boostMultiple), only while started and not paused and
// while the interval is at least 1 s. A launch happens in the frame where the truncated time t passes
// the last launch's second and t is a multiple of the truncated interval: at most one per frame, and a
// frame that jumps across a multiple into a later second skips that launch.
//
// Accumulators are double, so the cadence keeps its precision however long the game runs.

#include "game/fireworks/shooter_base.h"

class Shooter : public ShooterBase {
public:
    using ShooterBase::ShooterBase;

    void Update() override;

    double totalTime() const { return m_TotalTime; }

private:
    void _DoShoot();

    double m_TotalTime = 0.0;
    double m_LastShootTime = 0.0;
};
