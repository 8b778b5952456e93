#pragma once
// Condition<T>: an authored test of a value against `comparedTo`, embedded in a condition checker.
#include "platform/core/Archive.h"

namespace Game::Conditions {

template <class T>
class Condition {
public:
    using ValueType = T;

    virtual ~Condition() = default;

    virtual bool IsValid(const T& value) const = 0;
    // False when the authored settings cannot be evaluated at all (an authoring error): then a checker
    // raises nothing rather than a result.
    virtual bool CanEvaluate() const { return true; }

    virtual void Serialize(platform::Archive& archive) { archive.Field("comparedTo", comparedTo); }

    // Authored.
    T comparedTo{};

protected:
    Condition() = default;
    Condition(const Condition&) = default;
    Condition& operator=(const Condition&) = default;
};

}  // namespace Game::Conditions
