/*
 * Records calls made through authored listeners and prepares what the content tests load. Each
 * recorder method formats its argument and hands it to one helper, which adds the object's name
 * and appends the entry to a single list shared by every recorder. Because of that, entries from
 * different objects keep their overall call order. Listeners can reach these methods only once the
 * types are registered, so registration has to come before a scene is loaded.
 */
#include "EventsTestSupport.h"

#include <cstdlib>

#include <fmt/format.h>

#include "Game/Conditions/ConditionsTypes.h"
#include "Game/DependencyTypes.h"
#include "Game/Events/EventsTypes.h"
#include "platform/core/GameObject.h"
#include "platform/reflect/TypeRegistry.h"

namespace gametest {

namespace {
void Add(const platform::Behaviour& who, const std::string& call) {
    Recorder::Calls().push_back(who.gameObject().name() + "." + call);
}
}  // namespace

void Recorder::Void() {
    Add(*this, "Void()");
}
void Recorder::Int(std::int32_t value) {
    Add(*this, fmt::format("Int({})", value));
}
void Recorder::Float(float value) {
    Add(*this, fmt::format("Float({})", value));
}
void Recorder::Bool(bool value) {
    Add(*this, fmt::format("Bool({})", value));
}
void Recorder::String(const std::string& value) {
    Add(*this, fmt::format("String({})", value));
}
void Recorder::Transform(platform::Transform* value) {
    // A null target is logged as "Transform(null)" and is not dereferenced.
    Add(*this, fmt::format("Transform({})", value ? value->gameObject().name() : "null"));
}

std::vector<std::string>& Recorder::Calls() {
    // Built on first use and kept for the whole process, so entries outlive a test unless its
    // fixture clears them.
    static std::vector<std::string> calls;
    return calls;
}

void RegisterTypes() {
    platform::TypeRegistry& r = platform::TypeRegistry::Global();
    platform::RegisterCoreTypes(r);
    Game::RegisterDependencyTypes(r);
    Game::Events::RegisterEventsTypes(r);
    Game::Conditions::RegisterConditionsTypes(r);
    r.Register<Recorder, platform::Behaviour>("Test.EventRecorder")
        .Method<&Recorder::Void>("Void")
        .Method<&Recorder::Int>("Int")
        .Method<&Recorder::Float>("Float")
        .Method<&Recorder::Bool>("Bool")
        .Method<&Recorder::String>("String")
        .Method<&Recorder::Transform>("Transform");
}

std::filesystem::path FixtureRoot(const std::string& name) {
    std::filesystem::path source;
    // DS_SOURCE_DIR wins when it is set. Otherwise four parent_path calls climb from this source
    // file through Events, Game and tests to the source root, so moving the file changes the
    // count.
    if (const char* dir = std::getenv("DS_SOURCE_DIR"))
        source = dir;
    else
        source = std::filesystem::path(__FILE__).parent_path().parent_path().parent_path().parent_path();
    return source / "tests" / "fixtures" / "game" / name;
}

}  // namespace gametest
