#pragma once
// Timed routines: C++20 coroutines owned by a component, resumed by the engine's frame.
//
//   Routine blink() { while (true) { co_await wait::seconds(0.5f); flip(); } }
//   startRoutine(blink());
#include <coroutine>
#include <cstdint>
#include <functional>
#include <utility>

namespace engine {

/// What a suspended routine waits for.
struct WaitState {
    enum class Kind : uint8_t { None, GameTime, RealTime, Frame, FixedStep, Until };
    Kind kind = Kind::None;
    double until = 0;                 ///< Game or real time at which it resumes.
    std::function<bool()> predicate;  ///< For Until.
};

namespace detail {
struct RoutineSlot;
RoutineSlot* currentRoutine();  ///< The routine being resumed, or nullptr.
void suspendCurrent(std::coroutine_handle<> leaf, WaitState wait);
double gameTimeNow();
double realTimeNow();
}  // namespace detail

/// A timed routine. Move-only; owns its coroutine frame until started.
class Routine {
public:
    struct promise_type {
        std::coroutine_handle<> continuation;  ///< The routine that awaits this one, if any.
        Routine get_return_object() {
            return Routine(std::coroutine_handle<promise_type>::from_promise(*this));
        }
        std::suspend_always initial_suspend() noexcept { return {}; }
        struct FinalAwaiter {
            bool await_ready() noexcept { return false; }
            std::coroutine_handle<> await_suspend(std::coroutine_handle<promise_type> h) noexcept {
                auto next = h.promise().continuation;
                return next ? next : std::noop_coroutine();
            }
            void await_resume() noexcept {}
        };
        FinalAwaiter final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h) : handle_(h) {}
    Routine(Routine&& o) noexcept : handle_(std::exchange(o.handle_, {})) {}
    Routine& operator=(Routine&& o) noexcept {
        if (this != &o) {
            reset();
            handle_ = std::exchange(o.handle_, {});
        }
        return *this;
    }
    ~Routine() { reset(); }

    Handle release() { return std::exchange(handle_, {}); }
    bool valid() const { return bool(handle_); }

    /// Awaiting a routine runs it to its end inside the awaiting one.
    bool await_ready() const noexcept { return !handle_ || handle_.done(); }
    std::coroutine_handle<> await_suspend(std::coroutine_handle<> parent) noexcept {
        handle_.promise().continuation = parent;
        return handle_;
    }
    void await_resume() const noexcept {}

private:
    void reset() {
        if (handle_) handle_.destroy();
        handle_ = {};
    }
    Handle handle_;
};

/// Identifies a started routine for stopRoutine; a stale id is harmless.
struct RoutineId {
    uint32_t index = 0;
    uint32_t generation = 0;
};

namespace wait {

struct Awaiter {
    WaitState state;
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<> h) { detail::suspendCurrent(h, std::move(state)); }
    void await_resume() const noexcept {}
};

/// Game seconds (stretched by the time scale).
inline Awaiter seconds(float s) {
    return {{WaitState::Kind::GameTime, detail::gameTimeNow() + s, {}}};
}
/// Real seconds (not affected by the time scale).
inline Awaiter realtime(float s) {
    return {{WaitState::Kind::RealTime, detail::realTimeNow() + s, {}}};
}
/// Resumes in the next frame.
inline Awaiter frame() {
    return {{WaitState::Kind::Frame, 0, {}}};
}
/// Resumes after the next physics step.
inline Awaiter fixedStep() {
    return {{WaitState::Kind::FixedStep, 0, {}}};
}
/// Resumes in the first frame in which the predicate holds (checked once per frame).
inline Awaiter until(std::function<bool()> predicate) {
    return {{WaitState::Kind::Until, 0, std::move(predicate)}};
}

}  // namespace wait
}  // namespace engine
