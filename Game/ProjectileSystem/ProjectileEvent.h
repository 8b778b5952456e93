#pragma once
// ProjectileEvent: a bindable event carrying the projectile it is about.
#include "platform/reflect/BindableEvent.h"

namespace Game::ProjectileSystem {

class Projectile;

class ProjectileEvent : public platform::BindableEvent<Projectile*> {};

}  // namespace Game::ProjectileSystem
