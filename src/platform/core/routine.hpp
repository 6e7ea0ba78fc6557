// Timed routines: C++20 coroutines owned by the behaviour that started them.
//
//   Routine Foo::blink() {
//       for (int i = 0; i < 3; ++i) { co_await seconds(0.5f); toggle(); }
//   }
//
// A routine runs at once up to its first wait, then the frame loop resumes
// it: seconds(s) on game time and realSeconds(s) on unscaled time after the
// per-frame calls, nextFrame() after the next frame's per-frame calls,
// endOfFrame() after drawing, physicsStep() after the next physics step.
// `co_await otherRoutine()` runs another routine to its end first.
#pragma once

#include <coroutine>
#include <exception>
#include <utility>

namespace platform {

enum class WaitKind { None, NextFrame, EndOfFrame, PhysicsStep, Seconds, RealSeconds, Nested };

class Routine {
public:
    struct promise_type {
        WaitKind wait = WaitKind::None;
        float amount = 0;                           // seconds, for the timed waits
        std::coroutine_handle<promise_type> nested; // for WaitKind::Nested
        std::exception_ptr error;

        Routine get_return_object() {
            return Routine(std::coroutine_handle<promise_type>::from_promise(*this));
        }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { error = std::current_exception(); }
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
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() { reset(); }

    bool valid() const { return static_cast<bool>(handle_); }
    bool done() const { return !handle_ || handle_.done(); }
    Handle handle() const { return handle_; }
    Handle release() { return std::exchange(handle_, {}); }

private:
    void reset() {
        if (handle_) handle_.destroy();
        handle_ = {};
    }
    Handle handle_;
};

// `co_await child()` inside another routine: the child runs first.
struct NestedAwaiter {
    Routine child;
    bool await_ready() const noexcept { return child.done(); }
    void await_suspend(Routine::Handle parent) noexcept {
        parent.promise().wait = WaitKind::Nested;
        parent.promise().nested = child.release();
    }
    void await_resume() const noexcept {}
};
inline NestedAwaiter operator co_await(Routine&& r) {
    return NestedAwaiter{std::move(r)};
}

// The five waits.
struct WaitAwaiter {
    WaitKind kind;
    float amount = 0;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const noexcept {
        h.promise().wait = kind;
        h.promise().amount = amount;
    }
    void await_resume() const noexcept {}
};

inline WaitAwaiter seconds(float s) {
    return {WaitKind::Seconds, s};
}
inline WaitAwaiter realSeconds(float s) {
    return {WaitKind::RealSeconds, s};
}
inline WaitAwaiter nextFrame() {
    return {WaitKind::NextFrame};
}
inline WaitAwaiter endOfFrame() {
    return {WaitKind::EndOfFrame};
}
inline WaitAwaiter physicsStep() {
    return {WaitKind::PhysicsStep};
}

} // namespace platform
