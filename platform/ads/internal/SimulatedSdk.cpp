/*
 * Turns commands from the main thread into timed ad events on a separate thread. Send and Tick run
 * on the caller's side and meet Run only through fields guarded by mutex_. Run takes a whole
 * batch, lets Process work out each command's outcome and due times at once, and Schedule puts the
 * events on a heap. PostDue moves them to the outbox when a tick's published time reaches them.
 * Due times come from the command's own time stamp plus drawn delays, so the order of the random
 * draws is part of the behaviour.
 */
#include "platform/ads/internal/SimulatedSdk.h"

#include <fmt/format.h>

#include <algorithm>

namespace platform::ads::detail {
namespace {

// Index in the high half, generation in the low: index 3, generation 2 gives 0x300000002. A reused
// slot with a new generation therefore gets its own lastDue_ entry.
std::uint64_t Pack(AdKey key) {
    return (std::uint64_t(key.index) << 32) | key.generation;
}

// The standard heap functions keep the greatest element in front, so ordering by "later" puts the
// earliest event there.
bool Later(const SdkEvent& a, const SdkEvent& b) {
    if (a.due != b.due) return a.due > b.due;
    return a.order > b.order;
}

}  // namespace

// The thread starts in the body, when sim_, random_ and the other members it uses are already
// built.
SimulatedSdk::SimulatedSdk(const AdsSimulation& simulation) : sim_(simulation), random_(simulation.seed) {
    thread_ = std::thread([this] { Run(); });
}

// Stop travels through the inbox, so commands sent before it are still processed. Events that are
// still pending are dropped. The join must finish before the members Run uses are destroyed.
SimulatedSdk::~SimulatedSdk() {
    SdkCommand stop;
    stop.kind = CommandKind::Stop;
    Send(std::move(stop));
    thread_.join();
}

void SimulatedSdk::Send(SdkCommand command) {
    {
        std::lock_guard lock(mutex_);
        // The push and the count share one lock, so Tick cannot see a queued command that sent_
        // does not include.
        inbox_.push_back(std::move(command));
        ++sent_;
    }
    wake_.notify_one();
}

void SimulatedSdk::Tick(double now, std::vector<SdkEvent>& events) {
    events.clear();
    std::unique_lock lock(mutex_);
    // Nothing in flight and nothing due yet: the round trip would post nothing.
    if (handled_ == sent_ && ackTick_ == tick_ && now < nextDue_) {
        events.swap(outbox_);
        return;
    }
    const std::uint64_t tick = ++tick_;
    tickTime_ = now;
    lock.unlock();
    wake_.notify_one();
    lock.lock();
    // The predicate compares numbers, so a spurious wake-up goes back to waiting and an
    // acknowledgement that came early is not missed.
    acknowledged_.wait(lock, [&] { return ackTick_ >= tick; });
    events.swap(outbox_);
}

void SimulatedSdk::Run() {
    while (!stop_) {
        std::uint64_t tick = 0;
        double tickTime = 0.0;
        std::size_t taken = 0;
        {
            std::unique_lock lock(mutex_);
            wake_.wait(lock, [&] { return !inbox_.empty() || tick_ > ackTick_; });
            // work_ was emptied after the last batch, so the swap hands its grown buffer back to
            // the inbox and the lock is held only briefly.
            work_.swap(inbox_);
            taken = work_.size();
            // Commands sent before the tick was asked for are taken with it, and handled first.
            if (tick_ > ackTick_) {
                tick = tick_;
                tickTime = tickTime_;
            }
        }
        for (SdkCommand& c : work_) Process(c);
        work_.clear();
        // Posting follows processing, so a command with no latency can be answered within the tick
        // that took it.
        if (tick != 0) PostDue(tickTime);
        {
            std::lock_guard lock(mutex_);
            // Published together with nextDue_ and only after Process: when Tick finds handled_
            // equal to sent_, nextDue_ already covers the events of those commands.
            handled_ += taken;
            nextDue_ = EarliestDue();
            if (tick != 0) ackTick_ = tick;
        }
        if (tick != 0) acknowledged_.notify_all();
    }
}

double SimulatedSdk::Uniform() {
    // Keeps the top 53 bits, which a double holds exactly, so the largest result is 1 - 2^-53 and
    // never 1.
    return double(random_() >> 11) * 0x1.0p-53;
}

// Tolerates bad limits: a minimum of 2 with a maximum of 1 gives 1, and negative limits count as
// 0. One number is drawn even when both limits are equal.
double SimulatedSdk::Latency() {
    const double lo = std::max(0.0, std::min(sim_.minLatency, sim_.maxLatency));
    const double hi = std::max(lo, sim_.maxLatency);
    return lo + (hi - lo) * Uniform();
}

void SimulatedSdk::Schedule(SdkEvent event) {
    event.id = ++nextEventId_;
    if (Chance(sim_.lateCallbackRate)) event.due += std::max(0.0, sim_.lateCallbackDelay);
    // Events with index 0, such as initialization with its default key, are not held back by one
    // another.
    if (event.key.index != 0) {
        double& last = lastDue_[Pack(event.key)];
        event.due = std::max(event.due, last);
        last = event.due;
    }
    const bool twice = Chance(sim_.duplicateCallbackRate);
    event.order = ++nextOrder_;
    pending_.push_back(event);
    std::push_heap(pending_.begin(), pending_.end(), Later);
    // The copy's time is not recorded in lastDue_, so it can arrive after later events of the same
    // ad.
    if (twice) {
        SdkEvent copy = event;
        copy.due += std::max(0.0, sim_.duplicateDelay);
        copy.order = ++nextOrder_;
        pending_.push_back(std::move(copy));
        std::push_heap(pending_.begin(), pending_.end(), Later);
    }
}

void SimulatedSdk::PostDue(double now) {
    std::lock_guard lock(mutex_);
    while (!pending_.empty() && pending_.front().due <= now) {
        std::pop_heap(pending_.begin(), pending_.end(), Later);
        outbox_.push_back(std::move(pending_.back()));
        pending_.pop_back();
    }
}

double SimulatedSdk::EarliestDue() const {
    return pending_.empty() ? std::numeric_limits<double>::infinity() : pending_.front().due;
}

void SimulatedSdk::Process(SdkCommand& c) {
    SdkEvent e;
    e.key = c.key;
    e.serial = c.serial;
    switch (c.kind) {
        case CommandKind::Stop:
            stop_ = true;
            return;
        case CommandKind::Configure:
            // The reseed below restarts the random sequence even without a new simulation. Events
            // already on the heap keep their times.
            if (c.simulation) sim_ = *c.simulation;
            random_.seed(sim_.seed);
            return;
        case CommandKind::Initialize:
            e.kind = EventKind::InitializationComplete;
            e.initId = c.initId;
            e.due = c.at + std::max(0.0, sim_.initLatency);
            Schedule(std::move(e));
            return;
        case CommandKind::Load: {
            // Drawn before the checks, so a rejected request also takes time to answer and uses up
            // a draw.
            e.due = c.at + Latency();
            if (c.adUnitId.empty()) {
                e.kind = EventKind::FailedToLoad;
                e.error = {AdError::InvalidRequest, "Invalid request: the ad unit id is empty."};
            } else if (c.format == AdFormat::Banner && c.positionCode != int(AdPosition::Custom) &&
                       !IsValidPositionCode(c.positionCode)) {
                e.kind = EventKind::FailedToLoad;
                e.error = {AdError::InvalidRequest,
                           fmt::format("Invalid request: banner position code {} is out of range (0 to 6).",
                                       c.positionCode)};
            } else if (Chance(sim_.networkErrorRate)) {
                e.kind = EventKind::FailedToLoad;
                e.error = {AdError::NetworkError, "Network error."};
            } else if (!(Uniform() < sim_.fillRate)) {
                // Uniform stays below 1, so a fill rate of 1 never ends here and a rate of 0
                // always does.
                e.kind = EventKind::FailedToLoad;
                e.error = {AdError::NoFill, "No fill."};
            } else {
                e.kind = EventKind::Loaded;
                const double loadedAt = e.due;
                Schedule(e);
                if (c.format == AdFormat::Banner && Chance(sim_.bannerClickRate)) {
                    SdkEvent open;
                    open.key = c.key;
                    open.serial = c.serial;
                    open.kind = EventKind::Opening;
                    open.due = loadedAt + Latency();
                    const double closeAt = open.due + std::max(0.0, sim_.bannerClickDuration);
                    Schedule(open);
                    SdkEvent close = open;
                    close.kind = EventKind::Closed;
                    close.due = closeAt;
                    Schedule(std::move(close));
                }
                return;
            }
            Schedule(std::move(e));
            return;
        }
        case CommandKind::Show: {
            e.due = c.at + Latency();
            if (!c.wasLoaded) {
                e.kind = EventKind::FailedToShow;
                e.error = {AdError::NotReady, "The ad is not ready to be shown."};
                Schedule(std::move(e));
                return;
            }
            if (Chance(sim_.showFailureRate)) {
                e.kind = EventKind::FailedToShow;
                e.error = {AdError::ShowFailed, "The ad failed to show."};
                Schedule(std::move(e));
                return;
            }
            e.kind = EventKind::Opening;
            const double openedAt = e.due;
            Schedule(e);
            SdkEvent close = e;
            close.kind = EventKind::Closed;
            if (c.format == AdFormat::Rewarded) {
                const double length = std::max(0.0, sim_.videoDuration);
                if (Chance(sim_.closeEarlyRate)) {
                    // Closes between 10% and 90% of the video, without a reward: a 30 second video
                    // closes 3 to 27 seconds after opening.
                    close.due = openedAt + length * (0.1 + 0.8 * Uniform());
                } else {
                    SdkEvent reward = e;
                    reward.kind = EventKind::UserEarnedReward;
                    reward.due = openedAt + length;
                    reward.reward = {sim_.rewardType, sim_.rewardAmount};
                    Schedule(reward);
                    close.due = reward.due + std::max(0.0, sim_.closeAfterReward);
                }
            } else {
                close.due = openedAt + std::max(0.0, sim_.interstitialViewTime);
            }
            Schedule(std::move(close));
            return;
        }
        case CommandKind::Destroy:
            // Real SDKs sometimes still call back for an ad that is gone.
            if (Chance(sim_.callbackAfterDestroyRate)) {
                e.kind = c.format == AdFormat::Banner ? EventKind::FailedToLoad : EventKind::Closed;
                e.error = {AdError::Destroyed, "The ad was destroyed."};
                e.due = c.at + Latency();
                Schedule(std::move(e));
            }
            // Must follow Schedule, which would otherwise create the entry again and leave it
            // behind for an ad that is gone.
            lastDue_.erase(Pack(c.key));
            return;
    }
}

}  // namespace platform::ads::detail
