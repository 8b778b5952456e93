#pragma once
// AdEvent<Args...>: the handlers of one callback of an ad object. Raised only by the AdsSystem on the
// main thread, one callback at a time. A raise calls the handlers present when it began, in
// subscription order, and stops as soon as the ad object is destroyed (a handler may destroy it), so
// no handler runs for a destroyed ad.
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "platform/core/CallbackList.h"

namespace platform::ads {

template <class... Args>
class AdEvent {
public:
    using Function = std::function<void(Args...)>;

    CallbackToken Subscribe(Function f) {
        auto e = std::make_unique<Entry>();
        e->id = ++nextId_;
        e->fn = std::move(f);
        entries_.push_back(std::move(e));
        return CallbackToken{nextId_};
    }
    void Unsubscribe(CallbackToken token) {
        for (auto& e : entries_)
            if (e->id == token.id) e->removed = true;
        if (depth_ == 0) Compact();
    }
    void Clear() {
        for (auto& e : entries_) e->removed = true;
        if (depth_ == 0) Compact();
    }
    std::size_t count() const {
        std::size_t n = 0;
        for (auto& e : entries_) n += !e->removed;
        return n;
    }

    // `destroyed` is the ad object's flag, read before each handler.
    void Raise(const bool& destroyed, const Args&... args) {
        const std::size_t n = entries_.size();
        ++depth_;
        struct Guard {
            AdEvent* self;
            ~Guard() {
                if (--self->depth_ == 0) self->Compact();
            }
        } guard{this};
        for (std::size_t i = 0; i < n && !destroyed; ++i) {
            Entry* e = entries_[i].get();
            if (!e->removed) e->fn(args...);
        }
    }

private:
    struct Entry {
        std::uint64_t id = 0;
        bool removed = false;
        Function fn;
    };
    void Compact() {
        std::erase_if(entries_, [](const std::unique_ptr<Entry>& e) { return e->removed; });
    }
    std::vector<std::unique_ptr<Entry>> entries_;
    std::uint64_t nextId_ = 0;
    int depth_ = 0;
};

}  // namespace platform::ads
