// Target indicators: pointers follow units across the screen and its edges, hide and show with their
// target, and authors take indicators from a pool.
#include <cmath>
#include <memory>

#include "Game/ObjectPoolingSystem/PoolSO.h"
#include "Game/ObjectPoolingSystem/PoolableObjectBehaviour.h"
#include "Game/UI/AuthorIndicatorUI.h"
#include "Game/UI/IndicatorTargetProvider.h"
#include "Game/UI/IndicatorUI.h"
#include "tests/Game/UI/GameUiFixture.h"

namespace gameui_test {
namespace {

using Game::ComponentDependencySource;
using Game::ObjectPoolingSystem::PoolableObjectBehaviour;
using Game::ObjectPoolingSystem::PoolSO;
using Game::UI::AuthorIndicatorUI;
using Game::UI::IndicatorTargetProvider;
using Game::UI::IndicatorUI;

class IndicatorTest : public GameUiTest {
protected:
    IndicatorTest() : canvas(MakeCanvas()), camera(MakeMainCamera()) {}

    // An indicator under the canvas whose pointer is its child.
    IndicatorUI& MakeIndicator(const std::string& name = "Indicator") {
        RectTransform& root = MakeRect(canvas.transform(), name);
        MakeRect(root.transform(), "Pointer", {0, 0}, {32, 32});
        auto& indicator = root.gameObject().AddComponent<IndicatorUI>();
        indicator._pointer = Game::RectTransformDependency(ComponentDependencySource::Child);
        return indicator;
    }

    Transform& MakeUnit(Vector3 at) {
        GameObject& g = CreateObject("Unit");
        g.transform().position(at);
        return g.transform();
    }

    static Vector2 At(IndicatorUI& indicator) {
        Vector3 p = indicator.pointer()->transform().position();
        EXPECT_FLOAT_EQ(p.z, 0.0f);
        return {p.x, p.y};
    }

    Canvas& canvas;
    Camera& camera;
};

TEST_F(IndicatorTest, FollowsAUnitAcrossTheScreenEdgesAndClampsTowardsIt) {
    IndicatorUI& indicator = MakeIndicator();
    Transform& unit = MakeUnit({0, 0, 10});
    indicator.SetTarget(&unit);
    // Within the view the pointer sits at the unit's screen point; past an edge it is held 100 px
    // inside that edge, on the side where the unit is; behind the camera it goes to the border.
    struct Case {
        Vector3 unit;
        bool onScreen;
        Vector2 expected;  // for the off-screen cases
    };
    const Case cases[] = {
        {{0, 0, 10}, true, {}},
        {{3, 1, 10}, true, {}},
        {{-4, -2, 10}, true, {}},
        {{40, 0, 10}, false, {1180, 360}},    // far right
        {{-40, 0, 10}, false, {100, 360}},    // far left
        {{0, 30, 10}, false, {640, 620}},     // above
        {{40, -40, 10}, false, {1180, 100}},  // beyond the bottom-right corner
        {{0, 0, -10}, false, {1180, 620}},    // straight behind: top-right corner
        {{-100, 0, -10}, false, {100, 360}},  // behind and far to the left: left margin
    };
    for (const Case& c : cases) {
        unit.position(c.unit);
        Step();
        SCOPED_TRACE(::testing::Message() << "unit at " << c.unit.x << ", " << c.unit.y << ", " << c.unit.z);
        EXPECT_TRUE(indicator.pointer()->gameObject().activeSelf());
        const Vector2 at = At(indicator);
        if (c.onScreen) {
            const Vector3 screen = camera.WorldToScreenPoint(c.unit);
            EXPECT_NEAR(at.x, screen.x, 1e-3);
            EXPECT_NEAR(at.y, screen.y, 1e-3);
            EXPECT_GT(at.x, 100.0f);
            EXPECT_LT(at.x, 1180.0f);
        } else {
            EXPECT_NEAR(at.x, c.expected.x, 1e-2);
            EXPECT_NEAR(at.y, c.expected.y, 1e-2);
        }
    }
}

TEST_F(IndicatorTest, EdgeHelpersForPointsBehindTheCamera) {
    IndicatorUI& indicator = MakeIndicator();
    struct Case {
        Vector3 inverted;
        Vector3 fixed;
    };
    const Case cases[] = {
        {{0.5f, 0.5f, 0}, {1, 1, 0}},          // both at the maximum: top-right corner
        {{0.3f, 0.7f, 0}, {0.3f, 1, 0}},       // y furthest out: top edge at 30 % of the width
        {{-5.0f, 0.5f, 0}, {-5.0f, 0.5f, 0}},  // a dominant negative side is left to the clamp
        {{2.0f, -2.0f, 0}, {1, -2.0f, 0}},     // a tie goes to the positive side
    };
    for (const Case& c : cases) {
        const Vector3 got = indicator.Vector3FixEdge(c.inverted);
        EXPECT_FLOAT_EQ(got.x, c.fixed.x);
        EXPECT_FLOAT_EQ(got.y, c.fixed.y);
    }
    EXPECT_EQ(indicator.Vector3Invert({0.7f, 0.25f, -3}), Vector3(1 - 0.7f, 0.75f, 0));
    EXPECT_FLOAT_EQ(indicator.Vector3Max({-1, -2, 9}), 0.0f);
    EXPECT_FLOAT_EQ(indicator.Vector3Min({1, 2, -9}), 0.0f);
    EXPECT_FLOAT_EQ(indicator.DirectionPreference(-3, 2), 3.0f);

    indicator.ClampIndicatorPosition(Vector2(0.3f * 1280, 720));
    EXPECT_EQ(At(indicator), Vector2(0.3f * 1280, 620));
}

TEST_F(IndicatorTest, WithoutClampingOffScreenPointersGoOffScreen) {
    IndicatorUI& indicator = MakeIndicator();
    indicator.clampInsideScreen.enabled = false;
    Transform& unit = MakeUnit({40, 0, 10});
    indicator.SetTarget(&unit);
    Step();
    EXPECT_GT(At(indicator).x, 1280.0f);
    unit.position({0, 0, -10});
    Step();
    EXPECT_EQ(At(indicator), Vector2(1280, 720));
}

TEST_F(IndicatorTest, ADestroyedTargetHidesThePointerAndANewOneShowsItAgain) {
    IndicatorUI& indicator = MakeIndicator();
    GameObject& pointerObject = indicator.pointer()->gameObject();
    Step();
    EXPECT_FALSE(pointerObject.activeSelf());  // no target yet
    Transform& first = MakeUnit({0, 0, 10});
    indicator.SetTarget(&first);
    Step();
    EXPECT_TRUE(pointerObject.activeSelf());
    platform::Destroy(first.gameObject());
    Step();
    Step();
    EXPECT_FALSE(pointerObject.activeSelf());
    Transform& second = MakeUnit({3, 0, 10});
    indicator.SetTarget(&second);
    Step();
    EXPECT_TRUE(pointerObject.activeSelf());
    EXPECT_NEAR(At(indicator).x, camera.WorldToScreenPoint({3, 0, 10}).x, 1e-3);
    indicator.SetTarget(nullptr);
    Step();
    EXPECT_FALSE(pointerObject.activeSelf());
}

TEST_F(IndicatorTest, BadInputNeverMovesThePointerToNaN) {
    IndicatorUI& indicator = MakeIndicator();
    Transform& unit = MakeUnit({0, 0, 10});
    indicator.SetTarget(&unit);
    Step();
    const Vector2 before = At(indicator);
    indicator.UpdatePosition({std::nanf(""), 0, 10});
    indicator.UpdatePosition({INFINITY, 0, 10});
    indicator.ClampIndicatorPosition(Vector2(std::nanf(""), 5));
    EXPECT_EQ(At(indicator), before);

    // Without a main camera nothing moves; a new main camera is picked up.
    platform::Destroy(camera.gameObject());
    Step();
    unit.position({3, 0, 10});
    Step();
    EXPECT_EQ(At(indicator), before);
    Camera& next = MakeMainCamera();
    Step();
    EXPECT_NEAR(At(indicator).x, next.WorldToScreenPoint({3, 0, 10}).x, 1e-3);

    // An indicator without a pointer, or outside any canvas, is harmless.
    GameObject& loose = CreateObject("Loose");
    auto& bare = loose.AddComponent<IndicatorUI>();
    bare.SetTarget(&unit);
    Step();
    SUCCEED();
}

TEST_F(IndicatorTest, AProviderHandsItsTargetOver) {
    IndicatorUI& indicator = MakeIndicator();
    Transform& unit = MakeUnit({0, 0, 10});
    GameObject& holder = CreateObject("Provider");
    holder.SetActive(false);
    auto& provider = holder.AddComponent<IndicatorTargetProvider>();
    provider.indicator = &indicator;
    provider.target = Game::TransformReference(Ref<Transform>(&unit));
    holder.SetActive(true);
    EXPECT_EQ(indicator.currentTarget(), &unit);
    provider.ProvideTarget(nullptr);
    EXPECT_EQ(indicator.currentTarget(), nullptr);

    // Reset finds the first indicator on the provider's object or below it.
    GameObject& group = CreateObject("Group");
    auto& resetting = group.AddComponent<IndicatorTargetProvider>();
    GameObject& child = CreateObject("Child", &group.transform());
    auto& below = child.AddComponent<IndicatorUI>();
    resetting.Reset();
    EXPECT_EQ(resetting.indicator.get(), &below);
}

class AuthorTest : public IndicatorTest {
protected:
    AuthorTest() {
        // The pooled indicator: its own object is the pointer, returned to the pool when hidden.
        templ = GameObject::CreateDetached("IndicatorTemplate");
        templ->AddComponent<RectTransform>().sizeDelta({32, 32});
        auto& poolable = templ->AddComponent<PoolableObjectBehaviour>();
        poolable.dumpOnDisable = true;
        templ->AddComponent<IndicatorUI>();
        pool = &engine().CreateAsset<PoolSO>();
        pool->m_poolableObject = Ref<Game::ObjectPoolingSystem::PoolableObject>(&poolable);
        pool->m_maxAmount = 2;
        pool->Initialize(&canvas.transform());
    }

    AuthorIndicatorUI& MakeAuthor(Vector3 at, bool authorOnEnable = true) {
        GameObject& g = CreateObject("Author");
        g.transform().position(at);
        g.SetActive(false);
        auto& author = g.AddComponent<AuthorIndicatorUI>();
        author.indicatorPool = pool;
        author.authorOnEnable = authorOnEnable;
        g.SetActive(true);
        return author;
    }

    std::unique_ptr<GameObject> templ;
    PoolSO* pool = nullptr;
};

TEST_F(AuthorTest, AuthorsTakeOneIndicatorAndLetItGoBackToThePool) {
    AuthorIndicatorUI& a = MakeAuthor({0, 0, 10});
    ASSERT_NE(a.indicator.get(), nullptr);
    EXPECT_EQ(a.indicator->currentTarget(), &a.transform());
    a.Author();  // already holding: nothing more is taken
    EXPECT_EQ(pool->itemsPooled(), 1);
    Step();
    EXPECT_NEAR(At(*a.indicator).x, 640, 1e-3);

    AuthorIndicatorUI& idle = MakeAuthor({1, 0, 10}, false);
    EXPECT_EQ(idle.indicator.get(), nullptr);
    EXPECT_EQ(pool->itemsPooled(), 1);
    idle.Author();
    ASSERT_NE(idle.indicator.get(), nullptr);
    AuthorIndicatorUI& late = MakeAuthor({2, 0, 10});
    EXPECT_EQ(late.indicator.get(), nullptr);  // pool exhausted: stays idle, nothing reported

    // Letting go clears the target; the hidden pointer returns itself to the pool.
    IndicatorUI* released = a.indicator.get();
    a.gameObject().SetActive(false);
    EXPECT_EQ(a.indicator.get(), nullptr);
    EXPECT_EQ(released->currentTarget(), nullptr);
    Step();
    EXPECT_FALSE(released->gameObject().activeSelf());
    EXPECT_EQ(pool->itemsPooled(), 1);
    late.Author();
    ASSERT_NE(late.indicator.get(), nullptr);
    a.gameObject().SetActive(true);  // re-enabled: would take a fresh one, but none is left
    EXPECT_EQ(a.indicator.get(), nullptr);
}

}  // namespace
}  // namespace gameui_test
