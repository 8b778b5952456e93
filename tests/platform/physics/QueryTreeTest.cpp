// The query structure moves colliders between its parts as they settle, move, leave and return; every
// query must keep answering exactly as a scan over all colliders would.
#include <algorithm>
#include <random>
#include <set>

#include "tests/platform/physics/PhysicsTestSupport.h"

namespace platform::testing {
namespace {

class QueryTreeTest : public PhysicsTest {
protected:
    void BuildGrid() {
        std::mt19937 rng(3);
        std::uniform_real_distribution<float> unit(0.0f, 1.0f);
        for (int x = 0; x < 6; ++x)
            for (int y = 0; y < 6; ++y)
                for (int z = 0; z < 6; ++z) {
                    const Vector3 p(float(x) * 3.0f, float(y) * 3.0f, float(z) * 3.0f);
                    const std::string name = "c" + std::to_string(colliders_.size());
                    switch ((x + y + z) % 3) {
                        case 0: colliders_.push_back(&Sphere(name, p, 0.3f + unit(rng))); break;
                        case 1: colliders_.push_back(&Box(name, p, Vector3(0.5f + unit(rng) * 1.5f))); break;
                        default: colliders_.push_back(&Capsule(name, p, 0.4f, 1.0f + unit(rng) * 2.0f, x % 3)); break;
                    }
                }
    }

    // Compares overlaps at many probes with a scan over the colliders still in the world.
    void ExpectQueriesMatchAScan(const char* when) {
        SCOPED_TRACE(when);
        Physics::SyncTransforms();
        std::mt19937 rng(5);
        std::uniform_real_distribution<float> coord(-2.0f, 17.0f);
        std::array<Collider*, 256> found{};
        for (int probe = 0; probe < 60; ++probe) {
            const Vector3 c(coord(rng), coord(rng), coord(rng));
            const float r = 0.5f + float(probe % 5);
            std::set<Collider*> expected;
            for (Collider* collider : colliders_)
                if (collider && collider->isActiveAndEnabled() &&
                    math::Distance(collider->ClosestPoint(c), c) <= r + 1e-4f)
                    expected.insert(collider);
            const int n = Physics::OverlapSphereNonAlloc(c, r, found);
            const std::set<Collider*> got(found.begin(), found.begin() + n);
            EXPECT_EQ(got, expected) << "probe " << probe;
            EXPECT_EQ(std::size_t(n), got.size()) << "no collider twice";
        }
        // A ray down each row along x hits every collider of the row still there.
        for (int y = 0; y < 6; ++y) {
            std::size_t inRow = 0;
            for (std::size_t i = 0; i < colliders_.size(); ++i)
                if (colliders_[i] && colliders_[i]->isActiveAndEnabled() && (i / 6) % 6 == std::size_t(y) && i % 6 == 2 &&
                    colliders_[i]->transform().position().y == float(y) * 3.0f)
                    ++inRow;
            EXPECT_EQ(Physics::RaycastAll(Ray({-10, float(y) * 3.0f, 6.0f}, {1, 0, 0})).size(), inRow) << "row " << y;
        }
    }

    std::vector<Collider*> colliders_;
};

TEST_F(QueryTreeTest, AnswersStayExactAsCollidersSettleMoveAndLeave) {
    BuildGrid();
    ExpectQueriesMatchAScan("freshly added");
    Step(60);
    ExpectQueriesMatchAScan("settled");

    // Move a few settled colliders, switch some off and destroy others.
    colliders_[7]->transform().position({40, 40, 40});
    colliders_[20]->transform().position(colliders_[20]->transform().position() + Vector3(0.7f, 0, 0));
    colliders_[33]->enabled(false);
    colliders_[34]->gameObject().SetActive(false);
    DestroyImmediate(colliders_[50]->gameObject());
    colliders_[50] = nullptr;
    for (int i = 60; i < 110; ++i) {
        DestroyImmediate(colliders_[std::size_t(i)]->gameObject());
        colliders_[std::size_t(i)] = nullptr;
    }
    ExpectQueriesMatchAScan("after changes");
    colliders_[33]->enabled(true);
    Step(60);
    ExpectQueriesMatchAScan("settled again");

    // Newcomers join, and a body sweeps through the settled part.
    for (int i = 0; i < 40; ++i) colliders_.push_back(&Sphere("late" + std::to_string(i), {float(i % 7) * 2.0f, 20, 1}, 0.5f));
    auto& ball = Sphere("ball", {-5, 4.5f, 4.5f}, 0.6f);
    Body(ball).velocity({10, 0, 0});
    colliders_.push_back(&ball);
    Step(45);
    ExpectQueriesMatchAScan("with newcomers and a moving body");
}

}  // namespace
}  // namespace platform::testing
