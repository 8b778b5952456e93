/*
 * Polls a target searcher each frame and hands the answer to a weapon as its trigger state.
 */
#include "Game/WeaponSystem/AIWeapon.h"

#include "Game/AI/TargetSearcher.h"
#include "Game/WeaponSystem/ShootingWeapon.h"
#include "platform/core/Archive.h"

namespace Game::WeaponSystem {

void AIWeapon::HandleFiring() {
    if (!m_canFire) return;
    // Both references must be set while m_canFire is true, as neither is tested here.
    m_weapon->Fire(m_targetSearcher->isAnyTargetInRange());
}

void AIWeapon::Serialize(platform::Archive& archive) {
    platform::Behaviour::Serialize(archive);
    archive.Field("m_canFire", m_canFire);
    archive.Field("m_targetSearcher", m_targetSearcher);
    archive.Field("m_weapon", m_weapon);
}

}  // namespace Game::WeaponSystem
