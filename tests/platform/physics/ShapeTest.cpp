// Closest points, bounds and the triangles colliders hand to the navigation mesh.
#include <cmath>
#include <functional>

#include "platform/core/Math.h"
#include "tests/platform/physics/PhysicsTestSupport.h"

namespace platform::testing {
namespace {

class ShapeTest : public PhysicsTest {};

TEST_F(ShapeTest, ClosestPointIsThePointItselfInsideAndOnTheSurfaceOutside) {
    struct Case {
        const char* name;
        std::function<Collider&(ShapeTest&)> build;
        Vector3 query;
        Vector3 expected;
    };
    // Expected points follow from the geometry. For a box each axis is clamped on its own, so (3,
    // 3, -3) becomes (1, 1, -1). Capsule height includes both caps, so height 3 ends 1.5 from the
    // centre.
    const Case cases[] = {
        {"box inside", [](ShapeTest& t) -> Collider& { return t.Box("b", {0, 0, 0}, Vector3(2)); }, {0.5f, -0.5f, 0.2f},
         {0.5f, -0.5f, 0.2f}},
        {"box outside a face", [](ShapeTest& t) -> Collider& { return t.Box("b", {0, 0, 0}, Vector3(2)); },
         {3, 0.5f, 0}, {1, 0.5f, 0}},
        {"box outside a corner", [](ShapeTest& t) -> Collider& { return t.Box("b", {0, 0, 0}, Vector3(2)); },
         {3, 3, -3}, {1, 1, -1}},
        {"turned box",
         [](ShapeTest& t) -> Collider& {
             auto& b = t.Box("b", {0, 0, 0}, Vector3(2));
             // A corner now points along X, so the nearest point to (3, 0, 0) is that corner,
             // sqrt(2) = 1.414 from the centre.
             b.transform().rotation(math::Euler(0, 0, 45));
             return b;
         },
         {3, 0, 0}, {std::sqrt(2.0f), 0, 0}},
        {"scaled box with a centre offset",
         [](ShapeTest& t) -> Collider& {
             auto& b = t.Box("b", {10, 0, 0}, Vector3(1));
             b.center({0, 1, 0});
             // The scale applies to the offset as well as the size: the centre rises by 1 * 2 = 2
             // and the top face is at y = 3.
             b.transform().localScale({2, 2, 2});
             return b;  // a cube of side 2 around (10, 2, 0)
         },
         {10, 6, 0}, {10, 3, 0}},
        {"sphere inside", [](ShapeTest& t) -> Collider& { return t.Sphere("s", {0, 0, 0}, 1.0f); }, {0.3f, 0.3f, 0},
         {0.3f, 0.3f, 0}},
        {"sphere outside", [](ShapeTest& t) -> Collider& { return t.Sphere("s", {0, 0, 0}, 1.0f); }, {0, -4, 0},
         {0, -1, 0}},
        {"capsule inside its cap", [](ShapeTest& t) -> Collider& { return t.Capsule("c", {0, 0, 0}, 0.5f, 3.0f); },
         {0, 1.3f, 0.1f}, {0, 1.3f, 0.1f}},
        {"capsule outside its side", [](ShapeTest& t) -> Collider& { return t.Capsule("c", {0, 0, 0}, 0.5f, 3.0f); },
         {2, 0.5f, 0}, {0.5f, 0.5f, 0}},
        {"capsule beyond its end", [](ShapeTest& t) -> Collider& { return t.Capsule("c", {0, 0, 0}, 0.5f, 3.0f, 0); },
         {5, 0, 0}, {1.5f, 0, 0}},
        {"mesh above its face", [](ShapeTest& t) -> Collider& { return t.Quad("q", {0, 0, 0}); }, {2, 0.5f, -0.5f},
         {0, 0.5f, -0.5f}},
        {"mesh past its edge", [](ShapeTest& t) -> Collider& { return t.Quad("q", {0, 0, 0}); }, {-1, 3, 0}, {0, 1, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Collider& target = c.build(*this);
        // Some builders turn or scale the object after adding the collider and no sync follows, so
        // ClosestPoint has to use the current transform.
        ExpectNear(target.ClosestPoint(c.query), c.expected);
        // The same answer whether or not the collider is in the world.
        target.enabled(false);
        ExpectNear(target.ClosestPoint(c.query), c.expected);
        DestroyImmediate(target.gameObject());
    }
}

TEST_F(ShapeTest, BoundsFollowRotationAndScale) {
    auto& box = Box("b", {1, 2, 3}, {2, 4, 2});
    // The half sizes are (1, 2, 1), and a quarter turn about Z swaps X and Y, giving (2, 1, 1).
    box.transform().rotation(math::Euler(0, 0, 90));
    const Bounds b = box.bounds();
    ExpectNear(b.center, {1, 2, 3});
    ExpectNear(b.extents, {2, 1, 1});
    auto& capsule = Capsule("c", {0, 0, 0}, 0.5f, 3.0f, 2);
    // With radius 1 the straight part is 3 - 2 * 1 = 1 long, down from 3 - 2 * 0.5 = 2, and the
    // half height stays 1.5.
    capsule.transform().localScale({2, 1, 1});
    // The radius scales by the larger cross axis (0.5 * 2); the straight part shrinks to keep the height.
    ExpectNear(capsule.bounds().extents, {1, 1, 1.5f});
}

// Each triangle of a closed shape faces away from the shape's core.
void ExpectOutward(const std::vector<Vector3>& v, const std::vector<int>& idx, std::size_t firstIndex,
                   const std::function<Vector3(const Vector3&)>& core) {
    // The cross product gives the normal set by the winding, and its dot product with the
    // direction from core to centroid is positive when the triangle faces out. A triangle with no
    // area gives 0 and fails too. firstIndex must be a multiple of three to stay aligned with the
    // triples.
    for (std::size_t t = firstIndex; t + 2 < idx.size(); t += 3) {
        const Vector3 a = v[std::size_t(idx[t])], b = v[std::size_t(idx[t + 1])], c = v[std::size_t(idx[t + 2])];
        const Vector3 centroid = (a + b + c) / 3.0f;
        EXPECT_GT(glm::dot(glm::cross(b - a, c - a), centroid - core(centroid)), 0.0f) << "triangle " << t / 3;
    }
}

TEST_F(ShapeTest, WorldTrianglesCoverTheShapeAndFaceOutwards) {
    // Starts with one vertex and one triangle already present, to show that appending keeps them
    // and offsets new indices.
    std::vector<Vector3> vertices{{9, 9, 9}};
    std::vector<int> indices{0, 0, 0};

    auto& box = Box("box", {5, 0, 0}, {2, 1, 4});
    box.transform().rotation(math::Euler(0, 30, 0));
    box.AppendWorldTriangles(vertices, indices);
    ASSERT_EQ(vertices.size(), 1u + 8u);
    // Six faces of two triangles make 36 indices, while the 8 corners are shared between faces.
    ASSERT_EQ(indices.size(), 3u + 36u);
    for (std::size_t i = 3; i < indices.size(); ++i) EXPECT_GE(indices[i], 1) << "indices are offset past what was there";
    for (std::size_t i = 1; i < vertices.size(); ++i)
        EXPECT_NEAR(math::Distance(vertices[i], {5, 0, 0}), std::sqrt(1.0f + 0.25f + 4.0f), 1e-4f);
    ExpectOutward(vertices, indices, 3, [](const Vector3&) { return Vector3(5, 0, 0); });

    const std::size_t sphereStart = indices.size();
    auto& sphere = Sphere("sphere", {0, 3, 0}, 2.0f);
    sphere.AppendWorldTriangles(vertices, indices);
    // Sphere vertices start at 9, after the one seed vertex and the 8 box corners.
    for (std::size_t i = 9; i < vertices.size(); ++i) EXPECT_NEAR(math::Distance(vertices[i], {0, 3, 0}), 2.0f, 1e-4f);
    ExpectOutward(vertices, indices, sphereStart, [](const Vector3&) { return Vector3(0, 3, 0); });

    const std::size_t capsuleStart = indices.size();
    const std::size_t capsuleVertices = vertices.size();
    auto& capsule = Capsule("capsule", {0, 0, 10}, 0.5f, 3.0f, 0);
    capsule.AppendWorldTriangles(vertices, indices);
    // Ends of the capsule's inner segment: half the height less the radius, 1.5 - 0.5 = 1, to each
    // side along X.
    const Vector3 p0(-1, 0, 10), p1(1, 0, 10);
    for (std::size_t i = capsuleVertices; i < vertices.size(); ++i) {
        const Vector3& p = vertices[i];
        // Projects the vertex onto the segment; 4 is its squared length. The tip (1.5, 0, 10)
        // gives 5 / 4 = 1.25, clamped to 1, so q is p1 and the distance is 0.5.
        const Vector3 q = p0 + (p1 - p0) * std::clamp(glm::dot(p - p0, p1 - p0) / 4.0f, 0.0f, 1.0f);
        EXPECT_NEAR(math::Distance(p, q), 0.5f, 1e-4f);
    }
    ExpectOutward(vertices, indices, capsuleStart, [&](const Vector3& p) {
        return p0 + (p1 - p0) * std::clamp(glm::dot(p - p0, p1 - p0) / 4.0f, 0.0f, 1.0f);
    });

    const std::size_t meshStart = indices.size();
    const int meshBase = int(vertices.size());
    auto& quad = Quad("quad", {0, -5, 0});
    quad.AppendWorldTriangles(vertices, indices);
    ASSERT_EQ(indices.size(), meshStart + 6);
    // An open quad has no inside to face away from, so its two triangles are compared index by
    // index, shifted by meshBase.
    const int expected[] = {0, 1, 2, 0, 2, 3};
    for (std::size_t i = 0; i < 6; ++i) EXPECT_EQ(indices[meshStart + i], meshBase + expected[i]);
    ExpectNear(vertices[std::size_t(meshBase)], {0, -6, -1});
}

TEST_F(ShapeTest, MeshDropsTrianglesThatPointOutsideItsVertices) {
    auto& mesh = Object("m", {0, 0, 0}).AddComponent<MeshCollider>();
    // Three vertices and eight indices: the first triple is valid, the second refers to vertex 7,
    // and the last two indices form an incomplete triangle. The latter two count as the 2 dropped.
    mesh.SetMesh({{0, 0, 0}, {0, 1, 0}, {0, 0, 1}}, {0, 1, 2, 0, 1, 7, 2, 1});
    EXPECT_EQ(mesh.triangleCount(), 1);
    EXPECT_EQ(log().CountContaining(LogLevel::Warning, "dropped 2 triangle"), 1u);
    // The remaining triangle still works: 0.2 + 0.2 is below 1, so the ray passes inside it.
    EXPECT_TRUE(Physics::Raycast({1, 0.2f, 0.2f}, {-1, 0, 0}));
}

}  // namespace
}  // namespace platform::testing
