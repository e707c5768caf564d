#pragma once
// Counts heap allocations made through operator new in this benchmark program, so a benchmark can
// report how many an operation makes.

#include <cstdint>

namespace enginebench {

std::uint64_t AllocationCount();

}  // namespace enginebench
