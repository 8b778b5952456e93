#pragma once
// Buyable: a purchase priced in coins and gems, the target of its Buy button. Buy tests both prices
// before taking anything: with enough of both it removes the coins cost, then the gems cost (each
// saved), and calls OnSuccess (which invokes onBuy); otherwise it changes and saves nothing and calls
// OnFailed (which invokes onFailed). Ownership is recorded by onBuy's listeners or by a subclass.
// Without an economy manager nothing happens (the singleton lookup logs its warning).
#include "Game/References.h"
#include "platform/core/Behaviour.h"
#include "platform/reflect/BindableEvent.h"

namespace Game::UI {

class Buyable : public platform::Behaviour {
public:
    virtual void Buy();
    virtual void OnSuccess();
    virtual void OnFailed();

    void Serialize(platform::Archive& archive) override;

    platform::BindableEvent<> onBuy;
    platform::BindableEvent<> onFailed;
    IntReference coinsCost;
    IntReference gemsCost;
};

}  // namespace Game::UI
