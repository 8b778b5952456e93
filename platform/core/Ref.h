#pragma once
// Ref<T>: a non-owning reference to an engine object that never dangles.
// held() says a reference was set; get() is null once the object is destroyed;
// -> and * throw NullReferenceError (never set) or MissingReferenceError (destroyed).
#include <cstddef>
#include <type_traits>

#include "platform/core/Errors.h"
#include "platform/core/Object.h"

namespace platform {

[[noreturn]] void ThrowBadReference(bool held);

template <class T>
class Ref {
public:
    using element_type = T;

    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* object) : handle_(object ? static_cast<const Object*>(object)->handle() : ObjectHandle{}) {}
    Ref(T& object) : handle_(static_cast<const Object&>(object).handle()) {}
    template <class U>
        requires(std::is_base_of_v<T, U> && !std::is_same_v<T, U>)
    Ref(const Ref<U>& other) : handle_(other.handle()) {}

    bool held() const { return handle_.index != 0; }
    T* get() const { return static_cast<T*>(Object::Resolve(handle_)); }
    // Same as get() != nullptr: the object exists.
    explicit operator bool() const { return get() != nullptr; }
    T* operator->() const { return &**this; }
    T& operator*() const {
        T* p = get();
        if (!p) ThrowBadReference(held());
        return *p;
    }

    void reset() { handle_ = {}; }
    ObjectHandle handle() const { return handle_; }
    // For loaders: sets the raw handle. The caller has checked that the object is a T.
    void setHandle(ObjectHandle handle) { handle_ = handle; }

    // Checked downcast: empty when the object is gone or not a U.
    template <class U>
    Ref<U> As() const {
        return Ref<U>(dynamic_cast<U*>(get()));
    }

    friend bool operator==(const Ref& a, const Ref& b) { return a.handle_ == b.handle_; }
    friend bool operator==(const Ref& a, std::nullptr_t) { return a.get() == nullptr; }
    friend bool operator==(const Ref& a, const T* b) { return a.get() == b; }

private:
    ObjectHandle handle_;
};

}  // namespace platform
