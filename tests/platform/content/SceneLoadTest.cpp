// Loading a scene with every kind of field, and the load -> write -> load round trip.
#include <gtest/gtest.h>

#include <cmath>

#include "ContentTestSupport.h"
#include "platform/content/ContentWriter.h"
#include "platform/content/SceneManager.h"

namespace contenttest {
namespace {

// Looks at root objects only, never at children, and returns the first match in root order or null
// if there is none. The object still belongs to the scene. Searching by name keeps the tests
// independent of the order of the roots.
GameObject* FindRoot(Scene& scene, std::string_view name) {
    for (std::size_t i = 0; i < scene.rootCount(); ++i)
        if (scene.rootAt(i).name() == name) return &scene.rootAt(i);
    return nullptr;
}

class SceneLoadTest : public ContentTest {};

// The expected values are those stored in the good fixture tree, so a change to its files has to
// be matched here, and in the other tests that load the same tree.
TEST_F(SceneLoadTest, ReadsEveryKindOfFieldAndResolvesReferences) {
    SceneManager& sm = SceneManager::Install(engine(), FixtureRoot("good"));
    Scene* scene = sm.LoadScene(0);
    ASSERT_NE(scene, nullptr);
    EXPECT_EQ(scene->name(), "Main");
    EXPECT_EQ(sm.GetActiveScene(), scene);

    GameObject* player = FindRoot(*scene, "Player");
    ASSERT_NE(player, nullptr);
    EXPECT_EQ(player->layer(), 3);
    EXPECT_EQ(player->tag(), "Player");
    EXPECT_TRUE(player->isNavigationStatic());
    EXPECT_EQ(player->transform().localPosition(), Vector3(1, 2, 3));
    // Euler angles read back from a rotation carry rounding, so this is not compared exactly as
    // position and scale are.
    EXPECT_NEAR(player->transform().localEulerAngles().y, 90.0f, 1e-3f);
    EXPECT_EQ(player->transform().localScale(), Vector3(2, 2, 2));

    auto* p = player->GetComponent<Probe>();
    ASSERT_NE(p, nullptr);
    EXPECT_FALSE(p->enabled());
    EXPECT_EQ(p->m_maxHealth, 80.0f);  // stored under its earlier name
    EXPECT_EQ(p->type, UnitKind::Vehicle);
    EXPECT_EQ(p->count, -5);
    // Nine billion does not fit in 32 bits, so this shows that the full 64-bit value is read.
    EXPECT_EQ(p->big, 9000000000LL);
    // Four billion lies above the signed 32-bit limit of 2147483647 but below the unsigned one of
    // 4294967295, so it must be read as unsigned.
    EXPECT_EQ(p->bits, 4000000000u);
    EXPECT_EQ(p->precise, 0.125);
    EXPECT_TRUE(p->flag);
    EXPECT_EQ(p->label, "hero");
    EXPECT_EQ(p->size, Vector2(4, 5));
    EXPECT_EQ(p->offset, Vector3(0.5f, -1, 2));
    // 0.70710677 is the sine of 45 degrees, the z part of a quarter turn about the z axis.
    EXPECT_NEAR(p->turn.z, 0.70710677f, 1e-6f);
    EXPECT_EQ(p->tint, (Color{1, 0.5f, 0.25f, 1}));  // three components: alpha 1
    EXPECT_EQ(p->range.min, 2.0f);
    EXPECT_EQ(p->range.max, 4.0f);
    ASSERT_EQ(p->ranges.size(), 2u);
    EXPECT_EQ(p->ranges[0].min, 1.0f);
    EXPECT_EQ(p->ranges[0].max, 1.0f);  // absent: keeps the default
    EXPECT_EQ(p->ranges[1].max, 9.0f);
    EXPECT_EQ(p->slots, (std::array<std::int32_t, 3>{1, 2, 3}));
    EXPECT_EQ(p->tags, (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(player->GetComponent<Plain>()->number, 42);

    GameObject& child = player->childAt(0);
    auto* childProbe = child.GetComponent<Probe>();
    EXPECT_EQ(p->target.get(), &child);
    EXPECT_EQ(p->muzzle.get(), &child.transform());
    ASSERT_EQ(p->allies.size(), 1u);
    EXPECT_EQ(p->allies[0].get(), childProbe);

    AssetDatabase& db = sm.database();
    auto* counter = db.LoadAsset<Counter>("assets/Counter.asset.json");
    ASSERT_NE(counter, nullptr);
    // The scene load already brought this asset in. LoadAsset must return that same object, or a
    // change made through one reference would not be seen through the other.
    EXPECT_EQ(p->counter.get(), counter);
    EXPECT_EQ(counter->value, 7);
    EXPECT_EQ(counter->name(), "Counter");  // named after its file
    EXPECT_EQ(counter->next->name(), "The Other");
    GameObject* drone = db.LoadTemplate("templates/Drone.template.json");
    EXPECT_EQ(p->prefab.get(), drone);
    EXPECT_EQ(counter->prefab.get(),
              drone);  // the cycle asset -> template -> asset closes on the same objects
    EXPECT_EQ(drone->GetComponent<Probe>()->counter.get(), counter);
    // A template is kept outside all scenes, and only the instances made from it are placed in
    // one.
    EXPECT_EQ(drone->scene(), nullptr);

    // The placed template instance, with its overrides; references into it by "inside".
    GameObject* instance = FindRoot(*scene, "Drone A");
    ASSERT_NE(instance, nullptr);
    EXPECT_EQ(instance->tag(), "Player");  // from the template
    EXPECT_EQ(instance->transform().localPosition(), Vector3(5, 0, 0));
    auto* instanceProbe = instance->GetComponent<Probe>();
    EXPECT_EQ(instanceProbe->m_maxHealth, 99.0f);
    EXPECT_EQ(instanceProbe->label, "overridden");
    // The template's own maximum is 250 and the override makes it 99. The hook derives
    // currentHealth from the maximum, so running it before the overrides would leave 250 here.
    EXPECT_EQ(instanceProbe->currentHealth, 99.0f) << "the after-load hook runs after the overrides";
    EXPECT_EQ(instanceProbe->afterLoadCalls, 1);
    // The child is called Muzzle in the template, so its name is overridden too. The reference to
    // it must still lead to the instance's child, not to the template's.
    EXPECT_EQ(instance->childAt(0).name(), "Barrel");
    EXPECT_EQ(instanceProbe->muzzle.get(), &instance->childAt(0).transform());
    // This reference crosses from one root object to a child deep in another, so it can be
    // resolved only once the template instance exists.
    EXPECT_EQ(p->partner.get(), instance->childAt(0).GetComponent<Probe>());

    // Listeners were resolved at load and call the right objects.
    p->onFired.Invoke();
    EXPECT_EQ(childProbe->fired, 1);
    // The event has two listeners: one raises the child's count, the other switches the child
    // object off.
    EXPECT_FALSE(child.activeSelf());
    p->onValue.Invoke(1.0f);
    // The child is inactive by now, and its listener is called all the same. The result is 3.5
    // although 1.0 was passed, so it does not come from the argument alone.
    EXPECT_EQ(childProbe->healed, 3.5f);

    // Lifecycle: loaded objects are active; the disabled behaviour got Awake but no OnEnable.
    EXPECT_EQ(p->afterLoadCalls, 1);
    EXPECT_EQ(p->awakeCalls, 1);
    EXPECT_EQ(p->enableCalls, 0);
    // The asset is reached from the scene, from the template and by path, yet it is woken once
    // because all of them share one object.
    EXPECT_EQ(counter->awakeCalls, 1);
    EXPECT_EQ(counter->afterLoadCalls, 1);
}

TEST_F(SceneLoadTest, LoadWriteLoadRoundTripIsStable) {
    SceneManager& sm = SceneManager::Install(engine(), FixtureRoot("good"));
    Scene* scene = sm.LoadScene(0);
    ASSERT_NE(scene, nullptr);
    WrittenFile first = WriteSceneFile(*scene, sm.database(), "scenes/Main.scene.json");
    ASSERT_TRUE(first.ok()) << Lines(first.errors);

    // Reload the written scene from a copy of the tree and write it again.
    TempContent copy;
    // The written scene still refers to assets and templates by path, so the whole tree is copied
    // first and the scene file replaced afterwards. In the other order the copy would meet a file
    // that already exists. The fixture tree itself stays unchanged.
    std::filesystem::copy(FixtureRoot("good"), copy.root(), std::filesystem::copy_options::recursive);
    copy.Write("scenes/Main.scene.json", first.text);
    // A second engine keeps the reloaded scene apart from the first, which is still loaded.
    TestEngine other;
    SceneManager& sm2 = SceneManager::Install(other.engine(), copy.root());
    Scene* again = sm2.LoadScene(0);
    ASSERT_NE(again, nullptr) << first.text;
    WrittenFile second = WriteSceneFile(*again, sm2.database(), "scenes/Main.scene.json");
    ASSERT_TRUE(second.ok()) << Lines(second.errors);
    // The two written texts are compared with each other and not with the fixture file, which may
    // use earlier field names and places a template where the writer puts out the full objects.
    EXPECT_EQ(first.text, second.text);

    // Equal texts alone would also result if the writer dropped the same field both times, so some
    // values are checked again on the reloaded objects.
    GameObject* player = FindRoot(*again, "Player");
    ASSERT_NE(player, nullptr);
    auto* p = player->GetComponent<Probe>();
    EXPECT_EQ(p->m_maxHealth, 80.0f);
    EXPECT_EQ(p->type, UnitKind::Vehicle);
    EXPECT_EQ(p->big, 9000000000LL);
    EXPECT_EQ(p->target.get(), &player->childAt(0));
    EXPECT_EQ(p->counter.get(), sm2.database().LoadAsset("assets/Counter.asset.json"));
    EXPECT_EQ(p->onFired.listeners().size(), 2u);
    // The template instance is written out in full and keeps its overridden values.
    GameObject* drone = FindRoot(*again, "Drone A");
    ASSERT_NE(drone, nullptr);
    EXPECT_EQ(drone->GetComponent<Probe>()->m_maxHealth, 99.0f);
    // The instance is now made of ordinary objects in the file, so the reference that once led
    // inside a template has to survive as a plain one.
    EXPECT_EQ(p->partner.get(), drone->childAt(0).GetComponent<Probe>());
}

TEST_F(SceneLoadTest, AssetAndTemplateFilesRoundTrip) {
    SceneManager& sm = SceneManager::Install(engine(), FixtureRoot("good"));
    AssetDatabase& db = sm.database();
    GameObject* drone = db.LoadTemplate("templates/Drone.template.json");
    ASSERT_NE(drone, nullptr);
    WrittenFile t = WriteTemplateFile(*drone, db, "templates/Drone.template.json");
    WrittenFile a =
        WriteAssetFile(*db.LoadAsset("assets/Counter.asset.json"), db, "assets/Counter.asset.json");
    ASSERT_TRUE(t.ok()) << Lines(t.errors);
    ASSERT_TRUE(a.ok()) << Lines(a.errors);

    TempContent copy;
    std::filesystem::copy(FixtureRoot("good"), copy.root(), std::filesystem::copy_options::recursive);
    copy.Write("templates/Drone.template.json", t.text);
    // The template and the asset refer to each other, so both written files are put in place
    // before either is loaded, and the reload follows the cycle through written text only.
    copy.Write("assets/Counter.asset.json", a.text);
    // A bare database is enough here, since templates and assets load without an engine or a
    // scene.
    AssetDatabase db2(copy.root());
    GameObject* drone2 = db2.LoadTemplate("templates/Drone.template.json");
    ASSERT_NE(drone2, nullptr) << t.text;
    EXPECT_EQ(WriteTemplateFile(*drone2, db2, "templates/Drone.template.json").text, t.text);
    EXPECT_EQ(
        WriteAssetFile(*db2.LoadAsset("assets/Counter.asset.json"), db2, "assets/Counter.asset.json").text,
        a.text);
}

TEST_F(SceneLoadTest, FieldsAreReadByNameOrByEarlierName) {
    struct Case {
        const char* fields;
        float maxHealth;
        UnitKind type;
    };
    // Each field has a current and an earlier name, and either may be used. An enum can be given
    // by name or by number: counting from 0 through Soldier, Vehicle and Turret, 2 is Turret. The
    // empty object shows the defaults, 100 and Soldier.
    const Case cases[] = {
        {R"({"m_maxHealth": 10, "type": "Turret"})", 10, UnitKind::Turret},
        {R"({"maxHealth": 20, "enemy": "Vehicle"})", 20, UnitKind::Vehicle},
        {R"({"maxHealth": 30, "type": 2})", 30, UnitKind::Turret},
        {R"({})", 100, UnitKind::Soldier},
    };
    for (const Case& c : cases) {
        TempContent tree({{"build.json", R"({"scenes": ["s.scene.json"]})"},
                          {"s.scene.json",
                           std::string(R"({"objects": [{"components": [{"type": "Test.Probe", "fields": )") +
                               c.fields + "}]}]}"}});
        // A new engine for each case keeps the scene of the case before out of the way.
        TestEngine t;
        Scene* scene = SceneManager::Install(t.engine(), tree.root()).LoadScene(0);
        ASSERT_NE(scene, nullptr) << c.fields;
        auto* p = scene->rootAt(0).GetComponent<Probe>();
        EXPECT_EQ(p->m_maxHealth, c.maxHealth) << c.fields;
        EXPECT_EQ(p->type, c.type) << c.fields;
    }
}

}  // namespace
}  // namespace contenttest
