// Queries and sweeps skip the parts of the query tree holding no layer they want. Whatever is skipped,
// they must answer exactly as a scan over every collider filtered by layer would, in both parts of the
// tree and right after a layer changes.
#include <array>
#include <set>
#include <string>
#include <vector>

#include "tests/platform/physics/PhysicsTestSupport.h"

namespace platform::testing {
namespace {

class LayerPruningTest : public PhysicsTest {
protected:
    // A 12 x 4 x 4 grid of spheres. The x < 6 half is all layer 8, so whole subtrees hold that one layer;
    // the other half mixes layers 9 to 11.
    void BuildGrid() {
        for (int x = 0; x < 12; ++x)
            for (int y = 0; y < 4; ++y)
                for (int z = 0; z < 4; ++z) {
                    auto& s = Sphere("s" + std::to_string(colliders_.size()), {float(x) * 2.0f, float(y) * 2.0f, float(z) * 2.0f},
                                     0.6f);
                    s.gameObject().layer(x < 6 ? 8 : 9 + (x + y + z) % 3);
                    colliders_.push_back(&s);
                }
    }

    std::set<Collider*> Scan(const Vector3& c, float r, std::int32_t mask) const {
        std::set<Collider*> expected;
        for (Collider* collider : colliders_)
            if (collider->isActiveAndEnabled() && ((mask >> collider->gameObject().layer()) & 1) &&
                math::Distance(collider->ClosestPoint(c), c) <= r + 1e-4f)
                expected.insert(collider);
        return expected;
    }

    std::set<Collider*> Overlap(const Vector3& c, float r, std::int32_t mask) {
        std::array<Collider*, 256> found{};
        const int n = Physics::OverlapSphereNonAlloc(c, r, found, mask);
        return {found.begin(), found.begin() + n};
    }

    void ExpectMaskedQueriesMatchAScan(const char* when) {
        SCOPED_TRACE(when);
        const std::int32_t masks[] = {1 << 8, 1 << 9, (1 << 10) | (1 << 11), (1 << 8) | (1 << 11), 1 << 20, ~0};
        const Vector3 probes[] = {{3, 3, 3}, {12, 3, 3}, {17, 1, 5}, {0, 0, 0}, {22, 6, 6}};
        for (std::int32_t mask : masks)
            for (const Vector3& p : probes)
                for (float r : {1.0f, 4.0f, 30.0f})
                    EXPECT_EQ(Overlap(p, r, mask), Scan(p, r, mask)) << "mask " << mask << " at " << p.x << " radius " << r;
        // A ray along each row of x hits the row's colliders of the wanted layers.
        for (std::int32_t mask : masks)
            for (int y = 0; y < 4; ++y) {
                std::size_t expected = 0;
                for (Collider* c : colliders_)
                    if (c->transform().position().y == float(y) * 2.0f && c->transform().position().z == 4.0f &&
                        ((mask >> c->gameObject().layer()) & 1))
                        ++expected;
                EXPECT_EQ(Physics::RaycastAll(Ray({-5, float(y) * 2.0f, 4.0f}, {1, 0, 0}), 100.0f, mask).size(), expected)
                    << "mask " << mask << " row " << y;
            }
    }

    std::vector<Collider*> colliders_;
};

TEST_F(LayerPruningTest, MaskedQueriesFindExactlyTheWantedLayersInBothPartsOfTheTree) {
    BuildGrid();
    ExpectMaskedQueriesMatchAScan("freshly added");
    Step(60);
    ExpectMaskedQueriesMatchAScan("settled");
}

TEST_F(LayerPruningTest, ALayerChangeIsSeenByTheNextQuery) {
    BuildGrid();
    auto& ball = Sphere("ball", {30, 0, 0}, 0.5f);
    Body(ball, true);
    ball.gameObject().layer(8);
    colliders_.push_back(&ball);
    Step(60);  // the grid settles; the body stays in the dynamic part

    // One settled collider inside the all-8 half, one in the mixed half, and the body's collider move
    // to a layer no other collider uses; no step between the change and the queries.
    for (Collider* c : {colliders_[5], colliders_[120], static_cast<Collider*>(&ball)}) {
        SCOPED_TRACE(c->gameObject().name());
        const Vector3 p = c->transform().position();
        const int old = c->gameObject().layer();
        c->gameObject().layer(20);
        EXPECT_EQ(Overlap(p, 0.1f, 1 << 20), std::set<Collider*>{c});
        EXPECT_EQ(Overlap(p, 0.1f, 1 << old), std::set<Collider*>{});
        RaycastHit hit;
        ASSERT_TRUE(Physics::Raycast(Ray(p + Vector3(0, 10, 0), {0, -1, 0}), hit, 20.0f, 1 << 20));
        EXPECT_EQ(hit.collider.get(), c);
        ExpectMaskedQueriesMatchAScan("after the change");
        c->gameObject().layer(old);
        EXPECT_EQ(Overlap(p, 0.1f, 1 << old), std::set<Collider*>{c});
        EXPECT_EQ(Overlap(p, 0.1f, 1 << 20), std::set<Collider*>{});
    }
    Step(60);
    ExpectMaskedQueriesMatchAScan("settled again");
}

// A collider on a child object keeps its own layer for queries, but as part of its body it collides
// by the body's layer: the continuous sweep must still find it when only the body's layer collides.
TEST_F(LayerPruningTest, SweepsFindBodyPartsByTheirBodysLayer) {
    constexpr int kShot = 14, kBody = 8, kPart = 13;
    Physics::IgnoreLayerCollision(kShot, kPart);
    GameObject& holder = Object("holder", {5, 0, 0});
    holder.layer(kBody);
    Body(holder.AddComponent<ContactLog>(), true);
    GameObject& part = Object("part", {5, 0, 0}, &holder.transform());
    part.layer(kPart);
    part.AddComponent<BoxCollider>().size({0.1f, 4, 4});
    // Many colliders of the part's layer elsewhere, so the part's layer fills subtrees of its own.
    for (int i = 0; i < 40; ++i) Box("other" + std::to_string(i), {float(i), 20, 0}).gameObject().layer(kPart);
    Step(60);

    auto& shot = Sphere("shot", {0, 0, 0}, 0.1f);
    shot.gameObject().layer(kShot);
    auto& rb = Body(shot);
    rb.collisionDetectionMode(CollisionDetectionMode::Continuous);
    rb.velocity({500, 0, 0});  // 10 units per step
    Step(3);
    EXPECT_LT(shot.transform().position().x, 5.0f) << "stopped at the wall";

    // Once the body's layer is ignored as well, the shot passes.
    shot.transform().position({0, 0, 0});
    rb.velocity({500, 0, 0});
    Physics::IgnoreLayerCollision(kShot, kBody);
    Step(3);
    EXPECT_GT(shot.transform().position().x, 5.0f);
}

}  // namespace
}  // namespace platform::testing
