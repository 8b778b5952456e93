#pragma once
#include <stdexcept>

namespace platform {

// Thrown when an empty reference is dereferenced.
class NullReferenceError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Thrown when a reference to an object that has been destroyed is dereferenced.
class MissingReferenceError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

}  // namespace platform
