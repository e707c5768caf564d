#include "framework/singleton/singleton_run.h"

#include <atomic>

#include "engine/core/runtime.h"

namespace singleton_detail {

namespace {

// Lives as long as its runtime; the number is drawn when the runtime is first asked for it.
// Runtime addresses are reused by later runtimes (tests make one per case), numbers are not.
class RunIdentity final : public engine::RuntimeService {
public:
    explicit RunIdentity(engine::Runtime&) : id(sNext.fetch_add(1, std::memory_order_relaxed)) {}
    const std::uint64_t id;

private:
    static inline std::atomic<std::uint64_t> sNext{1};
};

}  // namespace

engine::Scene* CurrentScene() {
    engine::Runtime* runtime = engine::Runtime::Current();
    return runtime != nullptr ? &runtime->scene() : nullptr;
}

std::uint64_t CurrentRunId() {
    engine::Runtime* runtime = engine::Runtime::Current();
    return runtime != nullptr ? runtime->Service<RunIdentity>().id : 0;
}

}  // namespace singleton_detail
