#pragma once
// DialogueEvent: a bindable event carrying one dialogue line.
//
// A line is a value, not an engine object, so it reaches authored listeners wrapped in a short-lived
// DialogueArgument that lives on the stack for the duration of one Invoke. Methods taking a
// `const Dialogue&` register as taking that wrapper (see the ArgTraits below), so content binds them
// like any object-argument method with the "passed" mode. A listener bound with another mode gets an
// empty line instead of the event's.
#include <functional>
#include <typeinfo>

#include "Game/DialogueSystem/Dialogue.h"
#include "platform/core/Object.h"
#include "platform/reflect/BindableEvent.h"

namespace Game::DialogueSystem {

class DialogueArgument final : public platform::Object {
public:
    explicit DialogueArgument(const Dialogue& line) : line_(line) {}
    const Dialogue& line() const { return line_; }

private:
    const Dialogue& line_;
};

class DialogueEvent : public platform::BindableEventBase {
public:
    platform::ArgKind passedKind() const override { return platform::ArgKind::Object; }
    const std::type_info* passedObjectType() const override { return &typeid(DialogueArgument); }

    platform::CallbackToken AddListener(std::function<void(const Dialogue&)> f) {
        return runtime_.Subscribe(std::move(f));
    }
    void RemoveListener(platform::CallbackToken token) { runtime_.Unsubscribe(token); }
    void RemoveAllListeners() { runtime_.Clear(); }

    void Invoke(const Dialogue& line);

private:
    platform::CallbackList<const Dialogue&> runtime_;
};

}  // namespace Game::DialogueSystem

namespace platform {

template <>
struct ArgTraits<Game::DialogueSystem::Dialogue> {
    static constexpr ArgKind kind = ArgKind::Object;
    static const std::type_info& ObjectType() { return typeid(Game::DialogueSystem::DialogueArgument); }
    static bool IsInstance(const Object* o) {
        return dynamic_cast<const Game::DialogueSystem::DialogueArgument*>(o) != nullptr;
    }
    static const Game::DialogueSystem::Dialogue& From(const BindArg& a) {
        static const Game::DialogueSystem::Dialogue empty{};
        const auto* carrier = dynamic_cast<const Game::DialogueSystem::DialogueArgument*>(a.o);
        return carrier ? carrier->line() : empty;
    }
};

}  // namespace platform
