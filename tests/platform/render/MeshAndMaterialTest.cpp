// The primitive meshes' geometry, mesh clean-up, and material properties by name.
#include <gtest/gtest.h>

#include <string>

#include <cmath>

#include "tests/platform/render/RenderTestSupport.h"

namespace platform::testing {
namespace {

class MeshAndMaterialTest : public RenderTest {};

TEST_F(MeshAndMaterialTest, PrimitivesHaveTheirSizeAndOutwardFacingTriangles) {
    struct Case {
        PrimitiveType type;
        Vector3 extents;
        bool closed;         // every triangle faces away from the centre
        Vector3 faceNormal;  // for the flat ones
    };
    // Extents are half sizes, so the capsule is 1 wide and 2 high and the plane is 10 by 10. The
    // flat shapes need a given normal because their centre lies in their own surface and gives no
    // outward direction.
    const Case cases[] = {
        {PrimitiveType::Cube, {0.5f, 0.5f, 0.5f}, true, {}},
        {PrimitiveType::Sphere, {0.5f, 0.5f, 0.5f}, true, {}},
        {PrimitiveType::Capsule, {0.5f, 1.0f, 0.5f}, true, {}},
        {PrimitiveType::Cylinder, {0.5f, 1.0f, 0.5f}, true, {}},
        {PrimitiveType::Plane, {5.0f, 0.0f, 5.0f}, false, {0, 1, 0}},
        {PrimitiveType::Quad, {0.5f, 0.5f, 0.0f}, false, {0, 0, -1}},
    };
    // Each shape and its coarse forms: the same bounds and winding, fewer triangles for round shapes.
    for (int level = 0; level <= 2; ++level)
        for (const Case& c : cases) {
            // Level 0 is the full shape; 1 and 2 are its coarser forms.
            const Mesh& mesh =
                level == 0 ? Mesh::GetPrimitive(c.type) : Mesh::GetCoarsePrimitive(c.type, level);
            SCOPED_TRACE(std::string(mesh.name()) + " level " + std::to_string(level));
            if (level == 0) {
                EXPECT_EQ(&Mesh::GetPrimitive(c.type), &mesh);  // made once
                EXPECT_EQ(Mesh::FindPrimitive(mesh.name()), &mesh);
            } else {
                EXPECT_EQ(&Mesh::GetCoarsePrimitive(c.type, level), &mesh);
                const Mesh& finer =
                    level == 1 ? Mesh::GetPrimitive(c.type) : Mesh::GetCoarsePrimitive(c.type, 1);
                // Round shapes must lose triangles at each step. The cube has nothing to lose, so
                // like the flat shapes it returns the full mesh itself.
                if (c.closed && c.type != PrimitiveType::Cube)
                    EXPECT_LT(mesh.triangleCount(), finer.triangleCount());
                else
                    EXPECT_EQ(&mesh, &Mesh::GetPrimitive(c.type));  // flat shapes are their own coarse form
            }
            EXPECT_EQ(mesh.primitiveType(), c.type);
            ExpectNear(mesh.bounds().center, Vector3(0), 1e-5f);
            ExpectNear(mesh.bounds().extents, c.extents, 1e-4f);
            ASSERT_GT(mesh.triangleCount(), 0);
            EXPECT_EQ(mesh.normals().size(), mesh.vertices().size());
            EXPECT_EQ(mesh.uv().size(), mesh.vertices().size());
            const auto& v = mesh.vertices();
            const auto& t = mesh.triangles();
            int wrong = 0;
            for (std::size_t i = 0; i < t.size(); i += 3) {
                const Vector3 a = v[t[i]], b = v[t[i + 1]], d = v[t[i + 2]];
                const Vector3 cross = glm::cross(b - a, d - a);
                // A centred convex shape has its outward side in the direction of the triangle's
                // midpoint, since the origin is inside it.
                const Vector3 out = c.closed ? (a + b + d) / 3.0f : c.faceNormal;
                // The cross product's direction depends on the order of the vertices. On the quad,
                // (0,0), (0,1), (1,0) gives (0, 0, -1), which agrees with its normal. A triangle
                // without area gives 0 and counts as wrong too.
                if (glm::dot(cross, out) <= 0) ++wrong;
            }
            EXPECT_EQ(wrong, 0);
        }
    EXPECT_EQ(Mesh::FindPrimitive("Teapot"), nullptr);
}

TEST_F(MeshAndMaterialTest, MeshesDropBrokenTrianglesAndMismatchedAttributes) {
    Mesh& mesh = engine().CreateAsset<Mesh>();
    mesh.vertices({{0, 0, 0}, {1, 0, 0}, {0, 2, 0}});
    mesh.normals({{0, 0, 1}});  // one normal for three vertices
    // Ten indices, of which one triangle survives: 0, 1, 7 names a vertex that does not exist, 2,
    // -1, 0 has a negative index, and the last 1 is an incomplete triple.
    mesh.triangles({0, 1, 2, 0, 1, 7, 2, -1, 0, 1});
    EXPECT_EQ(mesh.triangles(), (std::vector<std::int32_t>{0, 1, 2}));
    ExpectNear(mesh.bounds().size(), {1, 2, 0});
    mesh.vertices({{0, 0, 0}, {1, 0, 0}});  // fewer vertices: the triangle now names a missing one
    EXPECT_EQ(mesh.triangleCount(), 0);
    EXPECT_TRUE(mesh.normals().empty());
}

TEST_F(MeshAndMaterialTest, MaterialPropertiesByName) {
    Material& m = engine().CreateAsset<Material>();
    Texture2D& tex = engine().CreateAsset<Texture2D>(16, 8);
    RenderTexture& rt = engine().CreateAsset<RenderTexture>();

    EXPECT_TRUE(m.HasProperty("_Color"));
    EXPECT_TRUE(m.HasProperty("_MainTex"));
    EXPECT_FALSE(m.HasProperty("_ReflectionTex"));
    EXPECT_EQ(m.GetTexture("_ReflectionTex"), nullptr);
    // A float that was not set reads as 0 and is not an error.
    EXPECT_EQ(m.GetFloat("_Glossiness"), 0.0f);

    m.SetTexture("_MainTex", &tex);
    // The name "_MainTex" and mainTexture() reach the same texture.
    EXPECT_EQ(m.mainTexture(), &tex);
    m.SetTexture("_ReflectionTex", &rt);
    EXPECT_TRUE(m.HasProperty("_ReflectionTex"));
    EXPECT_EQ(m.GetTexture("_ReflectionTex"), &rt);
    m.SetTexture("_ReflectionTex", nullptr);  // replaces, keeps the property
    EXPECT_TRUE(m.HasProperty("_ReflectionTex"));
    // One entry: setting null replaced the value instead of adding a second, and "_MainTex" is not
    // counted in this list.
    EXPECT_EQ(m.textureProperties().size(), 1u);

    m.SetColor("_Color", Color{1, 0, 0, 1});
    EXPECT_EQ(m.color(), (Color{1, 0, 0, 1}));
    m.SetColor("_EmissionColor", Color{0, 1, 0, 1});
    EXPECT_EQ(m.GetColor("_EmissionColor"), (Color{0, 1, 0, 1}));
    m.SetFloat("_Glossiness", 0.25f);
    EXPECT_EQ(m.GetFloat("_Glossiness"), 0.25f);

    EXPECT_EQ(m.renderQueue(), 2000);
    m.transparent(true);
    EXPECT_EQ(m.renderQueue(), 3000);
    // An explicit queue wins over the 3000 that came from transparent.
    m.renderQueue(2450);
    EXPECT_EQ(m.renderQueue(), 2450);

    // A destroyed texture reads as none.
    engine().DestroyImmediate(tex);
    EXPECT_EQ(m.mainTexture(), nullptr);
}

TEST_F(MeshAndMaterialTest, RendererBoundsFollowTheTransform) {
    MeshRenderer& r = MakeCube({3, 0, 0});
    r.transform().localScale({2, 4, 1});
    r.transform().rotation(math::Euler(0, 90, 0));
    const Bounds b = r.bounds();
    ExpectNear(b.center, {3, 0, 0});
    // Scaling gives half sizes of (1, 2, 0.5); the quarter turn about Y then swaps x and z.
    ExpectNear(b.extents, {0.5f, 2, 1});
}

TEST_F(MeshAndMaterialTest, SpriteRectDefaultsToTheWholeTexture) {
    Sprite& s = engine().CreateAsset<Sprite>();
    // Without a texture the rect is a 1 by 1 unit, so it is not empty.
    EXPECT_EQ(s.rect(), (Rect{0, 0, 1, 1}));
    Texture2D& tex = engine().CreateAsset<Texture2D>(64, 32);
    s.texture(&tex);
    // Until a rect is set, it follows the texture's size.
    EXPECT_EQ(s.rect(), (Rect{0, 0, 64, 32}));
    s.rect({8, 8, 16, 16});
    EXPECT_EQ(s.rect(), (Rect{8, 8, 16, 16}));
    s.pixelsPerUnit(0);
    // Zero is not kept, so dividing by this value stays possible.
    EXPECT_GT(s.pixelsPerUnit(), 0.0f);
    tex.width(0);
    EXPECT_EQ(tex.width(), 1);
}

}  // namespace
}  // namespace platform::testing
