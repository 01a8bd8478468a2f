/*
 * Asks the application to quit on the frame Escape goes down.
 */
#include "game/flow/QuitKey.h"

#include "engine/app/Application.h"
#include "engine/input/Input.h"

void QuitKey::Update() {
    if (engine::Input::GetKeyDown(engine::KeyCode::Escape)) engine::Application::Quit();
}
