/*
 * Works out which part of the world the player sees below the HUD and tests fighters against such
 * an area. Visible turns two screen corners into a world rectangle, with its top edge taken from
 * HudBottomPixels. Screen rows count upwards from the bottom, so the HUD's lower edge is the
 * smallest y among its elements.
 */
#include "game/flow/PlayArea.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/render/Camera.h"
#include "game/fighters/HumanoidBodyCollisionDetector.h"
#include "game/fighters/HumanoidCollisionDetector.h"
#include "game/fighters/HumanoidController.h"
#include "game/flow/UIController.h"

namespace PlayArea {

float HudBottomPixels() {
    engine::Camera* camera = engine::Camera::main();
    float bottom = camera ? float(camera->pixelHeight()) : 0;
    UIController* ui = UIController::Instance();
    engine::GameObject* hud = ui ? ui->_hudPanel.Get() : nullptr;
    if (!hud || !hud->activeInHierarchy()) return bottom;
    // The HUD panel itself spans the screen; what covers the view are its elements.
    const engine::Transform& panel = hud->transform();
    // Only active direct children count. On a screen 1920 pixels high, elements reaching down to
    // 1800 and 1750 give 1750.
    for (int i = 0; i < panel.childCount(); ++i) {
        engine::GameObject& child = panel.GetChild(i).gameObject();
        if (!child.activeInHierarchy()) continue;
        auto* rect = child.GetComponent<engine::RectTransform>();
        if (!rect) continue;
        for (const engine::Vector3& corner : rect->GetWorldCorners()) bottom = std::min(bottom, corner.y);
    }
    return bottom;
}

std::optional<engine::Rect> Visible() {
    engine::Camera* camera = engine::Camera::main();
    if (!camera || camera->pixelWidth() <= 0 || camera->pixelHeight() <= 0) return std::nullopt;
    // Distance from the camera to the plane z = 0: a camera at z = -10 gives a depth of 10.
    const float depth = -camera->transform().position().z;
    const engine::Vector3 low = camera->ScreenToWorldPoint({0, 0, depth});
    const engine::Vector3 high = camera->ScreenToWorldPoint({float(camera->pixelWidth()), HudBottomPixels(), depth});
    return engine::Rect{low.x, low.y, high.x - low.x, high.y - low.y};
}

bool FighterInside(const HumanoidController& fighter, const engine::Rect& area) {
    auto* detector = fighter.GetComponent<HumanoidCollisionDetector>();
    // With no parts to measure, the fighter's position alone decides.
    if (!detector) return area.Contains({fighter.transform().position().x, fighter.transform().position().y});
    for (const auto& part : detector->_bodies) {
        if (!part) continue;
        engine::Collider* collider = part->PartCollider();
        if (!collider) continue;
        const engine::Bounds b = collider->bounds();
        // Two opposite corners are enough, since both the bounds and the area are axis-aligned.
        // Missing parts are skipped, so a fighter without any colliders counts as inside.
        if (!area.Contains({b.min().x, b.min().y}) || !area.Contains({b.max().x, b.max().y})) return false;
    }
    return true;
}

}  // namespace PlayArea
