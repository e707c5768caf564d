#pragma once
// Runs independent rows of a picture on several threads.
//
// Every row must depend only on its index (no shared random generator), so the picture is the same
// whatever the number of threads.

#include <functional>

namespace art {

// Calls rowFn(y) once for every y in [0, count), spread over the machine's cores; returns when all are
// done.
void ParallelRows(int count, const std::function<void(int)>& rowFn);

}  // namespace art
