// Cached and baked navigation meshes: a mesh built, copied from the build cache or read from a bake
// is the same mesh bit for bit; the same input hits, any change of geometry or settings misses; a
// bake is used only for exactly its input and a damaged or foreign one is ignored.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

#include "platform/core/Log.h"
#include "platform/navigation/NavMesh.h"
#include "platform/navigation/NavMeshBake.h"
#include "platform/navigation/NavMeshBuildCache.h"
#include "platform/navigation/NavMeshSourceMesh.h"
#include "platform/navigation/NavigationSystem.h"
#include "platform/navigation/internal/NavMeshBlob.h"
#include "tests/support/TestEngine.h"

namespace platform {
namespace {

// Ground with a few pillars: several tiles (tileSize 32 at the default cell size) so tile order and
// links between tiles are part of what must match.
NavMeshGeometry Level(float pillarX = 3.0f) {
    // The ground spans 24 by 24 units. With the default argument the first box covers x 2 to 4 and
    // z -1 to 1, so changing pillarX gives a level that differs in nothing but that box's
    // position.
    NavMeshGeometry g;
    g.AddPlane(-12, -12, 12, 12, 0);
    g.AddBox({pillarX - 1, 0, -1}, {pillarX + 1, 3, 1});
    g.AddBox({-6, 0, 4}, {-4, 3, 9});
    return g;
}
NavMeshBuildSettings Settings() {
    // Settings are part of what identifies a cached mesh, so tests that expect a hit or a bake
    // must pass these same values on both calls.
    NavMeshBuildSettings s;
    s.tileSize = 32;
    return s;
}

std::vector<unsigned char> ReadAll(const std::filesystem::path& p) {
    // A file that cannot be opened yields an empty vector rather than an error, so callers have to
    // check for emptiness themselves.
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}
void WriteAll(const std::filesystem::path& p, const std::vector<unsigned char>& bytes) {
    // The stream is a temporary, so it is flushed and closed at the end of this statement and the
    // next Obtain reads the full contents. It creates no directories: the parent must already
    // exist.
    std::ofstream(p, std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

class NavMeshBuildCacheTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Clear drops the entries but not the counters: the first test clears halfway and still
        // expects its earlier build and hit to be counted. Hence the separate ResetStats.
        cache.Clear();
        cache.ResetStats();
        // The running test's name is part of the path, so tests run in parallel processes do not
        // delete or read each other's bakes.
        bakes.directory =
            std::filesystem::temp_directory_path() /
            ("ds-navbake-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        // A bake left by an aborted run would turn an expected Built into Baked.
        std::filesystem::remove_all(bakes.directory);
        Log::AddSink(&log);
    }
    void TearDown() override {
        // The sink is registered by address and is a member of the fixture, so it must be taken
        // out before the fixture is destroyed.
        Log::RemoveSink(&log);
        std::filesystem::remove_all(bakes.directory);
        cache.Clear();
    }
    // Every call overwrites the same report, so a test must check or copy it before obtaining the
    // next mesh. The caller owns the mesh it gets, and it stays valid after the cache is cleared.
    std::unique_ptr<NavMeshData> Obtain(const NavMeshGeometry& g, const NavMeshBuildSettings& s,
                                        const NavMeshBakeOptions& b = {}) {
        return cache.Obtain(g, s, &report, b);
    }

    // This is the process-wide instance, so entries, counters and capacity outlive a test unless
    // they are reset.
    NavMeshBuildCache& cache = NavMeshBuildCache::Global();
    NavMeshBakeOptions bakes;
    NavMeshBuildReport report;
    CaptureLogSink log;
};

TEST_F(NavMeshBuildCacheTest, BuiltCachedAndBakedMeshesAreTheSameBitForBit) {
    const NavMeshGeometry g = Level();
    auto direct = NavMeshData::Build(g, Settings());
    auto again = NavMeshData::Build(g, Settings());
    ASSERT_TRUE(direct && again);
    // With only a few tiles, tile order and links would hardly be exercised, and equal
    // fingerprints would prove less.
    ASSERT_GT(direct->tileCount(), 4);
    EXPECT_EQ(direct->Fingerprint(), again->Fingerprint()) << "the builder itself must be deterministic";

    bakes.write = true;
    auto built = Obtain(g, Settings(), bakes);
    ASSERT_TRUE(built);
    EXPECT_EQ(report.origin, NavMeshOrigin::Built);
    // A copy, because the next two calls overwrite report and the baked result is compared with
    // these numbers further down.
    const NavMeshBuildReport builtReport = report;
    // A bake of this input is already on disk here, so Cached also shows that memory is consulted
    // before files.
    auto cached = Obtain(g, Settings(), bakes);
    EXPECT_EQ(report.origin, NavMeshOrigin::Cached);
    // Without this the third call would be another hit and the bake would never be read.
    cache.Clear();  // as in a fresh process
    auto baked = Obtain(g, Settings(), bakes);
    EXPECT_EQ(report.origin, NavMeshOrigin::Baked);
    ASSERT_TRUE(cached && baked);

    for (NavMeshData* m : {built.get(), cached.get(), baked.get()}) {
        EXPECT_EQ(m->Fingerprint(), direct->Fingerprint());
        EXPECT_EQ(m->tileCount(), direct->tileCount());
        EXPECT_EQ(m->polygonCount(), direct->polygonCount());
    }
    // The report now describes the baked mesh. Its counts, including the input triangles, must
    // read as if the mesh had just been built.
    EXPECT_EQ(report.tiles, builtReport.tiles);
    EXPECT_EQ(report.polygons, builtReport.polygons);
    EXPECT_EQ(report.inputTriangles, builtReport.inputTriangles);
    EXPECT_TRUE(report.built);

    // And they answer queries alike.
    NavMeshPath a, b;
    ASSERT_TRUE(direct->CalculatePath({-10, 0, -10}, {10, 0, 10}, NavMesh::AllAreas, a));
    ASSERT_TRUE(baked->CalculatePath({-10, 0, -10}, {10, 0, 10}, NavMesh::AllAreas, b));
    EXPECT_EQ(a.corners(), b.corners());

    // The three Obtain calls account for one build with its bake written, one hit and one bake
    // read. The two direct NavMeshData::Build calls bypass the cache and are not counted.
    const auto s = cache.stats();
    EXPECT_EQ(s.builds, 1u);
    EXPECT_EQ(s.hits, 1u);
    EXPECT_EQ(s.bakesRead, 1u);
    EXPECT_EQ(s.bakesWritten, 1u);
}

TEST_F(NavMeshBuildCacheTest, OnlyTheExactSameInputHits) {
    const NavMeshGeometry base = Level();
    ASSERT_TRUE(Obtain(base, Settings()));

    // The step is about 2.4e-7. The box's lower x edge becomes the next float after 2, while the
    // upper edge, 4 plus half a float step, rounds back to 4. A single coordinate value therefore
    // has to be enough to miss.
    NavMeshGeometry nudged = Level(std::nextafter(3.0f, 4.0f));  // one pillar moved by one float step
    NavMeshBuildSettings radius = Settings();
    radius.agentRadius += 0.1f;
    NavMeshBuildSettings tiles = Settings();
    tiles.tileSize = 48;
    NavMeshGeometry area = Level();
    // The extra plane lies clear of the ground, which ends at 12. Its last argument is the area,
    // the only difference between area and area2.
    area.AddPlane(20, 20, 24, 24, 0, 0);
    NavMeshGeometry area2 = Level();
    area2.AddPlane(20, 20, 24, 24, 0, 3);
    struct Case {
        const char* what;
        // A reference, so the geometries must outlive the table; they are locals declared before
        // it.
        const NavMeshGeometry& g;
        NavMeshBuildSettings s;
        NavMeshOrigin expected;
    };
    // The order matters, since each case leaves its mesh in the cache. "Each changed input again"
    // hits what the second case built, and the last case hits what the one before it built.
    const Case cases[] = {
        {"same input", base, Settings(), NavMeshOrigin::Cached},
        {"a vertex moved by one float step", nudged, Settings(), NavMeshOrigin::Built},
        {"another agent radius", base, radius, NavMeshOrigin::Built},
        {"another tile size", base, tiles, NavMeshOrigin::Built},
        {"an extra source", area, Settings(), NavMeshOrigin::Built},
        {"the same source with another area", area2, Settings(), NavMeshOrigin::Built},
        {"each changed input again", nudged, Settings(), NavMeshOrigin::Cached},
        {"settings that sanitize to the same values", base,
         [] {
             // The lookup works on sanitized settings: 1000 is clamped to kMaxSlope, so this case
             // builds and the next one, asking for kMaxSlope directly, finds the same entry.
             NavMeshBuildSettings s = Settings();
             s.maxSlope = 1000.0f;  // clamped, as is kMaxSlope itself
             return s;
         }(),
         NavMeshOrigin::Built},
        {"... and kMaxSlope itself", base,
         [] {
             NavMeshBuildSettings s = Settings();
             s.maxSlope = NavMeshBuildSettings::kMaxSlope;
             return s;
         }(),
         NavMeshOrigin::Cached},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto mesh = Obtain(c.g, c.s);
        ASSERT_TRUE(mesh);
        EXPECT_EQ(report.origin, c.expected);
        // Comparing with a fresh build catches a hit that returns some other input's mesh, which
        // the origin alone would not show.
        EXPECT_EQ(mesh->Fingerprint(), NavMeshData::Build(c.g, c.s)->Fingerprint());
    }
}

TEST_F(NavMeshBuildCacheTest, RefusedBuildsAreCachedWithTheirMessage) {
    NavMeshGeometry steep;
    // The normal is along (0, 1, -10), so the face is tilted about 84 degrees from level.
    const Vector3 v[3] = {{0, 0, 0}, {0, 10, 1}, {1, 0, 0}};  // a wall, nothing walkable
    const int idx[3] = {0, 1, 2};
    steep.AddTriangles(v, idx);
    EXPECT_FALSE(Obtain(steep, Settings()));
    const std::string message = report.message;
    EXPECT_FALSE(message.empty());
    EXPECT_FALSE(Obtain(steep, Settings()));
    // The refusal itself is an entry: the second call returns null again without a new build, and
    // must still deliver the original message.
    EXPECT_EQ(report.origin, NavMeshOrigin::Cached);
    EXPECT_EQ(report.message, message);
    EXPECT_FALSE(report.built);
}

TEST_F(NavMeshBuildCacheTest, ABakeIsUsedOnlyForExactlyItsInputAndWhenWhole) {
    const NavMeshGeometry g = Level();
    const NavMeshGeometry other = Level(-3.0f);
    const NavMeshBuildKey key = NavMeshBuildKey::Of(g, Settings());
    const NavMeshBuildKey otherKey = NavMeshBuildKey::Of(other, Settings());
    // The hash selects the bake file, so equal hashes would make the two bakes below overwrite
    // each other.
    ASSERT_NE(key.hash(), otherKey.hash());
    const std::uint64_t expected = NavMeshData::Build(g, Settings())->Fingerprint();
    bakes.write = true;
    ASSERT_TRUE(Obtain(g, Settings(), bakes));
    ASSERT_TRUE(Obtain(other, Settings(), bakes));
    const auto file = NavMeshBake::FileFor(bakes.directory, key);
    const auto otherFile = NavMeshBake::FileFor(bakes.directory, otherKey);
    const std::vector<unsigned char> good = ReadAll(file);
    ASSERT_FALSE(good.empty());
    // From here on bakes are only read, so a rebuild cannot replace the file a case has just
    // planted.
    bakes.write = false;

    // A bake is found by its input: another level's bake is not used for this one.
    cache.Clear();
    EXPECT_NE(Obtain(other, Settings(), bakes)->Fingerprint(), expected);
    EXPECT_EQ(report.origin, NavMeshOrigin::Baked);

    // Damaged or foreign files under this input's name: each is ignored, the mesh is built.
    std::vector<unsigned char> flipped = good;
    // The size stays the same, so only a check of the contents can notice this change.
    flipped[flipped.size() / 2] ^= 0x40;
    std::vector<unsigned char> truncated(good.begin(), good.begin() + std::ptrdiff_t(good.size() / 3));
    // The other level's bake, relabelled with this input's hash and a valid checksum: only the
    // stored input tells them apart.
    std::vector<unsigned char> relabelled = ReadAll(otherFile);
    // The hash starts at byte 16, after fields of 8, 4 and 4 bytes. This must follow the bake
    // file's layout if that ever changes.
    const std::size_t hashAt = 8 + 4 + 4;
    const std::uint64_t hash = key.hash();
    std::memcpy(relabelled.data() + hashAt, &hash, sizeof(hash));
    // The last 8 bytes hold the checksum of everything before them, so it has to be computed after
    // the hash has been patched in.
    const std::uint64_t sum = detail::HashBytes(std::span(relabelled).first(relabelled.size() - 8));
    std::memcpy(relabelled.data() + relabelled.size() - 8, &sum, sizeof(sum));
    struct Case {
        const char* what;
        std::vector<unsigned char> bytes;
        NavMeshOrigin expected;
    };
    const Case cases[] = {
        {"one bit flipped", flipped, NavMeshOrigin::Built},
        {"cut short", truncated, NavMeshOrigin::Built},
        {"empty", {}, NavMeshOrigin::Built},
        {"another input's mesh under this name", relabelled, NavMeshOrigin::Built},
        {"the good bake", good, NavMeshOrigin::Baked},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        WriteAll(file, c.bytes);
        // Otherwise the mesh from the previous case would be a hit and the planted file would not
        // be opened. The log is cleared too, so that warnings are counted per case.
        cache.Clear();
        log.Clear();
        auto mesh = Obtain(g, Settings(), bakes);
        ASSERT_TRUE(mesh);
        EXPECT_EQ(report.origin, c.expected);
        EXPECT_EQ(mesh->Fingerprint(), expected);
        EXPECT_EQ(log.CountContaining(LogLevel::Warning, "damaged"),
                  c.expected == NavMeshOrigin::Built ? 1u : 0u);
    }

    // No bake at all: built, and nothing is written without `write`.
    std::filesystem::remove(file);
    cache.Clear();
    EXPECT_EQ(Obtain(g, Settings(), bakes)->Fingerprint(), expected);
    EXPECT_EQ(report.origin, NavMeshOrigin::Built);
    EXPECT_FALSE(std::filesystem::exists(file));
}

TEST_F(NavMeshBuildCacheTest, AFailedBakeWriteIsReportedAndTheMeshStillBuilt) {
    std::filesystem::create_directories(bakes.directory.parent_path());
    // SetUp has removed this path, so the name is free for a plain file, and creating the bake
    // directory there must fail.
    WriteAll(bakes.directory, {'x'});  // a file where the directory should be
    bakes.write = true;
    EXPECT_TRUE(Obtain(Level(), Settings(), bakes));
    EXPECT_EQ(report.origin, NavMeshOrigin::Built);
    EXPECT_EQ(log.CountContaining(LogLevel::Warning, "not baked"), 1u);
    EXPECT_EQ(cache.stats().bakeWriteFailures, 1u);
    std::filesystem::remove(bakes.directory);
}

TEST_F(NavMeshBuildCacheTest, TheLeastRecentlyUsedMeshesGoFirstWhenFull) {
    const NavMeshGeometry a = Level(1), b = Level(2), c = Level(-2);
    Obtain(a, Settings());
    // The meshes differ only in where one pillar stands, so the size of one serves as an estimate
    // for the others.
    const std::size_t one = cache.sizeBytes();
    // If one mesh takes 100 bytes the limit is 250: two entries fit, and a third, at about 300,
    // pushes one out.
    cache.capacityBytes(one * 5 / 2);  // room for two
    Obtain(b, Settings());
    Obtain(a, Settings());  // a is now the most recent
    Obtain(c, Settings());  // evicts b
    EXPECT_EQ(cache.entryCount(), 2u);
    // a is checked before b because obtaining b stores it again and evicts another entry.
    Obtain(a, Settings());
    EXPECT_EQ(report.origin, NavMeshOrigin::Cached);
    Obtain(b, Settings());
    EXPECT_EQ(report.origin, NavMeshOrigin::Built);
    // Lowering the capacity evicts at once, and with no room a new mesh is still returned but not
    // kept.
    cache.capacityBytes(0);
    EXPECT_EQ(cache.entryCount(), 0u);
    Obtain(a, Settings());
    EXPECT_EQ(cache.entryCount(), 0u);
    // The capacity belongs to the global cache and SetUp does not restore it, so later tests would
    // inherit the zero.
    cache.capacityBytes(NavMeshBuildCache::kDefaultCapacityBytes);
}

// In the engine: a level loaded again gets the mesh at once, the same one, and agents behave alike.
class NavigationCacheTest : public testing::EngineTest {
protected:
    void SetUp() override {
        NavMeshBuildCache::Global().Clear();
        NavMeshBuildCache::Global().ResetStats();
        // The engine owns the system; nav only borrows it.
        nav = &engine().AddSystem<NavigationSystem>();
        nav->defaultSettings(Settings());
    }
    void TearDown() override {
        NavMeshBuildCache::Global().Clear();
        EngineTest::TearDown();
    }
    Scene& LoadLevel() {
        Scene& scene = engine().CreateScene("Level", 1);
        auto ground = GameObject::CreateDetached("Ground");
        // Each call creates new objects with equal geometry, so a hit on the second load comes
        // from the content and not from object identity.
        const NavMeshGeometry g = Level();
        auto& source = ground->AddComponent<NavMeshSourceMesh>();
        source.SetMesh(g.vertices(), g.indices());
        scene.AddRoot(std::move(ground));
        // The source already has its mesh by now. The tests expect the navigation mesh to exist as
        // soon as this returns, without a Step.
        engine().LoadScene(scene);
        return scene;
    }
    NavigationSystem* nav = nullptr;
};

TEST_F(NavigationCacheTest, LoadingALevelAgainCopiesItsMesh) {
    Scene& first = LoadLevel();
    ASSERT_NE(nav->mesh(), nullptr);
    EXPECT_EQ(nav->lastBuild().origin, NavMeshOrigin::Built);
    const std::uint64_t fingerprint = nav->mesh()->Fingerprint();
    engine().UnloadScene(first);
    // The old mesh is expected to be gone after this step, so the next mesh must come from the
    // second load.
    Step();
    EXPECT_EQ(nav->mesh(), nullptr);
    LoadLevel();
    ASSERT_NE(nav->mesh(), nullptr);
    EXPECT_EQ(nav->lastBuild().origin, NavMeshOrigin::Cached);
    EXPECT_EQ(nav->mesh()->Fingerprint(), fingerprint);
    EXPECT_EQ(NavMeshBuildCache::Global().stats().builds, 1u);
}

TEST_F(NavigationCacheTest, ABakeToolBakesTheLoadedLevelAndAFirstLoadReadsIt) {
    const auto dir = std::filesystem::temp_directory_path() / "ds-navbake-tool";
    std::filesystem::remove_all(dir);
    std::string error;
    EXPECT_FALSE(nav->BakeCurrentMesh(dir, &error));  // nothing built yet
    EXPECT_FALSE(error.empty());

    Scene& level = LoadLevel();
    const std::uint64_t fingerprint = nav->mesh()->Fingerprint();
    ASSERT_TRUE(nav->BakeCurrentMesh(dir, &error)) << error;
    std::ofstream(dir / "README.txt") << "not a bake";
    engine().UnloadScene(level);
    Step();

    NavMeshBuildCache::Global().Clear();  // a fresh process
    // Directory first, then write: this load may read bakes but not create any.
    nav->bakes({dir, false});
    LoadLevel();
    ASSERT_NE(nav->mesh(), nullptr);
    EXPECT_EQ(nav->lastBuild().origin, NavMeshOrigin::Baked);
    EXPECT_EQ(nav->mesh()->Fingerprint(), fingerprint);

    // Clearing old bakes leaves other files alone.
    EXPECT_EQ(NavMeshBake::RemoveAll(dir), 1);
    EXPECT_TRUE(std::filesystem::exists(dir / "README.txt"));
    std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace platform
