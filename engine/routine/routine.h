#pragma once
// Routine: a C++20 coroutine that runs across frames, hosted by a component or a game object.
//
//   engine::Routine Blink(engine::GameObject* light) {
//       for (int i = 0; i < 3; ++i) {
//           light->SetActive(false);
//           co_await engine::WaitForSeconds{0.2};          // scaled game time
//           light->SetActive(true);
//           co_await engine::WaitForSecondsRealtime{0.2};  // unscaled time
//       }
//       co_await engine::NextFrame{};
//       co_await FadeOut(light);                           // a nested routine: runs to its end first
//       co_await engine::EndOfFrame{};                     // after this frame's drawing
//   }
//   engine::RoutineHandle h = engine::StartRoutine(*component, Blink(light));
//
// Contracts (the scheduler, routine_scheduler.h, does the waiting):
// - A routine does nothing until it is started; StartRoutine runs it at once up to its first wait.
// - NextFrame resumes it in the routine phase of the next frame. WaitForSeconds{s} resumes it in the
//   routine phase of the first later frame whose scaled time() has reached the start time + s (never
//   while the time scale is 0); WaitForSecondsRealtime does the same on unscaledTime(). A wait of 0 or
//   less (or NaN) still waits for the next frame. Times compare within 1 ns.
// - EndOfFrame resumes it in the end-of-frame phase of the current frame (of the next one when it is
//   awaited inside that phase).
// - WaitUntil{condition} / WaitWhile{condition} check the condition in the routine phase of every later
//   frame and resume once it holds / stops holding. With g++ 12, a lambda that captures by value
//   something with a destructor (a shared_ptr, a string) must be named before the co_await:
//       std::function<bool()> ready = [state] { return state->done; };
//       co_await engine::WaitUntil{std::move(ready)};
//   Written inside the co_await expression, g++ 12 destroys that closure twice. (The awaitables have
//   constructors rather than being aggregates for the same reason: g++ 12 copies an aggregate's
//   std::function member bit for bit when it is moved in inside a co_await.)
// - co_await child() starts the child at once and resumes the awaiting routine right after the child
//   ends (in the same phase). Stopping a routine stops the children it is waiting on.
// - An exception escaping a routine is logged ("ROUTINE: ...") and ends the whole routine, parents
//   included.
// - Awaitables work only inside a Routine; a Routine is move-only and destroys its coroutine frame
//   when it is dropped without being started.
// - Main thread only.

#include <coroutine>
#include <cstdint>
#include <functional>
#include <type_traits>
#include <utility>

namespace engine {

class RoutineScheduler;

class Routine {
public:
    struct promise_type;
    using CoroutineHandle = std::coroutine_handle<promise_type>;

    Routine() = default;
    Routine(Routine&& other) noexcept : mHandle(std::exchange(other.mHandle, {})) {}
    Routine& operator=(Routine&& other) noexcept;
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine();

    bool valid() const { return static_cast<bool>(mHandle); }

    struct ChildAwaiter {
        CoroutineHandle child;
        bool await_ready() const noexcept { return !child || child.done(); }
        std::coroutine_handle<> await_suspend(CoroutineHandle parent) noexcept;
        void await_resume() const noexcept {}
    };
    // Only a temporary can be awaited: `co_await Child();`.
    ChildAwaiter operator co_await() && noexcept { return ChildAwaiter{mHandle}; }

private:
    friend class RoutineScheduler;
    explicit Routine(CoroutineHandle handle) : mHandle(handle) {}
    // Hands the frame over to the scheduler.
    CoroutineHandle Release() { return std::exchange(mHandle, {}); }

    CoroutineHandle mHandle;
};

struct Routine::promise_type {
    RoutineScheduler* scheduler = nullptr;
    std::uint32_t task = 0;
    std::coroutine_handle<> continuation;  // the awaiting parent, if this is a nested routine
    bool failed = false;

    struct FinalAwaiter {
        bool await_ready() const noexcept { return false; }
        std::coroutine_handle<> await_suspend(CoroutineHandle self) noexcept;
        void await_resume() const noexcept {}
    };

    Routine get_return_object() { return Routine(CoroutineHandle::from_promise(*this)); }
    std::suspend_always initial_suspend() const noexcept { return {}; }
    FinalAwaiter final_suspend() const noexcept { return {}; }
    void return_void() const noexcept {}
    void unhandled_exception() noexcept;
};

struct NextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::CoroutineHandle routine) const;
    void await_resume() const noexcept {}
};

struct EndOfFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::CoroutineHandle routine) const;
    void await_resume() const noexcept {}
};

struct WaitForSeconds {
    double seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::CoroutineHandle routine) const;
    void await_resume() const noexcept {}
};

struct WaitForSecondsRealtime {
    double seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::CoroutineHandle routine) const;
    void await_resume() const noexcept {}
};

struct WaitUntil {
    // Constrained so that copying a WaitUntil takes the copy constructor.
    template <class Condition>
    requires std::is_invocable_r_v<bool, Condition&>
    // NOLINTNEXTLINE(bugprone-forwarding-reference-overload): clang-tidy 14 sees only enable_if
    explicit WaitUntil(Condition&& condition_) : condition(std::forward<Condition>(condition_)) {}
    std::function<bool()> condition;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::CoroutineHandle routine);
    void await_resume() const noexcept {}
};

struct WaitWhile {
    // Constrained so that copying a WaitWhile takes the copy constructor.
    template <class Condition>
    requires std::is_invocable_r_v<bool, Condition&>
    // NOLINTNEXTLINE(bugprone-forwarding-reference-overload): clang-tidy 14 sees only enable_if
    explicit WaitWhile(Condition&& condition_) : condition(std::forward<Condition>(condition_)) {}
    std::function<bool()> condition;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::CoroutineHandle routine);
    void await_resume() const noexcept {}
};

}  // namespace engine
