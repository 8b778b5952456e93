/*
 * Checks how assets begin and end with their engine, and which engine counts as the current one. A
 * test asset writes each callback to a journal and can throw from it, so the journal shows whether
 * later steps still ran. Assets start when the engine takes them and end either at the step after
 * Destroy or when the engine itself goes. The last test works on bare engines and needs a process
 * in which no other engine is alive.
 */
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/core/Engine.h"
#include "tests/support/TestEngine.h"

namespace platform::testing {
namespace {

using Strings = std::vector<std::string>;

// An asset that notes its callbacks and can be told to throw from any of them.
class NoisyAsset : public DataAsset {
public:
    Strings* journal = nullptr;
    bool throws = false;
    void Awake() override { Note("Awake"); }
    void OnEnable() override { Note("OnEnable"); }
    void OnDisable() override { Note("OnDisable"); }
    void OnDestroy() override { Note("OnDestroy"); }

private:
    // The note is written before the throw, so a callback that fails still appears in the journal.
    void Note(const char* what) {
        if (journal) journal->push_back(what);
        if (throws) throw std::runtime_error(std::string(what) + " failed");
    }
};

class AssetLifecycleTest : public EngineTest {};

TEST_F(AssetLifecycleTest, ExceptionsFromAnAssetsCallbacksAreContainedAndEveryStepStillRuns) {
    ExpectErrors();
    Strings journal;
    auto owned = std::make_unique<NoisyAsset>();
    // Journal and flag are set before the hand-over because Awake and OnEnable run inside
    // AdoptAsset.
    owned->journal = &journal;
    owned->throws = true;
    NoisyAsset* asset = nullptr;
    EXPECT_NO_THROW(asset = &static_cast<NoisyAsset&>(engine().AdoptAsset(std::move(owned))));
    EXPECT_EQ(journal, (Strings{"Awake", "OnEnable"}));

    // Destroy only marks the asset; OnDisable and OnDestroy run in the next step, after which the
    // pointer must not be used.
    Destroy(*asset);
    EXPECT_NO_THROW(Step());
    EXPECT_EQ(journal, (Strings{"Awake", "OnEnable", "OnDisable", "OnDestroy"}));
    // Each of the four callbacks threw once, and each exception became one logged error instead of
    // leaving the engine.
    EXPECT_EQ(log().Count(LogLevel::Error), 4u);
    EXPECT_EQ(log().CountContaining(LogLevel::Error, ".OnDisable"), 1u);
}

TEST_F(AssetLifecycleTest, AnEngineEndsTheAssetsItOwnsWhenItGoes) {
    ExpectErrors();
    // Declared outside the block because the assets still write to it while their engine is being
    // destroyed.
    Strings journal;
    {
        TestEngine other;
        auto& first = other.engine().CreateAsset<NoisyAsset>();
        first.journal = &journal;
        auto& second = other.engine().CreateAsset<NoisyAsset>();
        second.journal = &journal;
        journal.clear();
        second.throws = true;  // the first still ends after the second failed
    }
    // The entries do not say which asset wrote them. They show that each one is disabled and then
    // destroyed before the next is ended.
    EXPECT_EQ(journal, (Strings{"OnDisable", "OnDestroy", "OnDisable", "OnDestroy"}));
}

TEST(EngineCurrentTest, TheLatestLiveEngineIsCurrentWhicheverOrderEnginesGo) {
    struct Case {
        const char* name;
        bool newerFirst;
    };
    for (const Case& c : {Case{"older goes first", false}, Case{"newer goes first", true}}) {
        SCOPED_TRACE(c.name);
        // This is why the test uses no engine fixture: the fixture's own engine would be current
        // here.
        ASSERT_EQ(Engine::Current(), nullptr);
        auto a = std::make_unique<Engine>();
        auto b = std::make_unique<Engine>();
        EXPECT_EQ(Engine::Current(), b.get());
        if (c.newerFirst) {
            b.reset();
            // With the newer engine gone, the older one that is still alive becomes current again.
            EXPECT_EQ(Engine::Current(), a.get());
            a.reset();
        } else {
            a.reset();
            EXPECT_EQ(Engine::Current(), b.get());
            b.reset();
        }
        EXPECT_EQ(Engine::Current(), nullptr) << "no engine is left";
        // Without an engine, Current returns null while Get throws.
        EXPECT_THROW(Engine::Get(), std::logic_error);
    }
}

}  // namespace
}  // namespace platform::testing
