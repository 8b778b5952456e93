// Pooled objects: once every object of a pool has woken, enabling the whole pool in one frame (more
// behaviours in the phase lists than ever before) allocates nothing.
#include <gtest/gtest.h>

#include <vector>

#include "platform/core/Engine.h"
#include "tests/support/AllocationCounter.h"
#include "tests/support/TestEngine.h"

namespace platform::testing {
namespace {

class Ticker : public Behaviour {
public:
    int updates = 0;
    void Update() override { ++updates; }
    void LateUpdate() override {}
};

class PhaseListAllocationTest : public EngineTest {};

TEST_F(PhaseListAllocationTest, EnablingAWokenPoolAtOnceDoesNotAllocate) {
    constexpr int kPool = 700;  // well past the lists' initial room
    constexpr int kBatch = 50;
    std::vector<GameObject*> pool;
    std::vector<Ticker*> tickers;
    for (int i = 0; i < kPool; ++i) {
        GameObject& g = CreateObject("Pooled");
        g.SetActive(false);
        tickers.push_back(&g.AddComponent<Ticker>());
        pool.push_back(&g);
    }
    // Warm the pool a few at a time, as a game hands objects out: each wakes and starts once.
    for (int i = 0; i < kPool; i += kBatch) {
        for (int j = i; j < i + kBatch; ++j) pool[std::size_t(j)]->SetActive(true);
        Step();
        for (int j = i; j < i + kBatch; ++j) pool[std::size_t(j)]->SetActive(false);
        Step();
    }
    const std::uint64_t before = AllocationCount();
    for (GameObject* g : pool) g->SetActive(true);
    Step();
    for (GameObject* g : pool) g->SetActive(false);
    for (GameObject* g : pool) g->SetActive(true);
    Step();
    EXPECT_EQ(AllocationCount() - before, 0u);
    for (Ticker* t : tickers) EXPECT_EQ(t->updates, 3);
}

}  // namespace
}  // namespace platform::testing
