#pragma once
// A lazily resolved reference: the resolver runs on the first read and its result is kept. The test is
// only whether something is held (for a Ref: held(), not whether the object still exists), so a
// resolver that returns nothing is asked again on every read.
#include <functional>
#include <utility>

#include "platform/core/Ref.h"

namespace Game {

template <class T>
class Lazy {
public:
    using LazyResolverDelegate = std::function<T()>;

    Lazy() = default;
    explicit Lazy(LazyResolverDelegate resolver) : _resolver(std::move(resolver)) {}

    const T& value() { return Resolve(); }

    const T& Resolve() {
        if (!IsEmpty(_value)) return _value;
        return ForceResolve();
    }

    // Calls the resolver and keeps its result, replacing whatever was held. Without a resolver (an
    // authoring error) the value becomes empty.
    const T& ForceResolve() {
        _value = _resolver ? _resolver() : T{};
        return _value;
    }

private:
    template <class U>
    static bool IsEmpty(const platform::Ref<U>& r) {
        return !r.held();
    }
    template <class U>
    static bool IsEmpty(U* p) {
        return p == nullptr;
    }
    template <class U>
    static bool IsEmpty(const U& v) {
        return v == U{};
    }

    T _value{};
    LazyResolverDelegate _resolver;
};

}  // namespace Game
