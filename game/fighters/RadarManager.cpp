/*
 * Hides the marker every frame, then shows it again if the target is outside the camera's view.
 * Update finds where the screen line from the player towards the target meets an inset box and
 * passes that point and direction to EnableRadar. Since DisableRadars runs first, each early
 * return leaves the marker hidden.
 */
#include "game/fighters/RadarManager.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/math/Mathf.h"
#include "engine/render/Screen.h"
#include "engine/time/Time.h"
#include "game/fighters/EnemyController.h"
#include "game/fighters/PlayerController.h"

void RadarManager::Awake() {
    Singleton::Awake();
    _mainCamera = engine::Camera::main();
    const float w = float(engine::Screen::width()), h = float(engine::Screen::height());
    // The inset box covers 90% of the screen, so a width of 1000 gives 50 to 950. It is measured
    // once and keeps the size the screen had here.
    _screenBounds = engine::Bounds(engine::Vector3(w / 2, h / 2, 0), engine::Vector3(w, h, 1) * 0.9f);
    DisableRadars();
}

void RadarManager::DisableRadars() {
    for (auto& image : _images)
        if (image) image->gameObject().SetActive(false);
}

void RadarManager::EnableRadar(engine::Vector2 radarCenter, engine::Vector2 direction) {
    for (auto& image : _images)
        if (image) image->gameObject().SetActive(true);
    if (engine::RectTransform* parent = _radarParent.Get()) {
        parent->SetPosition({radarCenter.x, radarCenter.y, 0});
        parent->transform().SetRotation(
            engine::Quaternion::Euler(0, 0, std::atan2(direction.y, direction.x) * engine::Mathf::Rad2Deg));
    }
    if (_progress) _progress->transform().SetLocalRotation(engine::Quaternion::Euler(0, 0, 180));
}

void RadarManager::Update() {
    DisableRadars();
    if (!_mainCamera) _mainCamera = engine::Camera::main();
    engine::Transform* target = _target.Get();
    engine::Transform* player = _player.Get();
    // The fallbacks stay in locals and are looked up again each frame, so a new level's fighters
    // are picked up.
    if (!target)
        if (EnemyController* enemy = EnemyController::Instance()) target = &enemy->transform();
    if (!player)
        if (PlayerController* p = PlayerController::Instance()) player = &p->transform();
    engine::Camera* camera = _mainCamera.Get();
    if (!target || !player || !camera) return;
    const engine::Vector3 viewport = camera->WorldToViewportPoint(target->position());
    if (viewport.x >= 0 && viewport.x <= 1 && viewport.y >= 0 && viewport.y <= 1) return;
    // The fill sweeps from 0 to 1 every two seconds: at time 3 it is 1.5 mod 1 = 0.5.
    if (_progress) _progress->fillAmount = std::fmod(engine::Time::time() * 0.5f, 1.0f);
    engine::Vector3 d3 = target->position() - player->position();
    d3 = d3.magnitude() > 1e-5f ? d3.normalized() : engine::Vector3::zero();
    // Projecting two nearby world points gives the direction as it appears on screen.
    const engine::Vector3 p = camera->WorldToScreenPoint(player->position());
    const engine::Vector3 q = camera->WorldToScreenPoint(player->position() + d3);
    engine::Vector2 d{q.x - p.x, q.y - p.y};
    d = d.magnitude() > 1e-5f ? d.normalized() : engine::Vector2::zero();
    // Where the line from the player's screen point along d leaves the inner box.
    if (d.magnitude() == 0) return;
    const engine::Vector3 lo = _screenBounds.center - _screenBounds.extents;
    const engine::Vector3 hi = _screenBounds.center + _screenBounds.extents;
    // The nearer side wins. On a 1000 by 600 screen with p (500, 300) and d (0.6, 0.8), x gives
    // 450 / 0.6 = 750 and y gives 270 / 0.8 = 337.5, so the marker sits at (702.5, 570).
    float s = engine::Mathf::Infinity;
    if (d.x != 0) s = std::min(s, ((d.x > 0 ? hi.x : lo.x) - p.x) / d.x);
    if (d.y != 0) s = std::min(s, ((d.y > 0 ? hi.y : lo.y) - p.y) / d.y);
    // A negative s means the player is already past that side; the negated test also rejects NaN.
    if (!(s >= 0) || s == engine::Mathf::Infinity) return;
    EnableRadar(engine::Vector2(p.x, p.y) + d * s, d);
}
