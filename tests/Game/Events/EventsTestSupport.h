#pragma once
// Shared by the event and condition suites: a component whose bindable methods record each call, the
// game's registrations, and the content trees these suites load.
#include <filesystem>
#include <string>
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/Transform.h"
#include "tests/support/TestEngine.h"

namespace gametest {

// Registered as "Test.EventRecorder". Each call appends "<object name>.<method>(<argument>)" to `Calls()`.
class Recorder : public platform::Behaviour {
public:
    void Void();
    void Int(std::int32_t value);
    void Float(float value);
    void Bool(bool value);
    void String(const std::string& value);
    void Transform(platform::Transform* value);

    static std::vector<std::string>& Calls();
};

// Registers the core types, the event and condition types and the recorder with the global registry
// (which authored listeners resolve against). Registering again is harmless.
void RegisterTypes();

// tests/fixtures/game/<name> in the source tree.
std::filesystem::path FixtureRoot(const std::string& name);

// An engine test with the types registered and the recorder's calls cleared.
class GameEventTest : public platform::testing::EngineTest {
protected:
    GameEventTest() {
        RegisterTypes();
        Recorder::Calls().clear();
    }
    ~GameEventTest() override { Recorder::Calls().clear(); }
    static std::vector<std::string>& calls() { return Recorder::Calls(); }
};

}  // namespace gametest
