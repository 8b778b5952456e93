#pragma once
// Small component and data-asset types that exercise every kind of authored field.
#include <array>
#include <span>
#include <string>
#include <vector>

#include "platform/content/TemplateRef.h"
#include "platform/core/Archive.h"
#include "platform/core/Behaviour.h"
#include "platform/core/DataAsset.h"
#include "platform/core/GameObject.h"
#include "platform/reflect/BindableEvent.h"

namespace contenttest {

using namespace platform;

enum class UnitKind { Soldier, Vehicle, Turret };
std::span<const EnumEntry> EnumEntries(UnitKind*);

struct Range {
    float min = 0.0f;
    float max = 1.0f;
    void Serialize(Archive& ar) {
        ar.Field("min", min);
        ar.Field("max", max);
    }
};

class Counter;

class Probe : public Behaviour {
public:
    float m_maxHealth = 100.0f;
    UnitKind type = UnitKind::Soldier;
    std::int32_t count = 0;
    std::int64_t big = 0;
    std::uint32_t bits = 0;
    double precise = 0.0;
    bool flag = false;
    std::string label;
    Vector2 size{0, 0};
    Vector3 offset{0, 0, 0};
    Quaternion turn{1, 0, 0, 0};
    Color tint = Color::White();
    Range range;
    std::vector<Range> ranges;
    std::array<std::int32_t, 3> slots{};
    std::vector<std::string> tags;
    Ref<GameObject> target;
    Ref<Transform> muzzle;
    Ref<Probe> partner;
    Ref<Counter> counter;
    Ref<GameObject> prefab;
    std::vector<Ref<Probe>> allies;
    VoidBindableEvent onFired;
    FloatBindableEvent onValue;

    // Run-time state: not visited.
    float currentHealth = -1.0f;
    int afterLoadCalls = 0;
    int awakeCalls = 0;
    int enableCalls = 0;
    int fired = 0;
    float healed = 0.0f;

    void Serialize(Archive& ar) override;
    void OnAfterLoad() override {
        ++afterLoadCalls;
        currentHealth = m_maxHealth;
    }
    void Awake() override { ++awakeCalls; }
    void OnEnable() override { ++enableCalls; }

    void Fire() { ++fired; }
    void Heal(float amount) { healed += amount; }
};

// A component that is not a behaviour (no enabled flag).
class Plain : public Component {
public:
    std::int32_t number = 0;
    void Serialize(Archive& ar) override { ar.Field("number", number); }
};

class Counter : public DataAsset {
public:
    std::int32_t value = 0;
    Ref<GameObject> prefab;
    Ref<Counter> next;
    // Run-time state.
    int awakeCalls = 0;
    int afterLoadCalls = 0;
    int increments = 0;

    void Serialize(Archive& ar) override {
        ar.Field("value", value);
        ar.Field("prefab", prefab);
        ar.Field("next", next);
    }
    void OnAfterLoad() override { ++afterLoadCalls; }
    void Awake() override { ++awakeCalls; }
    void Increment() { ++increments; }
};

// A data asset that names a template object it needs only later.
class Roster : public DataAsset {
public:
    TemplateRef<Probe> leader;
    std::vector<TemplateRef<Probe>> reserves;
    void Serialize(Archive& ar) override {
        ar.Field("leader", leader);
        ar.Field("reserves", reserves);
    }
};

// A component whose fields carry authored ranges.
class Bounded : public Component {
public:
    std::int32_t slots = 4;
    std::uint32_t budget = 10;
    std::int64_t ticks = 0;
    float scale = 1.0f;
    double weight = 1.0;
    std::vector<std::int32_t> levels;
    Vector3 extent{1.0f};
    void Serialize(Archive& ar) override {
        ar.Field("slots", slots, FieldRange{1, 64});
        ar.Field("budget", budget, FieldRange::AtMost(1000));
        ar.Field("ticks", ticks, FieldRange::AtLeast(-5));
        ar.Field("scale", scale, {"size"}, FieldRange{0.5, 2});
        ar.Field("weight", weight, FieldRange{0, 1e6});
        ar.Field("levels", levels, FieldRange{0, 9});
        ar.Field("extent", extent, FieldRange{0, 100});
    }
};

// A component whose visit meets its fields in another order when reading than when writing: a copy
// cannot replay it in order and must match the fields by name.
class Reordered : public Component {
public:
    std::int32_t a = 0;
    std::string b;
    void Serialize(Archive& ar) override {
        if (ar.isReading()) ar.Field("b", b);
        ar.Field("a", a);
        if (!ar.isReading()) ar.Field("b", b);
    }
};

// A component type that is registered without a factory (abstract for the loader).
class Unmakeable : public Behaviour {
public:
    explicit Unmakeable(int) {}
};

void RegisterContentTestTypes();

}  // namespace contenttest
