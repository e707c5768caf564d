/*
 * Hands out row numbers from one shared atomic counter, so threads that get cheap rows simply take
 * more of them.
 */
#include "tools/art/parallel.h"

#include <algorithm>
#include <atomic>
#include <thread>
#include <vector>

namespace art {

void ParallelRows(int count, const std::function<void(int)>& rowFn) {
    const unsigned cores = std::max(1u, std::thread::hardware_concurrency());
    const int threads = std::min(static_cast<int>(std::min(cores, 16u)), count);
    // A count of 0 or less also lands here and runs nothing.
    if (threads <= 1) {
        for (int y = 0; y < count; ++y) {
            rowFn(y);
        }
        return;
    }
    std::atomic<int> next{0};
    auto worker = [&] {
        for (int y = next.fetch_add(1); y < count; y = next.fetch_add(1)) {
            rowFn(y);
        }
    };
    std::vector<std::thread> pool;
    pool.reserve(static_cast<size_t>(threads - 1));
    for (int t = 1; t < threads; ++t) {
        pool.emplace_back(worker);
    }
    // The calling thread works too, hence only threads - 1 were started.
    worker();
    for (auto& thread : pool) {
        thread.join();
    }
}

}  // namespace art
