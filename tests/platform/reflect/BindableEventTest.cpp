/*
 * Checks events that call component methods by name. A listener held as data (target, method name,
 * mode, fixed argument) is resolved against the methods registered for the target's type, then run
 * along with callbacks added from code. The components append a line to one shared log when
 * called, and the tests compare that log with the calls they expect. SetUp has to empty the log
 * and register the types first, because listeners find methods by their registered names.
 */
#include <gtest/gtest.h>

#include "platform/reflect/BindableEvent.h"
#include "platform/reflect/TypeRegistry.h"
#include "tests/support/TestEngine.h"

namespace platform::testing {
namespace {

// A function-local static outlives a single test, so lines would leak from one test into the next
// if SetUp did not clear it.
std::vector<std::string>& Calls() {
    static std::vector<std::string> calls;
    return calls;
}

class Lamp : public Behaviour {
public:
    void TurnOn() { Calls().push_back(name() + ".TurnOn"); }
    void SetLevel(std::int32_t v) { Calls().push_back(name() + ".SetLevel " + std::to_string(v)); }
    // Logged in whole tenths under a different word, so 0.5 gives "SetLevelF 5" and the log shows
    // which overload ran.
    void SetLevel(float v) { Calls().push_back(name() + ".SetLevelF " + std::to_string(int(v * 10))); }
    void Say(std::string text) { Calls().push_back(name() + ".Say " + text); }
    // Logs the name of the transform's game object, not of the transform, and "none" for null.
    void Follow(Transform* t) { Calls().push_back(name() + ".Follow " + (t ? t->gameObject().name() : "none")); }
};

class SmartLamp : public Lamp {
public:
    void Blink() { Calls().push_back(name() + ".Blink"); }
};

// Never registered: a type the registry cannot walk up from.
class UnlistedLamp : public SmartLamp {};

// Takes a base type; fixed arguments of derived types must be accepted.
class Switchboard : public Behaviour {
public:
    void Connect(Lamp* lamp) { Calls().push_back("Connect " + (lamp ? lamp->name() : std::string("none"))); }
};

class BindableEventTest : public EngineTest {
protected:
    void SetUp() override {
        Calls().clear();
        auto& r = TypeRegistry::Global();
        RegisterCoreTypes(r);
        // The casts pick one overload each, since &Lamp::SetLevel alone is ambiguous as a template
        // argument. Both share a name and are told apart later by argument kind. Lamp is
        // registered before SmartLamp, which names it as its base.
        r.Register<Lamp, Behaviour>("Test.Lamp", "Test/Lamp")
            .Method<&Lamp::TurnOn>("TurnOn")
            .Method<static_cast<void (Lamp::*)(std::int32_t)>(&Lamp::SetLevel)>("SetLevel")
            .Method<static_cast<void (Lamp::*)(float)>(&Lamp::SetLevel)>("SetLevel")
            .Method<&Lamp::Say>("Say")
            .Method<&Lamp::Follow>("Follow");
        r.Register<SmartLamp, Lamp>("Test.SmartLamp").Method<&SmartLamp::Blink>("Blink");
        r.Register<Switchboard, Behaviour>("Test.Switchboard").Method<&Switchboard::Connect>("Connect");
    }
    // Names both the object and the component, because the log lines are built from the
    // component's own name().
    Lamp& MakeLamp(const char* n) {
        auto& go = CreateObject(n);
        auto& l = go.AddComponent<Lamp>();
        l.name(n);
        return l;
    }
};

TEST_F(BindableEventTest, RegistryKnowsNamesMenusBasesAndOverloads) {
    auto& r = TypeRegistry::Global();
    const TypeInfo* smart = r.Find("Test.SmartLamp");
    ASSERT_NE(smart, nullptr);
    EXPECT_EQ(smart->shortName(), "SmartLamp");
    EXPECT_EQ(r.Of<Lamp>()->menuPath, "Test/Lamp");
    EXPECT_TRUE(smart->IsA(*r.Of<Behaviour>()));
    EXPECT_NE(smart->FindMethod("TurnOn", ArgKind::None), nullptr) << "methods are inherited";
    EXPECT_NE(smart->FindMethod("SetLevel", ArgKind::Int), nullptr);
    EXPECT_NE(smart->FindMethod("SetLevel", ArgKind::Float), nullptr);
    // A name match is not enough: SetLevel exists for int and float, so asking for a string finds
    // nothing.
    EXPECT_EQ(smart->FindMethod("SetLevel", ArgKind::String), nullptr);
    // Inheritance goes one way; the base does not see a method of the derived type.
    EXPECT_EQ(r.Of<Lamp>()->FindMethod("Blink", ArgKind::None), nullptr);
    EXPECT_EQ(smart->kind, TypeKind::Behaviour);
    EXPECT_FALSE(smart->isAbstract());
    auto made = smart->factory();
    // The cast proves that the factory built the derived class and not just a Lamp.
    EXPECT_NE(dynamic_cast<SmartLamp*>(made.get()), nullptr);
}

TEST_F(BindableEventTest, AuthoredListenersRunInOrderBeforeCodeListeners) {
    Lamp& a = MakeLamp("a");
    Lamp& b = MakeLamp("b");
    IntBindableEvent e;
    // Added first yet expected last, so the order of adding does not put a code listener ahead of
    // the authored ones.
    e.AddListener([](std::int32_t v) { Calls().push_back("code " + std::to_string(v)); });
    // Passed forwards the event's 7 to the int overload. Void drops it, which lets a method
    // without parameters listen to an int event.
    ASSERT_TRUE(e.AddPersistentListener(b, "SetLevel", ListenerMode::Passed));
    ASSERT_TRUE(e.AddPersistentListener(a, "TurnOn", ListenerMode::Void));
    PersistentListener fixed;
    fixed.target = Ref<Object>(&a);
    fixed.method = "Say";
    fixed.mode = ListenerMode::String;
    fixed.stringArgument = "hello";
    // Pushed straight into the list, so the check in AddPersistentListener is not involved. The
    // listener's own "hello" replaces the event's 7.
    e.listeners().push_back(fixed);
    e.Invoke(7);
    EXPECT_EQ(Calls(), (std::vector<std::string>{"b.SetLevel 7", "a.TurnOn", "a.Say hello", "code 7"}));
}

TEST_F(BindableEventTest, UnknownMethodsAreRefusedAndMissingTargetsSkipped) {
    Lamp& a = MakeLamp("a");
    BindableEvent<> e;
    EXPECT_FALSE(e.AddPersistentListener(a, "Explode"));
    EXPECT_FALSE(e.AddPersistentListener(a, "SetLevel", ListenerMode::String));
    PersistentListener bad;
    bad.target = Ref<Object>(&a);
    bad.method = "SetLevel";
    bad.mode = ListenerMode::String;
    // Resolve returns a message when the listener cannot be bound and an empty string when it can.
    EXPECT_NE(e.Resolve(bad).find("taking string"), std::string::npos) << e.Resolve(bad);
    bad.method = "Nope";
    EXPECT_NE(e.Resolve(bad).find("no bindable method 'Nope'"), std::string::npos);

    // The doomed target is added ahead of the live one, so the log also shows that skipping it
    // does not stop later listeners.
    Lamp& gone = MakeLamp("gone");
    ASSERT_TRUE(e.AddPersistentListener(gone, "TurnOn", ListenerMode::Void));
    ASSERT_TRUE(e.AddPersistentListener(a, "TurnOn", ListenerMode::Void));
    DestroyImmediate(gone.gameObject());
    e.Invoke();
    EXPECT_EQ(Calls(), (std::vector<std::string>{"a.TurnOn"}));
}

TEST_F(BindableEventTest, ObjectArgumentsArePassedOrFixed) {
    Lamp& a = MakeLamp("a");
    auto& target = CreateObject("target");
    TransformBindableEvent e;
    ASSERT_TRUE(e.AddPersistentListener(a, "Follow", ListenerMode::Passed));
    e.Invoke(&target.transform());
    PersistentListener fixed;
    fixed.target = Ref<Object>(&a);
    fixed.method = "Follow";
    fixed.mode = ListenerMode::Object;
    fixed.objectArgument = Ref<Object>(&target.transform());
    // An event without parameters can still call Follow, because Object mode takes the argument
    // from the listener itself.
    BindableEvent<> v;
    v.listeners().push_back(fixed);
    v.Invoke();
    EXPECT_EQ(Calls(), (std::vector<std::string>{"a.Follow target", "a.Follow target"}));
}

TEST_F(BindableEventTest, CodeListenersCanBeRemoved) {
    FloatBindableEvent e;
    int calls = 0;
    auto t = e.AddListener([&](float) { ++calls; });
    e.Invoke(1.0f);
    e.RemoveListener(t);
    e.Invoke(1.0f);
    EXPECT_EQ(calls, 1);
}

TEST_F(BindableEventTest, AFixedObjectArgumentOfADerivedTypeIsAccepted) {
    auto& board = CreateObject("board").AddComponent<Switchboard>();
    struct Case {
        const char* name;
        Object* argument;
        bool accepted;
    };
    auto& lampObject = CreateObject("lamps");
    Lamp& plain = lampObject.AddComponent<Lamp>();
    SmartLamp& smart = lampObject.AddComponent<SmartLamp>();
    UnlistedLamp& unlisted = lampObject.AddComponent<UnlistedLamp>();
    plain.name("plain");
    smart.name("smart");
    unlisted.name("unlisted");
    // UnlistedLamp has no registry entry, so accepting it takes more than a walk up the registered
    // bases. The transform is a valid Object but not a Lamp.
    const Case cases[] = {
        {"the parameter's own type", &plain, true},
        {"a registered derived type", &smart, true},
        {"an unregistered derived type", &unlisted, true},
        {"an unrelated type", &lampObject.transform(), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Calls().clear();
        PersistentListener fixed;
        fixed.target = Ref<Object>(&board);
        fixed.method = "Connect";
        fixed.mode = ListenerMode::Object;
        fixed.objectArgument = Ref<Object>(c.argument);
        BindableEvent<> e;
        EXPECT_EQ(e.Resolve(fixed).empty(), c.accepted) << e.Resolve(fixed);
        e.listeners().push_back(fixed);
        e.Invoke();
        // Refused means not called at all; a call with null would have logged "Connect none" and
        // made the count 1.
        EXPECT_EQ(Calls().size(), c.accepted ? 1u : 0u);
    }
}

TEST_F(BindableEventTest, RegisteringATypeAgainAddsItsNewMethodsAndKeepsTheOldOnes) {
    auto& r = TypeRegistry::Global();
    // Held across the second registration: the same addresses afterwards show that the entry is
    // extended in place and not rebuilt.
    const TypeInfo* smart = r.Of<SmartLamp>();
    const MethodInfo* blink = smart->FindMethod("Blink", ArgKind::None);
    ASSERT_NE(blink, nullptr);
    r.Register<SmartLamp, Lamp>("Test.SmartLampAgain")
        .Method<&SmartLamp::Blink>("Blink")
        .Method<&SmartLamp::TurnOn>("SwitchOn");
    EXPECT_EQ(r.Of<SmartLamp>(), smart);
    EXPECT_EQ(smart->fullName, "Test.SmartLamp") << "the first name stays";
    EXPECT_EQ(r.Find("Test.SmartLampAgain"), nullptr);
    EXPECT_EQ(smart->FindMethod("Blink", ArgKind::None), blink)
        << "a method already there is kept, not doubled";
    EXPECT_NE(smart->FindMethod("SwitchOn", ArgKind::None), nullptr) << "the new method is merged";
}

}  // namespace
}  // namespace platform::testing
