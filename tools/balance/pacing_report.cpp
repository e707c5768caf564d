/*
 * Simulates one greedy player on the balance tables to estimate when milestones are reached. Each
 * step of Run takes a due role level, else finds a due kind, else waits for and buys the upgrade
 * with the best revenue per cost. Time moves only in Pass, called by WaitFor, which turns income
 * into money and experience through Gain. Note stamps each milestone with the current time, and
 * Print writes them once Run has ended.
 */
#include "tools/balance/pacing_report.h"

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "tools/balance/balance_params.h"
#include "tools/balance/balance_tables.h"

namespace Balance {

namespace {

// The simulated player.
constexpr double kHandShare = 0.4;               // hand revenue earned per second of hand revenue listed
constexpr double kWaveSeconds = 90;              // one wave of clouds, then a letter
constexpr double kLetterSeconds = 37.5;          // a letter pays this many seconds of earnings on average
constexpr double kRoleRewardSeconds = 45;        // a role level up pays this many seconds of earnings
constexpr double kFindDelay = 2 * kWaveSeconds;  // a findable kind arrives about two letters later
constexpr double kUnlockPreference = 3;          // unlocking is preferred to levelling at equal value

// At level n a kind earns revenue[n - 1] and its next level costs cost[n]. So cost.size() is the
// maximum level, and revenue needs at least as many entries.
struct Kind {
    std::vector<double> revenue;
    std::vector<double> cost;
    int level = 0;  // 0: not unlocked
    bool found = false;
    // Stays -1 until the role level allows the kind, then holds the time in seconds at which it
    // turns up.
    double foundAt = -1;
};

struct Event {
    double time;
    std::string text;
};

class Player {
public:
    // The tables hold decimal texts; std::stod throws on one that is not a number or exceeds the
    // range of double, which ends the report.
    Player() {
        const std::vector<KindNumbers> numbers = ComputeKindNumbers();
        for (size_t k = 0; k < numbers.size(); ++k) {
            Kind kind;
            for (const std::string& value : numbers[k].revenue) {
                kind.revenue.push_back(std::stod(value));
            }
            for (const std::string& value : numbers[k].cost) {
                kind.cost.push_back(std::stod(value));
            }
            kind.found = static_cast<int>(k) < kStartingKinds;
            mKinds.push_back(std::move(kind));
        }
        for (const std::string& value : ComputeExpNeeds()) {
            mNeeds.push_back(std::stod(value));
        }
    }

    void Run() {
        // The step cap ends the run even if some kind can never reach its maximum; the events
        // noted so far are still printed.
        for (int step = 0; step < 2000000 && !AllMax(); ++step) {
            if (mRole < kRoleLevels && mExp >= mNeeds[static_cast<size_t>(mRole - 1)]) {
                ++mRole;
                // The reset comes before Gain because the reward also counts as experience,
                // towards the new level. In the other order the reset would wipe it.
                mExp = 0;
                Gain(kRoleRewardSeconds * AutoIncome());
                Note("role level " + std::to_string(mRole));
                continue;
            }
            if (FindNext()) {
                continue;
            }
            int best = -1;
            double bestValue = 0;
            double bestCost = 0;
            for (int k = 0; k < static_cast<int>(mKinds.size()); ++k) {
                const Kind& kind = mKinds[static_cast<size_t>(k)];
                // Role levels never fall and later kinds are found only once theirs is reached, so
                // the role test here holds back starting kinds alone.
                if (!kind.found || (kind.level == 0 && DiscoverLevel(k) > mRole) ||
                    kind.level >= static_cast<int>(kind.cost.size())) {
                    continue;
                }
                const double share = k == 0 ? kHandShare : 1.0;
                const double cost = kind.cost[static_cast<size_t>(kind.level)];
                // An unlock counts its whole first revenue, tripled; a level up counts only the
                // increase. With revenues 2 and 3 and costs 30 and 10, the unlock scores 2 * 3 /
                // 30 = 0.2 and the next level (3 - 2) / 10 = 0.1.
                const double gain = kind.level == 0 ? kind.revenue[0] * share * kUnlockPreference
                                                    : (kind.revenue[static_cast<size_t>(kind.level)] -
                                                       kind.revenue[static_cast<size_t>(kind.level - 1)]) *
                                                          share;
                if (best < 0 || gain / cost > bestValue) {
                    best = k;
                    bestValue = gain / cost;
                    bestCost = cost;
                }
            }
            if (best < 0) {
                break;
            }
            // The starting money must cover this cost, because WaitFor divides by the income when
            // money is short.
            if (Income() <= 0) {  // nothing earns yet: buy the hand firework first
                best = 0;
                bestCost = mKinds[0].cost[0];
            }
            // False means a role level or a find came first, so the choice is made again with what
            // is available then.
            if (!WaitFor(bestCost)) {
                continue;
            }
            mMoney -= bestCost;
            Kind& kind = mKinds[static_cast<size_t>(best)];
            ++kind.level;
            if (kind.level == 1) {
                Note("unlock " + std::string(kKinds[static_cast<size_t>(best)].name));
            }
            if (kind.level == static_cast<int>(kind.cost.size())) {
                Note("max level " + std::string(kKinds[static_cast<size_t>(best)].name));
            }
        }
    }

    void Print(std::ostream& out) const {
        for (const Event& event : mEvents) {
            char time[32];
            std::snprintf(time, sizeof(time), "%9.2f h  ", event.time / 3600.0);
            out << time << event.text << "\n";
        }
    }

private:
    // Leaves out kind 0, the hand firework, so role rewards do not depend on it.
    double AutoIncome() const {
        double income = 0;
        for (size_t k = 1; k < mKinds.size(); ++k) {
            if (mKinds[k].level > 0) {
                income += mKinds[k].revenue[static_cast<size_t>(mKinds[k].level - 1)];
            }
        }
        return income;
    }

    // Spreads the average letter over its wave. An automatic income of 100 and a listed hand
    // revenue of 50 give (100 + 20) * (1 + 37.5 / 90) = 170 per second.
    double Income() const {
        const double hand = mKinds[0].level > 0
                                ? mKinds[0].revenue[static_cast<size_t>(mKinds[0].level - 1)] * kHandShare
                                : 0;
        return (AutoIncome() + hand) * (1 + kLetterSeconds / kWaveSeconds);
    }

    // Experience stops at the current need, so a surplus is not carried into the next level; at
    // the last role level it no longer grows.
    void Gain(double amount) {
        mMoney += amount;
        if (mRole < kRoleLevels) {
            mExp = std::min(mNeeds[static_cast<size_t>(mRole - 1)], mExp + amount);
        }
    }

    // Advances time by `seconds` of earning.
    void Pass(double seconds) {
        Gain(Income() * seconds);
        mTime += seconds;
    }

    // Finds the next kind when it is due; true when something happened.
    bool FindNext() {
        // Kinds are found strictly in table order. The scan ends at the first one not yet found,
        // so the delay of a later kind starts only after this one has turned up.
        for (int k = kStartingKinds; k < static_cast<int>(mKinds.size()); ++k) {
            Kind& kind = mKinds[static_cast<size_t>(k)];
            if (kind.found) {
                continue;
            }
            if (DiscoverLevel(k) > mRole) {
                return false;
            }
            if (kind.foundAt < 0) {
                kind.foundAt = mTime + kFindDelay;
            }
            if (mTime >= kind.foundAt) {
                kind.found = true;
                Note("found " + std::string(kKinds[static_cast<size_t>(k)].name));
                return true;
            }
            return false;
        }
        return false;
    }

    // Earns until `cost` is affordable, stopping early at a role level up or a find; true when affordable.
    bool WaitFor(double cost) {
        if (mMoney >= cost) {
            return true;
        }
        // Income changes only with a purchase, so it is constant during the wait. With 10 money, a
        // cost of 100 and an income of 3 the wait is 30 s; if 45 experience is missing, the level
        // up interrupts it after 15 s.
        const double income = Income();
        double wait = (cost - mMoney) / income;
        double interrupt = wait;
        if (mRole < kRoleLevels) {
            interrupt = std::min(interrupt, (mNeeds[static_cast<size_t>(mRole - 1)] - mExp) / income);
        }
        for (int k = kStartingKinds; k < static_cast<int>(mKinds.size()); ++k) {
            const Kind& kind = mKinds[static_cast<size_t>(k)];
            if (!kind.found) {
                // Passes over a kind whose foundAt is still -1; the role level up that opens it is
                // already an interrupt.
                if (kind.foundAt > mTime) {
                    interrupt = std::min(interrupt, kind.foundAt - mTime);
                }
                break;
            }
        }
        if (interrupt < wait) {
            // Rounding can leave experience or time a hair short of its mark. The floor of 1 ms
            // carries the next pass over it instead of repeating waits of almost nothing.
            Pass(std::max(interrupt, 0.001));
            return false;
        }
        Pass(wait);
        return true;
    }

    bool AllMax() const {
        return std::all_of(mKinds.begin(), mKinds.end(),
                           [](const Kind& kind) { return kind.level == static_cast<int>(kind.cost.size()); });
    }

    void Note(std::string text) { mEvents.push_back({mTime, std::move(text)}); }

    std::vector<Kind> mKinds;
    // Entry r - 1 is the experience needed to leave role level r.
    std::vector<double> mNeeds;
    std::vector<Event> mEvents;
    double mMoney = 10;
    double mExp = 0;
    double mTime = 0;
    int mRole = 1;
};

}  // namespace

void PrintPacingReport(std::ostream& out) {
    Player player;
    player.Run();
    player.Print(out);
}

}  // namespace Balance
