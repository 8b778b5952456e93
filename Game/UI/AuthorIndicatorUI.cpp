/*
 * Ties the hold on a pooled indicator to this component's enabled time. Author() fills the
 * indicator reference and Disauthor() empties it, and that reference is the state both work from.
 */
#include "Game/UI/AuthorIndicatorUI.h"

#include "platform/core/Archive.h"
#include "platform/core/GameObject.h"

namespace Game::UI {

void AuthorIndicatorUI::OnEnable() {
    if (authorOnEnable) Author();
}

void AuthorIndicatorUI::OnDisable() {
    Disauthor();
}

void AuthorIndicatorUI::Author() {
    // Without this check a second call would spawn another object and lose track of the first,
    // which would still point here.
    if (indicator.held()) return;
    ObjectPoolingSystem::PoolSO* pool = indicatorPool.get();
    if (!pool) return;
    platform::GameObject* spawned = pool->Spawn();
    if (!spawned) return;
    indicator = spawned->GetComponent<IndicatorUI>();
    if (IndicatorUI* held = indicator.get()) held->SetTarget(&transform());
}

void AuthorIndicatorUI::Disauthor() {
    // The target is cleared first, while the indicator can still be reached through the reference.
    if (IndicatorUI* held = indicator.get()) held->SetTarget(nullptr);
    indicator = platform::Ref<IndicatorUI>();
}

void AuthorIndicatorUI::Serialize(platform::Archive& archive) {
    platform::Behaviour::Serialize(archive);
    archive.Field("authorOnEnable", authorOnEnable);
    archive.Field("indicatorPool", indicatorPool);
}

}  // namespace Game::UI
