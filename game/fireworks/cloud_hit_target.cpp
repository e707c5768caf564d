/*
 * Keeps a list of cloud pointers in a function-local static, built on first use, so its existence
 * does not depend on initialisation order between files.
 */
#include "game/fireworks/cloud_hit_target.h"

#include <algorithm>

std::vector<ICloudHitTarget*>& CloudHitTargets::List() {
    static std::vector<ICloudHitTarget*> targets;
    return targets;
}

void CloudHitTargets::Add(ICloudHitTarget* target) {
    auto& targets = List();
    if (target != nullptr && std::find(targets.begin(), targets.end(), target) == targets.end()) {
        targets.push_back(target);
    }
}

void CloudHitTargets::Remove(ICloudHitTarget* target) {
    auto& targets = List();
    // Keeps the order of the rest; an absent target changes nothing.
    targets.erase(std::remove(targets.begin(), targets.end(), target), targets.end());
}
