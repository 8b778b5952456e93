#pragma once
// CallbackList<Args...>: subscribers registered in code, called in subscription order.
// A raise calls the subscribers that were present when it started, even if the list changes meanwhile:
// a subscriber added during a raise is called from the next raise on, and one removed during a raise
// is still called by that raise if it had not been reached yet. Raising allocates nothing.
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace platform {

struct CallbackToken {
    std::uint64_t id = 0;
    explicit operator bool() const { return id != 0; }
    friend bool operator==(const CallbackToken&, const CallbackToken&) = default;
};

template <class... Args>
class CallbackList {
public:
    using Function = std::function<void(Args...)>;

    CallbackToken Subscribe(Function f) {
        auto e = std::make_unique<Entry>();
        e->id = ++nextId_;
        e->fn = std::move(f);
        CallbackToken token{e->id};
        entries_.push_back(std::move(e));
        return token;
    }

    // Removes one subscription; unknown or already removed tokens are ignored.
    void Unsubscribe(CallbackToken token) {
        for (auto& e : entries_) {
            if (e->id == token.id && e->removedAtRaise == 0) {
                e->removedAtRaise = raiseSerial_ + 1;
                break;
            }
        }
        if (raiseDepth_ == 0) Compact();
    }

    void Clear() {
        for (auto& e : entries_)
            if (e->removedAtRaise == 0) e->removedAtRaise = raiseSerial_ + 1;
        if (raiseDepth_ == 0) Compact();
    }

    bool empty() const { return count() == 0; }
    std::size_t count() const {
        std::size_t n = 0;
        for (auto& e : entries_) n += e->removedAtRaise == 0;
        return n;
    }

    template <class... A>
    void Raise(A&&... args) {
        if (entries_.empty()) return;
        const std::uint64_t serial = ++raiseSerial_;
        const std::size_t n = entries_.size();
        ++raiseDepth_;
        struct Guard {
            CallbackList* self;
            ~Guard() {
                if (--self->raiseDepth_ == 0) self->Compact();
            }
        } guard{this};
        for (std::size_t i = 0; i < n; ++i) {
            Entry* e = entries_[i].get();
            // Called if still subscribed, or removed after this raise began.
            if (e->removedAtRaise == 0 || e->removedAtRaise > serial) e->fn(args...);
        }
    }

private:
    struct Entry {
        std::uint64_t id = 0;
        std::uint64_t removedAtRaise = 0;  // 0 = subscribed; else the raise serial after which it was removed
        Function fn;
    };
    void Compact() {
        std::erase_if(entries_, [](const std::unique_ptr<Entry>& e) { return e->removedAtRaise != 0; });
    }
    std::vector<std::unique_ptr<Entry>> entries_;
    std::uint64_t nextId_ = 0;
    std::uint64_t raiseSerial_ = 0;
    int raiseDepth_ = 0;
};

}  // namespace platform
