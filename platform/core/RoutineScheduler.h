#pragma once
// The engine's routine scheduler: owns the frames of running routines and resumes them in the phase
// their wait belongs to. Entries are reused through a free list; a phase walks the entries that existed
// when it started and skips any that began waiting during the same pass.
#include <coroutine>
#include <cstdint>
#include <vector>

#include "platform/core/Object.h"
#include "platform/core/Routine.h"

namespace platform {

class Engine;

class RoutineScheduler {
public:
    explicit RoutineScheduler(Engine& engine) : engine_(engine) {}
    ~RoutineScheduler();

    RoutineHandle Start(Object& owner, Routine routine);
    void Stop(RoutineHandle handle);
    void StopOwnedBy(const Object& owner);
    void StopAll();
    std::size_t activeCount() const { return active_; }

    // Resumes the routines whose wait has ended, for the given phase kinds.
    void RunFrameWaits();     // NextFrame, Seconds, SecondsRealtime
    void RunEndOfFrame();
    void RunFixedStep();

    // Called from an awaitable while a routine runs.
    void Suspend(std::coroutine_handle<> resumePoint, WaitKind kind, double seconds);
    static RoutineScheduler* Running();

private:
    struct Entry {
        Routine::Handle root;
        std::coroutine_handle<> resumePoint;
        ObjectHandle owner;
        const Object* ownerAddress = nullptr;
        std::uint32_t generation = 1;
        WaitKind wait = WaitKind::None;
        double wakeTime = 0.0;
        std::int64_t waitFrame = 0;
        std::uint64_t waitSerial = 0;
        bool alive = false;
        bool running = false;
        bool stopRequested = false;
    };
    void Resume(std::uint32_t index);
    void Finish(std::uint32_t index);
    void Release(std::uint32_t index);
    template <class Pred>
    void RunMatching(WaitKind a, WaitKind b, WaitKind c, Pred ready);
    void AdjustOwnerCount(const Entry& e, int delta);

    Engine& engine_;
    std::vector<Entry> entries_{1};  // entry 0 is the null handle
    std::vector<std::uint32_t> free_;
    std::uint64_t serial_ = 0;
    std::size_t active_ = 0;
    std::uint32_t current_ = 0;  // entry being resumed, 0 when none
};

}  // namespace platform
