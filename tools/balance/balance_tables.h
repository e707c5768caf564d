#pragma once
// Builds the generated configuration tables from balance_params.h, as the JSON texts written to
// assets/Config/, and the numbers behind them (for the pacing report).

#include <string>
#include <vector>

namespace Balance {

struct KindNumbers {
    std::vector<std::string> revenue;  // entry n - 1: revenue per second of level n, digits
    std::vector<std::string> cost;     // entry n - 1: cost of level n, digits
};

// Every kind's revenue and cost at every level, in kKinds order.
std::vector<KindNumbers> ComputeKindNumbers();
// Experience to leave each role level; entry L - 1 is level L.
std::vector<std::string> ComputeExpNeeds();
// The role level from which found kind `kind` (an index into kKinds) can be found and unlocked; 1 for
// the starting kinds.
int DiscoverLevel(int kind);

std::string EconomicTableJson(const std::vector<KindNumbers>& kinds);
std::string RoleLevelTableJson(const std::vector<std::string>& expNeeds);
std::string FireworkEffectTableJson();

}  // namespace Balance
