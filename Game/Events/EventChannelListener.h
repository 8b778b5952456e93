#pragma once
// Channel listeners: components that subscribe to a channel while enabled and relay each raise to a
// bindable event of their own. A listener hears exactly the raises made while it is enabled, and the
// listeners of one channel are told in the order in which they were last enabled. Without a channel (or
// with one that was destroyed) a listener does nothing.
//
// EventChannelListener<ECT> holds the channel and the subscription; EventChannelListener<T, ECT, UET>
// relays a channel of T (ECT) to a bindable event taking a T (UET).
//
// The subscription is removed from the channel it was made on, even if `channel` was changed while the
// listener was enabled, and the subscriber checks that its listener still exists before relaying, so a
// listener torn down in the middle of a raise is never called.
#include "Game/Events/EventListenerBase.h"
#include "platform/core/Archive.h"
#include "platform/core/CallbackList.h"
#include "platform/core/Ref.h"

namespace Game::Events {

template <class... Args>
class EventChannelListener;

template <class ECT>
class EventChannelListener<ECT> : public EventListenerBase {
public:
    using ChannelType = ECT;

    void OnEnable() override {
        Unsubscribe();
        ECT* target = channel.get();
        if (!target) return;
        subscribed_ = channel;
        token_ = SubscribeTo(*target);
    }

    void OnDisable() override { Unsubscribe(); }
    void OnDestroy() override { Unsubscribe(); }

    void Serialize(platform::Archive& archive) override {
        EventListenerBase::Serialize(archive);
        archive.Field("channel", channel);
    }

    // Authored; may be empty.
    platform::Ref<ECT> channel;

protected:
    EventChannelListener() = default;

    // Subscribes this listener's handler to `target` and returns the subscription.
    virtual platform::CallbackToken SubscribeTo(ECT& target) = 0;

    // A handle on this listener that the subscriber checks before relaying.
    platform::Ref<EventChannelListener> self() { return platform::Ref<EventChannelListener>(this); }

private:
    void Unsubscribe() {
        if (ECT* target = subscribed_.get(); target && token_) target->onEventRaised.Unsubscribe(token_);
        token_ = {};
        subscribed_.reset();
    }

    platform::Ref<ECT> subscribed_;
    platform::CallbackToken token_;
};

template <class T, class ECT, class UET>
class EventChannelListener<T, ECT, UET> : public EventChannelListener<ECT> {
public:
    void Serialize(platform::Archive& archive) override {
        EventChannelListener<ECT>::Serialize(archive);
        archive.Field("onEventRaised", onEventRaised);
    }

    // Authored.
    UET onEventRaised;

protected:
    using Parameter = typename ECT::Parameter;

    EventChannelListener() = default;

    virtual void HandleOnEventRaised(Parameter value) { onEventRaised.Invoke(value); }

    platform::CallbackToken SubscribeTo(ECT& target) override {
        return target.onEventRaised.Subscribe([self = this->self()](Parameter value) {
            if (auto* listener = static_cast<EventChannelListener*>(self.get()))
                listener->HandleOnEventRaised(value);
        });
    }
};

}  // namespace Game::Events
