#include "game/fighters/HumanoidHealthController.h"

#include <algorithm>

#include "engine/core/World.h"
#include "engine/render/TextRenderer.h"
#include "game/fighters/DamagePopup.h"
#include "game/fighters/HumanoidHealthBar.h"
#include "game/flow/GameManager.h"
#include "game/flow/LevelCompleteDetector.h"
#include "game/flow/LevelManager.h"

namespace {
// More than a fighter takes strikes in a damage number's lifetime.
constexpr size_t kDamageNumbersAtOnce = 8;

bool GameStarted() {
    GameManager* gm = GameManager::Instance();
    return gm && gm->IsGameStarted();
}
}  // namespace

void HumanoidHealthController::Start() {
    if (LevelCompleteDetector* detector = LevelCompleteDetector::Instance()) {
        engine::Ref<LevelCompleteDetector> d(detector);
        const bool player = _isPlayer;
        _outcomeSub = Dead.Subscribe([d, player] {
            if (!d) return;
            if (player)
                d->LevelFail();
            else
                d->LevelComplete();
        });
    }
    // The damage numbers go beside the fighter: room there for as many as can be up at once, so
    // that a strike places its number without the list growing.
    if (engine::Transform* beside = transform().parent())
        beside->gameObject().ReserveChildren(size_t(beside->childCount()) + kDamageNumbersAtOnce);
    const LevelManager* levels = LevelManager::Instance();
    _startHealth += ChangeMaxHealth(levels ? levels->CurrentLevelIndex() + 1 : 1);
    _currentHealth = _startHealth;
}

void HumanoidHealthController::OnDestroy() {
    Dead.Unsubscribe(_outcomeSub);
}

float HumanoidHealthController::ChangeMaxHealth(int currentLevel) const {
    const float span = _maxHealth - _startHealth;
    // From 8 towards 15 the span is 7: level 3 adds 7 / 15 × 3 = 1.4, and from level 15 on the
    // bonus stays at 7.
    return std::min(span, span / 15.0f * float(currentLevel));
}

int HumanoidHealthController::StrikeDamage(int magnitude, BodyType bodyType) {
    // Integer division drops the fraction: 7 over a divisor of 2 gives 3, while 1 over 2 gives 0
    // and is lifted to 1.
    return std::clamp(magnitude / int(bodyType), 1, 5);
}

void HumanoidHealthController::SetHealth(int magnitude, engine::Transform& bodyPart, BodyType hitedBodyType) {
    if (!GameStarted()) return;
    ApplyDamage(StrikeDamage(magnitude, hitedBodyType), bodyPart.position() + engine::Vector3::up() * 2);
}

void HumanoidHealthController::SetHealth(int value, engine::Transform& spawnPosition) {
    if (!GameStarted()) return;
    ApplyDamage(value, spawnPosition.position() + engine::Vector3::up() * 2);
}

void HumanoidHealthController::ApplyDamage(int damage, engine::Vector3 popupAt) {
    _currentHealth -= float(damage);
    SpawnDamageObject(damage, popupAt);
    if (_healthBar) _healthBar->SetSprite(float(damage), _startHealth);
    if (_currentHealth <= 0) Die();
}

void HumanoidHealthController::SpawnDamageObject(int damage, engine::Vector3 position) {
    if (!_damagePopupObject) return;
    // Beside the fighter, in its level: a level left before the number has faded takes it along.
    engine::GameObject& popup =
        engine::Reuse(*_damagePopupObject, position, engine::Quaternion::identity(), transform().parent());
    // A reused number keeps its last colour; Init turns the player's blue.
    auto* text = popup.GetComponent<engine::TextRenderer>();
    if (const auto* authored = _damagePopupObject->GetComponent<engine::TextRenderer>(); text && authored)
        text->color = authored->color;
    if (auto* number = popup.GetComponent<DamagePopup>()) number->Init(damage, _isPlayer);
}
