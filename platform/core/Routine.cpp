/*
 * Runs routines by keeping their coroutine frames in a table of entries and resuming each in the
 * pass that matches its wait. Start runs the body through Resume; an awaitable reaches Suspend by
 * way of g_running and records the wait, and a later RunMatching pass resumes it. Resumed code may
 * start or stop routines, so entries_ can grow and references into it do not survive a resume. The
 * frame pool and g_running are plain globals without locking, so all of this belongs on one
 * thread.
 */
#include "platform/core/Routine.h"

#include <cstdlib>
#include <new>

#include "platform/core/Behaviour.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/RoutineScheduler.h"

namespace platform {

// ---- frame recycling: routine frames come from per-size free lists ----

namespace {
constexpr std::size_t kGranule = 64;
constexpr std::size_t kClasses = 32;  // frames up to 2 KiB are recycled
struct FreeFrame {
    FreeFrame* next;
};
FreeFrame* g_freeFrames[kClasses] = {};

// Rounds up to whole granules: 100 bytes gives class 2, a 128-byte block, and 1984 bytes gives
// class 31, the last one pooled.
std::size_t ClassOf(std::size_t size) { return (size + kGranule - 1) / kGranule; }

RoutineScheduler* g_running = nullptr;
}  // namespace

void* Routine::promise_type::operator new(std::size_t size) {
    std::size_t c = ClassOf(size);
    if (c < kClasses) {
        if (FreeFrame* f = g_freeFrames[c]) {
            g_freeFrames[c] = f->next;
            return f;
        }
        // Allocates the full class size, not the requested one, so the block can later serve any
        // frame of its class.
        return ::operator new(c * kGranule);
    }
    return ::operator new(size);
}

void Routine::promise_type::operator delete(void* p, std::size_t size) {
    std::size_t c = ClassOf(size);
    if (c < kClasses) {
        auto* f = static_cast<FreeFrame*>(p);
        f->next = g_freeFrames[c];
        g_freeFrames[c] = f;
        return;
    }
    ::operator delete(p);
}

namespace detail {
void SuspendCurrentRoutine(std::coroutine_handle<> resumePoint, WaitKind kind, double seconds) {
    if (!g_running) {
        Log::Error("A routine waited outside the engine's scheduler; start routines with StartRoutine.");
        return;
    }
    g_running->Suspend(resumePoint, kind, seconds);
}
}  // namespace detail

// ---- scheduler ----

RoutineScheduler* RoutineScheduler::Running() { return g_running; }

RoutineScheduler::~RoutineScheduler() { StopAll(); }

// Does nothing when the owner is already destroyed or is not a Behaviour, since the cast then
// yields null.
void RoutineScheduler::AdjustOwnerCount(const Entry& e, int delta) {
    Object* owner = Object::Resolve(e.owner);
    if (auto* b = dynamic_cast<Behaviour*>(owner)) b->routineCount_ += delta;
}

RoutineHandle RoutineScheduler::Start(Object& owner, Routine routine) {
    // Taking the handle out keeps the parameter's destructor from destroying the frame, which the
    // entry owns from here on.
    Routine::Handle h = routine.release();
    if (!h) return {};
    std::uint32_t index;
    if (!free_.empty()) {
        index = free_.back();
        free_.pop_back();
    } else {
        index = static_cast<std::uint32_t>(entries_.size());
        entries_.push_back({});
    }
    Entry& e = entries_[index];
    e.root = h;
    e.resumePoint = h;
    e.owner = owner.handle();
    e.wait = WaitKind::None;
    e.alive = true;
    e.running = false;
    e.stopRequested = false;
    ++active_;
    AdjustOwnerCount(e, +1);
    // Built before Resume, because the body may finish at once: Release then moves the generation
    // from 1 to 2, say, and the caller gets a handle that Stop ignores.
    RoutineHandle handle{index, e.generation};
    Resume(index);
    return handle;
}

void RoutineScheduler::Resume(std::uint32_t index) {
    RoutineScheduler* previousRunning = g_running;
    std::uint32_t previous = current_;
    g_running = this;
    current_ = index;
    entries_[index].running = true;
    // Cleared as a marker: if it is still None after the resume, no awaitable called Suspend.
    entries_[index].wait = WaitKind::None;
    std::coroutine_handle<> point = entries_[index].resumePoint;
    point.resume();
    current_ = previous;
    g_running = previousRunning;
    // Looked up only now, since the resumed code may have started routines and reallocated
    // entries_.
    Entry& e = entries_[index];
    e.running = false;
    // The root is the outermost routine, so a finished child does not count. Completion is tested
    // before stopRequested, so an exception is still reported when a stop was also asked for.
    if (e.root.done()) {
        Finish(index);
    } else if (e.stopRequested) {
        Release(index);
    } else if (e.wait == WaitKind::None) {
        // Suspended on a foreign awaitable: treat it as waiting for the next frame.
        e.wait = WaitKind::NextFrame;
        e.waitSerial = ++serial_;
        e.waitFrame = engine_.time().frameCount;
    }
}

void RoutineScheduler::Finish(std::uint32_t index) {
    Entry& e = entries_[index];
    if (std::exception_ptr error = e.root.promise().error) {
        std::string what = "unknown exception";
        try {
            std::rethrow_exception(error);
        } catch (const std::exception& ex) {
            what = ex.what();
        } catch (...) {
        }
        if (Object* owner = Object::Resolve(e.owner))
            engine_.ReportCallbackError(*owner, "routine", what.c_str());
        else
            Log::Error("A routine failed: " + what);
    }
    Release(index);
}

void RoutineScheduler::Release(std::uint32_t index) {
    Entry& e = entries_[index];
    if (!e.alive) return;
    AdjustOwnerCount(e, -1);
    e.alive = false;
    ++e.generation;
    Routine::Handle root = e.root;
    e.root = {};
    e.resumePoint = {};
    free_.push_back(index);
    --active_;
    // Comes last: destructors of the frame's locals may call back into the scheduler, which by now
    // sees a free slot.
    if (root) root.destroy();
}

void RoutineScheduler::Stop(RoutineHandle handle) {
    if (handle.index == 0 || handle.index >= entries_.size()) return;
    Entry& e = entries_[handle.index];
    if (!e.alive || e.generation != handle.generation) return;
    // A frame cannot be destroyed while its code is on the stack; Resume releases the entry once
    // the routine next suspends.
    if (e.running) {
        e.stopRequested = true;
        return;
    }
    Release(handle.index);
}

void RoutineScheduler::StopOwnedBy(const Object& owner) {
    ObjectHandle h = owner.handle();
    for (std::uint32_t i = 1; i < entries_.size(); ++i) {
        Entry& e = entries_[i];
        if (!e.alive || !(e.owner == h)) continue;
        if (e.running)
            e.stopRequested = true;
        else
            Release(i);
    }
}

void RoutineScheduler::StopAll() {
    for (std::uint32_t i = 1; i < entries_.size(); ++i)
        if (entries_[i].alive && !entries_[i].running) Release(i);
}

void RoutineScheduler::Suspend(std::coroutine_handle<> resumePoint, WaitKind kind, double seconds) {
    Entry& e = entries_[current_];
    e.resumePoint = resumePoint;
    e.wait = kind;
    e.waitSerial = ++serial_;
    e.waitFrame = engine_.time().frameCount;
    if (kind == WaitKind::Seconds)
        e.wakeTime = engine_.time().time + seconds;
    else if (kind == WaitKind::SecondsRealtime)
        e.wakeTime = engine_.time().unscaledTime + seconds;
}

template <class Pred>
void RoutineScheduler::RunMatching(WaitKind a, WaitKind b, WaitKind c, Pred ready) {
    // Waits begun during this pass get a higher serial: with 7 here, a routine that waits again
    // gets 8 and is left for a later pass, even in a reused slot.
    const std::uint64_t passSerial = serial_;
    const std::size_t n = entries_.size();
    for (std::uint32_t i = 1; i < n; ++i) {
        Entry& e = entries_[i];
        if (!e.alive || e.running) continue;
        if (e.wait != a && e.wait != b && e.wait != c) continue;
        if (e.waitSerial > passSerial) continue;
        if (!Object::Resolve(e.owner)) {
            Release(i);
            continue;
        }
        if (ready(e)) Resume(i);
    }
}

void RoutineScheduler::RunFrameWaits() {
    const TimeState& t = engine_.time();
    RunMatching(WaitKind::NextFrame, WaitKind::Seconds, WaitKind::SecondsRealtime, [&](const Entry& e) {
        // A wait begun in frame 5 is first considered in frame 6, even for zero seconds.
        if (e.waitFrame >= t.frameCount) return false;
        // A small tolerance keeps float frame times from costing a whole extra frame.
        constexpr double kTolerance = 1e-5;
        if (e.wait == WaitKind::Seconds) return t.time + kTolerance >= e.wakeTime;
        if (e.wait == WaitKind::SecondsRealtime) return t.unscaledTime + kTolerance >= e.wakeTime;
        return true;
    });
}

void RoutineScheduler::RunEndOfFrame() {
    RunMatching(WaitKind::EndOfFrame, WaitKind::EndOfFrame, WaitKind::EndOfFrame, [](const Entry&) { return true; });
}

void RoutineScheduler::RunFixedStep() {
    RunMatching(WaitKind::FixedStep, WaitKind::FixedStep, WaitKind::FixedStep, [](const Entry&) { return true; });
}

}  // namespace platform
