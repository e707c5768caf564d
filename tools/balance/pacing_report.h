#pragma once
// An estimate of the game's pacing from the generated tables: a simulated player who buys the best
// revenue per cost as soon as it is affordable, fires the hand launcher half the time and collects a
// letter after every wave of clouds. It prints when each role level, each found kind, each unlock and
// each maximum level is reached. The model is rough (no ads, no offline time, no paused windows); it is
// for comparing balances, not a promise.

#include <ostream>

namespace Balance {

void PrintPacingReport(std::ostream& out);

}  // namespace Balance
