// What the page can ask the running game, for its own scripts and for the browser test: the frame
// count, the level label, the tutorial's step with the drag its arrow teaches, and once the
// tutorial has taught all its moves, the way to the enemy's head.

#include <emscripten.h>

#include <nlohmann/json.hpp>
#include <string>

#include "content/autoplay/AutoplayPilot.h"
#include "engine/app/Application.h"
#include "engine/core/World.h"
#include "engine/render/Screen.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Toggle.h"
#include "game/flow/GameManager.h"
#include "game/flow/LevelText.h"
#include "game/flow/UIController.h"
#include "game/tutorial/TutorialController.h"
#include "game/tutorial/TutorialJoystick.h"
#include "game/tutorial/TutorialPlayerController.h"

namespace {
// The screen point (pixels, y up) at the middle of a component's rectangle, or null.
nlohmann::json CentreOf(const engine::Component* component) {
    if (!component || !component->gameObject().activeInHierarchy()) return nullptr;
    const auto* rect = component->GetComponent<engine::RectTransform>();
    if (!rect) return nullptr;
    const engine::Vector2 at = rect->LocalToScreen(rect->rect().center());
    return {at.x, at.y};
}

// The buttons a player taps besides the launches: the end-of-level panel's and the vibration
// switch.
nlohmann::json ButtonsState() {
    nlohmann::json buttons = nlohmann::json::object();
    const UIController* ui = UIController::Instance();
    if (!ui) return buttons;
    for (auto [name, panel] :
         {std::pair{"levelUp", ui->_levelUpPanel.Get()}, {"gameOver", ui->_gameOverPanel.Get()}})
        if (panel && panel->activeInHierarchy())
            if (auto at = CentreOf(panel->GetComponentInChildren<engine::Button>()); !at.is_null())
                buttons[name] = at;
    if (auto at = CentreOf(ui->_hapticBtn.Get()); !at.is_null()) buttons["vibration"] = at;
    return buttons;
}

nlohmann::json TutorialState() {
    const TutorialController* tutorial = TutorialController::Instance();
    const TutorialPlayerController* player = TutorialPlayerController::Instance();
    const TutorialJoystick* joystick = player ? player->_joystick.Get() : nullptr;
    if (!tutorial || !joystick) return nullptr;
    nlohmann::json state{{"step", tutorial->MoveCount}, {"accepting", joystick->IsEnabled()}};
    // In screen pixels with y up, as the engine's input has them.
    if (auto aim = joystick->TaughtDirection(tutorial->MoveCount)) {
        state["aim"] = {aim->x, aim->y};
    } else if (tutorial->MoveCount >= 4) {
        if (auto to = AutoplayPilot::ToEnemyHead(*player); to && to->magnitude() > 0)
            state["enemy"] = {to->x / to->magnitude(), to->y / to->magnitude()};
    }
    return state;
}
}  // namespace

// A JSON object; the text stays valid until the next call.
extern "C" EMSCRIPTEN_KEEPALIVE const char* ragdoll_page_state() {
    static std::string text;
    nlohmann::json state{{"frames", engine::Application::FramesRun()},
                         {"screen", {engine::Screen::width(), engine::Screen::height()}}};
    if (const LevelText* label = engine::FindObjectOfType<LevelText>(); label && label->_levelText) {
        state["level"] = label->_levelText->text;
        state["levelAt"] = CentreOf(label);
    }
    if (const GameManager* game = GameManager::Instance()) state["started"] = game->IsGameStarted();
    state["tutorial"] = TutorialState();
    state["buttons"] = ButtonsState();
    text = state.dump();
    return text.c_str();
}
