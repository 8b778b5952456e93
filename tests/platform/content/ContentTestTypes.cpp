/*
 * Defines how the test types are visited and makes them known to the global registry. Loading,
 * copying and the schema go by the names given here, so fixtures and expected messages must change
 * together with them.
 */
#include "ContentTestTypes.h"

#include "platform/reflect/TypeRegistry.h"

namespace contenttest {

// The pointer is unnamed and unused: its type alone selects the overload for UnitKind. The table
// is static because the returned span refers to it after the call.
std::span<const EnumEntry> EnumEntries(UnitKind*) {
    static constexpr EnumEntry entries[] = {{"Soldier", 0}, {"Vehicle", 1}, {"Turret", 2}};
    return entries;
}

void Probe::Serialize(Archive& ar) {
    Behaviour::Serialize(ar);
    // The names in braces are earlier ones that the schema still offers, marked as deprecated. The
    // counters such as fired and awakeCalls are left out of the visit, being run-time state.
    ar.Field("m_maxHealth", m_maxHealth, {"maxHealth"});
    ar.Field("type", type, {"enemy"});
    ar.Field("count", count);
    ar.Field("big", big);
    ar.Field("bits", bits);
    ar.Field("precise", precise);
    ar.Field("flag", flag);
    ar.Field("label", label);
    ar.Field("size", size);
    ar.Field("offset", offset);
    ar.Field("turn", turn);
    ar.Field("tint", tint);
    ar.Field("range", range);
    ar.Field("ranges", ranges);
    ar.Field("slots", slots);
    ar.Field("tags", tags);
    ar.Field("target", target);
    ar.Field("muzzle", muzzle);
    ar.Field("partner", partner);
    ar.Field("counter", counter);
    ar.Field("prefab", prefab);
    ar.Field("allies", allies);
    ar.Field("onFired", onFired);
    ar.Field("onValue", onValue);
}

// The ContentTest constructor calls this for every test, so registering the same types again in
// one process has to work.
void RegisterContentTestTypes() {
    TypeRegistry& r = TypeRegistry::Global();
    RegisterCoreTypes(r);
    r.Register<Probe, Behaviour>("Test.Probe", "Test/Probe")
        .Method<&Probe::Fire>("Fire")
        .Method<&Probe::Heal>("Heal");
    r.Register<Plain, Component>("Test.Plain");
    r.Register<Bounded, Component>("Test.Bounded");
    r.Register<Reordered, Component>("Test.Reordered");
    r.Register<Roster, DataAsset>("Test.Roster");
    r.Register<Counter, DataAsset>("Test.Counter", "Test/Counter").Method<&Counter::Increment>("Increment");
    // Its one declared constructor needs an int, so it cannot be made by default; the schema test
    // relies on it being left out of the component list.
    r.Register<Unmakeable, Behaviour>("Test.Unmakeable");
}

}  // namespace contenttest
