#pragma once
// The simulated SDK: a thread of its own that takes commands, draws its answers from a seeded random
// source, keeps the answers until they fall due, and posts them to an outbox that the main thread
// drains. Its clock is the real time the main thread publishes with each Tick: the thread moves every
// answer due by then into the outbox, then acknowledges the tick. The main thread waits for that
// acknowledgement before draining, so which frame sees a callback depends only on the published times
// and the seed — never on how the two threads happen to be scheduled.
//
// After each batch the thread also publishes how many commands it has handled and the earliest due
// time it holds. A tick that finds every sent command handled, no tick outstanding and `now` before
// that time cannot move anything, so it returns at once, publishing nothing and waking no one: the same
// result the round trip would give, without the handoff on frames where nothing can be due.
#include <condition_variable>
#include <cstdint>
#include <limits>
#include <mutex>
#include <random>
#include <thread>
#include <unordered_map>
#include <vector>

#include "platform/ads/internal/SdkProtocol.h"

namespace platform::ads::detail {

class SimulatedSdk {
public:
    explicit SimulatedSdk(const AdsSimulation& simulation);
    ~SimulatedSdk();
    SimulatedSdk(const SimulatedSdk&) = delete;
    SimulatedSdk& operator=(const SimulatedSdk&) = delete;

    void Send(SdkCommand command);
    // Publishes the time, waits until the SDK thread has posted every answer due by then, and swaps
    // the outbox into `events` (which is cleared first). Skips the wait when nothing can be due.
    void Tick(double now, std::vector<SdkEvent>& events);
    std::thread::id threadId() const { return thread_.get_id(); }

private:
    void Run();
    void Process(SdkCommand& command);
    void Schedule(SdkEvent event);
    void PostDue(double now);
    double EarliestDue() const;
    double Uniform();  // [0, 1)
    double Latency();
    bool Chance(double p) { return p > 0.0 && Uniform() < p; }

    std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable acknowledged_;
    std::vector<SdkCommand> inbox_;
    std::vector<SdkEvent> outbox_;
    // The latest tick the main thread asked for, its time, and the latest the SDK thread finished.
    std::uint64_t tick_ = 0;
    double tickTime_ = 0.0;
    std::uint64_t ackTick_ = 0;
    // Commands sent so far, commands the SDK thread has handled, and the earliest due time among the
    // answers it holds (infinity when it holds none), as of its latest batch.
    std::uint64_t sent_ = 0;
    std::uint64_t handled_ = 0;
    double nextDue_ = std::numeric_limits<double>::infinity();

    // Owned by the SDK thread.
    AdsSimulation sim_;
    std::mt19937_64 random_;
    std::vector<SdkCommand> work_;
    std::vector<SdkEvent> pending_;  // a heap on (due, order)
    // The latest due time scheduled per ad: a late answer holds back the later answers of its ad, so
    // each ad's answers keep their order (loaded before opening before reward before closed).
    std::unordered_map<std::uint64_t, double> lastDue_;
    std::uint64_t nextEventId_ = 0;
    std::uint64_t nextOrder_ = 0;
    bool stop_ = false;

    std::thread thread_;
};

}  // namespace platform::ads::detail
