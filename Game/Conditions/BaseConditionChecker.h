#pragma once
// Condition checkers: a component that receives a value (usually from a bindable event), tests it
// against its authored condition and raises `onChecked` with the result, then `onTrue` or `onFalse`.
// Checks happen only while `canCheck` is set. A condition whose settings cannot be evaluated (an
// authoring error) makes a check raise nothing; it is reported in the log once per checker.
#include <type_traits>

#include "Game/BindableEvents.h"
#include "platform/core/Archive.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Log.h"

namespace Game::Conditions {

template <class T, class C>
class BaseConditionChecker : public platform::Behaviour {
public:
    using Parameter = std::conditional_t<std::is_scalar_v<T>, T, const T&>;

    // Bindable: meant to receive the value of a bindable event.
    void Check(Parameter value) {
        if (!canCheck) return;
        if (!condition.CanEvaluate()) {
            ReportUnusableCondition();
            return;
        }
        OnChecked(condition.IsValid(value));
    }

    // Bindable: turns checking on or off.
    void CanCheck(bool active) { canCheck = active; }

    void Serialize(platform::Archive& archive) override {
        platform::Behaviour::Serialize(archive);
        archive.Field("canCheck", canCheck);
        archive.Field("condition", condition);
        archive.Field("onChecked", onChecked);
        archive.Field("onTrue", onTrue);
        archive.Field("onFalse", onFalse);
    }

    // Authored.
    bool canCheck = true;
    C condition;
    BoolBindableEvent onChecked;
    VoidBindableEvent onTrue;
    VoidBindableEvent onFalse;

protected:
    BaseConditionChecker() = default;

    // Raises `onChecked` with the result first, then `onTrue` or `onFalse`.
    virtual void OnChecked(bool isValid) {
        onChecked.Invoke(isValid);
        if (isValid)
            onTrue.Invoke();
        else
            onFalse.Invoke();
    }

private:
    void ReportUnusableCondition() {
        if (reported_) return;
        reported_ = true;
        platform::Log::Error(TypeName() + ": the condition's settings are not valid; checks raise nothing",
                             this);
    }

    bool reported_ = false;
};

}  // namespace Game::Conditions
