/*
 * Links a unit's Health to its on-screen indicator and to the mission score. Awake subscribes to
 * the Health events; a health change creates the indicator on demand and fills its bar, and death
 * disarms the unit, removes the indicator and reports to the player drone. The isDead flag makes
 * death final for this component, and OnDestroy undoes the subscriptions.
 */
#include "Game/Custom/SquadUnit.h"

#include "Game/Combat/CombatTarget.h"
#include "Game/Combat/Health.h"
#include "Game/Custom/PlayerDrone.h"
#include "Game/ObjectPoolingSystem/PoolableObject.h"
#include "Game/QuestSystem/QuestManager.h"
#include "Game/UI/IndicatorUI.h"
#include "Game/WeaponSystem/AIWeapon.h"
#include "Game/WeaponSystem/DroneShooterWeapon.h"
#include "platform/core/Archive.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"

namespace Game::Custom {

void SquadUnit::Awake() {
    // Inactive children too: during this object's creation its children are not active yet.
    Combat::Health* found = GetComponentInChildren<Combat::Health>(true);
    health = platform::Ref<Combat::Health>(found);
    if (!found) {
        platform::Log::Warningf("SquadUnit '{}' has no Health: its death will never be reported",
                                gameObject().name());
        return;
    }
    // Both callbacks capture this, so the tokens must be kept until OnDestroy uses them to detach.
    healthChangedToken_ = found->onHealthChanged.AddListener([this](float value) { OnHealthChanged(value); });
    deathToken_ = found->onDeath.AddListener([this] { OnDeath(); });
}

void SquadUnit::OnDestroy() {
    // The Health may outlive this component (removed alone); it must not call back into it.
    if (Combat::Health* h = health.get()) {
        h->onHealthChanged.RemoveListener(healthChangedToken_);
        h->onDeath.RemoveListener(deathToken_);
    }
    UI::AuthorIndicatorUI::OnDestroy();
}

void SquadUnit::Author() {
    // One indicator at a time: repeated health changes reuse the one already held instead of
    // spawning more.
    if (indicator.held()) return;
    ObjectPoolingSystem::PoolSO* pool =
        isHVT && hvtIndicator.held() ? hvtIndicator.get() : indicatorPool.get();
    if (!pool) return;
    platform::GameObject* spawned = pool->Spawn();
    if (!spawned) return;
    UI::IndicatorUI* shown = spawned->GetComponentInChildren<UI::IndicatorUI>();
    if (!shown) {
        if (!warnedIndicator_) {
            warnedIndicator_ = true;
            platform::Log::Warningf("SquadUnit '{}': indicator '{}' has no IndicatorUI", gameObject().name(),
                                    spawned->name());
        }
        // The unusable object is dumped at once. The indicator reference stays empty, so a later
        // health change spawns and tries again, while the flag limits the warning to one.
        if (auto* poolable = spawned->GetComponent<ObjectPoolingSystem::PoolableObject>()) poolable->Dump();
        return;
    }
    indicator = platform::Ref<UI::IndicatorUI>(shown);
    shown->SetTarget(&transform());
    // An indicator without a bar is allowed; the fill is then skipped.
    fillerUI = platform::Ref<UI::FillerUI>(spawned->GetComponentInChildren<UI::FillerUI>());
    shown->gameObject().SetActive(true);
}

void SquadUnit::Disauthor() {
    if (!indicator.held()) return;
    UI::AuthorIndicatorUI::Disauthor();
    // The bar belongs to the spawned indicator, so keeping it would let this unit write to an
    // object it has given up.
    fillerUI.reset();
}

void SquadUnit::OnHealthChanged(float currentHealth) {
    if (isDead) return;
    // Must come before the bar is read, because this call sets fillerUI on the first change.
    // Health 30 of 120 then fills it to 0.25.
    Author();
    Combat::Health* h = health.get();
    if (UI::FillerUI* bar = fillerUI.get(); bar && h) bar->Fill(currentHealth / h->maxHealth());
}

void SquadUnit::OnDeath() {
    if (isDead) return;
    // Set before anything else, so a repeated death event is not counted twice and a health change
    // raised by the steps below cannot bring the indicator back.
    isDead = true;
    Disarm();
    Disauthor();
    PlayerDrone* drone = PlayerDrone::Instance();
    if (isPlayerSquad) {
        if (drone) drone->AllyDead(type);
        // An ally's death never advances a quest, even if the unit is marked as high-value.
        return;
    }
    if (drone) drone->EnemyKilled(type);
    // Other enemies count towards the score only; a high-value one also adds one step of quest
    // progress when a quest manager is found.
    if (!isHVT) return;
    platform::Engine* engine = platform::Engine::Current();
    if (auto* quests = engine ? engine->FindObjectOfType<QuestSystem::QuestManager>() : nullptr)
        quests->QuestProgressed(1, QuestSystem::QuestType::Default);
}

// Each of the three parts is optional, so one routine serves units with different weapons.
void SquadUnit::Disarm() {
    if (auto* target = GetComponentInChildren<Combat::CombatTarget>()) target->CanBeAttacked(false);
    if (auto* weapon = GetComponentInChildren<WeaponSystem::AIWeapon>()) weapon->CanFire(false);
    if (auto* shooter = GetComponentInChildren<WeaponSystem::DroneShooterWeapon>()) shooter->CanFire(false);
}

void SquadUnit::Serialize(platform::Archive& archive) {
    UI::AuthorIndicatorUI::Serialize(archive);
    archive.Field("isHVT", isHVT);
    archive.Field("isPlayerSquad", isPlayerSquad);
    archive.Field("hvtIndicator", hvtIndicator);
    archive.Field("type", type, {"enemy"});
}

}  // namespace Game::Custom
