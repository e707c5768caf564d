/*
 * Edits the burst list of an emission module, a fixed array of which only the first mBurstCount
 * slots count as bursts. Bad counts and indices are logged, then clamped, ignored or answered with
 * a default burst, so the array is not accessed out of bounds.
 */
#include "engine/particles/particle_modules.h"

#include <algorithm>
#include <string>

#include "engine/core/log.h"

namespace engine {

void EmissionModule::SetBurstCount(int count) {
    if (count < 0 || count > kMaxBursts) {
        LogLine(LogSeverity::Warning, "PARTICLES: burst count " + std::to_string(count) + " is outside 0.." +
                                          std::to_string(kMaxBursts) + "; clamped");
        count = std::clamp(count, 0, kMaxBursts);
    }
    for (int i = mBurstCount; i < count; ++i) {
        // mBurstCount still holds the old count here, so every new slot copies the same burst:
        // growing from 2 to 4 fills slots 2 and 3 from slot 1. Updating the count earlier would
        // break this.
        mBursts[static_cast<std::size_t>(i)] =
            mBurstCount > 0 ? mBursts[static_cast<std::size_t>(mBurstCount - 1)] : Burst{};
    }
    mBurstCount = count;
}

void EmissionModule::SetBursts(std::initializer_list<Burst> bursts) {
    mBurstCount = 0;
    for (const Burst& burst : bursts) {
        // Checked before the write, so a full array is never overrun.
        if (mBurstCount == kMaxBursts) {
            LogLine(LogSeverity::Warning, "PARTICLES: a system holds at most " + std::to_string(kMaxBursts) +
                                              " bursts; the rest are dropped");
            break;
        }
        mBursts[static_cast<std::size_t>(mBurstCount++)] = burst;
    }
}

// Returns a copy; changes to it take effect only through SetBurst.
Burst EmissionModule::GetBurst(int index) const {
    if (index < 0 || index >= mBurstCount) {
        LogLine(LogSeverity::Warning, "PARTICLES: no burst " + std::to_string(index) + " (the system has " +
                                          std::to_string(mBurstCount) + ")");
        return Burst{};
    }
    return mBursts[static_cast<std::size_t>(index)];
}

void EmissionModule::SetBurst(int index, const Burst& burst) {
    if (index < 0 || index >= mBurstCount) {
        LogLine(LogSeverity::Warning, "PARTICLES: no burst " + std::to_string(index) +
                                          " to set (the system has " + std::to_string(mBurstCount) + ")");
        return;
    }
    mBursts[static_cast<std::size_t>(index)] = burst;
}

}  // namespace engine
