#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "game/fighters/BodyType.h"

class HumanoidHealthBar;

// A fighter's health: scaled with the level at start, lowered by strikes (by contact speed and
// the part struck) and by obstacles, shown by the bar and the damage pop-ups; `Dead` at zero ends
// the level.
class HumanoidHealthController : public engine::Behaviour {
    ENGINE_COMPONENT(HumanoidHealthController)

    engine::Event<> Dead;

    void Start() override;
    void OnDestroy() override;

    // A strike of the given contact magnitude on a part of the given type.
    void SetHealth(int magnitude, engine::Transform& bodyPart, BodyType hitedBodyType);
    // A fixed amount (obstacles).
    void SetHealth(int value, engine::Transform& spawnPosition);

    float GetHealth() const { return _currentHealth; }
    bool IsPlayer() const { return _isPlayer; }
    float StartHealth() const { return _startHealth; }

    // The starting-health bonus at a one-based level.
    float ChangeMaxHealth(int currentLevel) const;
    // Damage of a strike: magnitude over the part's divisor, truncated, kept within 1..5.
    static int StrikeDamage(int magnitude, BodyType bodyType);

    bool _isPlayer = false;
    engine::Ref<HumanoidHealthBar> _healthBar;
    engine::Ref<engine::GameObject> _damagePopupObject;
    float _maxHealth = 15;
    float _startHealth = 8;
    float _currentHealth = 0;

private:
    void ApplyDamage(int damage, engine::Vector3 popupAt);
    void SpawnDamageObject(int damage, engine::Vector3 position);
    void Die() { Dead.Raise(); }

    engine::SubscriptionId _outcomeSub = 0;
};
