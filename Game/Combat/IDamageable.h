#pragma once
// What damage sources look for on the object they touched.
namespace Game::Combat {

class IDamageable {
public:
    virtual ~IDamageable() = default;
    // Whether a call of Damage would have an effect now.
    virtual bool canBeDamaged() const = 0;
    virtual void Damage(float damage) = 0;
};

}  // namespace Game::Combat
