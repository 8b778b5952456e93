#pragma once
// Routines: C++20 coroutines driven by the engine's frame loop.
//
//   Routine Blink(Light& light) {
//       while (true) { light.Toggle(); co_await WaitForSeconds{0.5f}; }
//   }
//   RoutineHandle h = behaviour.StartRoutine(Blink(light));
//
// A routine belongs to an owner Object: it ends when the owner is destroyed, and a component's
// routines end when its scene object is deactivated. Starting runs the body at once up to its first
// wait. A routine may co_await another Routine, which then runs as its child to completion.
// Awaitables: WaitForSeconds (scaled time; never ends while the time scale is 0), WaitForSecondsRealtime,
// NextFrame, EndOfFrame, FixedStep. Frames are recycled through a free list, so starting a routine in
// steady state does not reach the heap.
#include <coroutine>
#include <cstdint>
#include <exception>

namespace platform {

class Object;

struct RoutineHandle {
    std::uint32_t index = 0;
    std::uint32_t generation = 0;
    explicit operator bool() const { return index != 0; }
    friend bool operator==(const RoutineHandle&, const RoutineHandle&) = default;
};

class Routine {
public:
    struct promise_type {
        std::coroutine_handle<> continuation;
        std::exception_ptr error;

        Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        struct FinalAwaiter {
            bool await_ready() noexcept { return false; }
            std::coroutine_handle<> await_suspend(std::coroutine_handle<promise_type> h) noexcept {
                auto c = h.promise().continuation;
                return c ? c : std::noop_coroutine();
            }
            void await_resume() noexcept {}
        };
        FinalAwaiter final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { error = std::current_exception(); }

        static void* operator new(std::size_t size);
        static void operator delete(void* p, std::size_t size);
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h) : handle_(h) {}
    Routine(Routine&& o) noexcept : handle_(o.handle_) { o.handle_ = {}; }
    Routine& operator=(Routine&& o) noexcept {
        if (this != &o) {
            if (handle_) handle_.destroy();
            handle_ = o.handle_;
            o.handle_ = {};
        }
        return *this;
    }
    ~Routine() {
        if (handle_) handle_.destroy();
    }
    Handle release() {
        Handle h = handle_;
        handle_ = {};
        return h;
    }
    bool valid() const { return static_cast<bool>(handle_); }

    // Awaiting a routine runs it as a child; its exception propagates to the parent.
    bool await_ready() const noexcept { return !handle_ || handle_.done(); }
    std::coroutine_handle<> await_suspend(std::coroutine_handle<> parent) noexcept {
        handle_.promise().continuation = parent;
        return handle_;
    }
    void await_resume() {
        if (handle_ && handle_.promise().error) std::rethrow_exception(handle_.promise().error);
    }

private:
    Handle handle_;
};

enum class WaitKind : std::uint8_t { None, Seconds, SecondsRealtime, NextFrame, EndOfFrame, FixedStep };

namespace detail {
// Records what the running routine waits for; resumed later by the scheduler.
void SuspendCurrentRoutine(std::coroutine_handle<> resumePoint, WaitKind kind, double seconds);
}

struct WaitForSeconds {
    float seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<> h) const {
        detail::SuspendCurrentRoutine(h, WaitKind::Seconds, seconds);
    }
    void await_resume() const noexcept {}
};
struct WaitForSecondsRealtime {
    float seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<> h) const {
        detail::SuspendCurrentRoutine(h, WaitKind::SecondsRealtime, seconds);
    }
    void await_resume() const noexcept {}
};
struct NextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<> h) const { detail::SuspendCurrentRoutine(h, WaitKind::NextFrame, 0); }
    void await_resume() const noexcept {}
};
struct EndOfFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<> h) const { detail::SuspendCurrentRoutine(h, WaitKind::EndOfFrame, 0); }
    void await_resume() const noexcept {}
};
struct FixedStep {
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<> h) const { detail::SuspendCurrentRoutine(h, WaitKind::FixedStep, 0); }
    void await_resume() const noexcept {}
};

}  // namespace platform
