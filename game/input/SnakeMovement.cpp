#include "game/input/SnakeMovement.h"

#include <algorithm>
#include <string>

#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/log/Log.h"
#include "engine/math/Quaternion.h"
#include "engine/time/Time.h"
#include "game/input/PointerHelper.h"

using namespace engine;

namespace {
// A part never closes more than this share of its gap in one frame, so the chain cannot fold.
constexpr float kMaxFollowFraction = 0.5f;
}  // namespace

void SnakeMovement::Start() {
    if (_MouseInputController) {
        // Every drag starts from where the finger went down, not from where the last one ended;
        // drags that begin on the UI belong to the UI.
        _tapId = _MouseInputController->MouseTapEvent.Subscribe([this](Vector3 p) {
            _hearing = !PointerHelper::PressBeganOnUi();
            _prev = p;
        });
        _moveId = _MouseInputController->MouseMoveEvent.Subscribe([this](Vector3 p) {
            if (_hearing) OnPointerMove(p);
        });
    }
    for (int i = 1; i < beginSize; ++i) AddBodyPart();
}

void SnakeMovement::OnDestroy() {
    if (!_MouseInputController) return;
    _MouseInputController->MouseTapEvent.Unsubscribe(_tapId);
    _MouseInputController->MouseMoveEvent.Unsubscribe(_moveId);
}

void SnakeMovement::OnPointerMove(Vector3 p) {
    if (!bodyParts.empty() && bodyParts.front()) bodyParts.front()->Translate({_prev.x - p.x, 0, 0}, true);
    _prev = p;
}

void SnakeMovement::Update() {
    Move();
    if (Input::GetKey(KeyCode::Q)) AddBodyPart();
}

void SnakeMovement::AddBodyPart() {
    Transform* last = bodyParts.empty() ? nullptr : bodyParts.back().Get();
    if (!bodytemplates || !last) {
        Log::Warning(std::string("Snake: '") + gameObject().GetName() +
                     (last ? "' has no body part template" : "' has no head") + "; no part added");
        return;
    }
    GameObject& part = Instantiate(*bodytemplates, last->position(), last->rotation(), &transform());
    bodyParts.push_back(part.transform());
}

void SnakeMovement::Move() {
    if (bodyParts.empty() || !bodyParts.front()) return;
    Transform& head = *bodyParts.front();
    const float dt = Time::deltaTime();
    const float v = Input::GetKey(KeyCode::W) ? speed * 2 : speed;
    head.Translate(head.forward() * (v * dt), true);
    const float turn = Input::GetAxis("Horizontal");
    if (turn != 0) head.Rotate({0, rotationSpeed * dt * turn, 0});

    for (size_t i = 1; i < bodyParts.size(); ++i) {
        curBodyPart = bodyParts[i];
        PrevBodyPart = bodyParts[i - 1];
        if (!curBodyPart || !PrevBodyPart) continue;
        dis = Vector3::Distance(curBodyPart->position(), PrevBodyPart->position());
        const float t = minDistance > 0 ? std::min(v * dt * dis / minDistance, kMaxFollowFraction) : kMaxFollowFraction;
        const Vector3 leader = PrevBodyPart->position();
        // Straight toward the leader: a spherical blend of positions would swing the parts about
        // the world's origin, more so the further the snake is from it.
        curBodyPart->SetPosition(Vector3::Lerp(curBodyPart->position(), {leader.x, head.position().y, leader.z}, t));
        curBodyPart->SetRotation(Quaternion::Slerp(curBodyPart->rotation(), PrevBodyPart->rotation(), t));
    }
}
