// What the input system's sink saw, fed back through a RecordedInput at the same frames, gives the
// same input state frame by frame: the pointer events, the touches with their ids, the keys.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/input/Input.h"
#include "engine/input/InputSystem.h"
#include "engine/input/RecordedInput.h"
#include "engine/input/ScriptedInput.h"
#include "engine/time/Time.h"
#include "tests/support/HeadlessFixture.h"

using namespace engine;

namespace {

// One frame's input state as text, everything a game reads.
std::string Snapshot() {
    std::string s = "frame " + std::to_string(Time::frameCount()) + ":";
    for (const PointerEvent& e : Input::pointerEvents())
        s += " ev" + std::to_string(int(e.kind)) + "/" + std::to_string(e.pointerId) + "@" +
             std::to_string(e.position.x) + "," + std::to_string(e.position.y);
    for (const Touch& t : Input::touches())
        s += " touch" + std::to_string(t.fingerId) + ":" + std::to_string(int(t.phase)) + "@" +
             std::to_string(t.position.x) + "," + std::to_string(t.deltaPosition.y);
    const Vector3 mouse = Input::mousePosition();
    s += " mouse " + std::to_string(mouse.x) + "," + std::to_string(mouse.y);
    s += Input::GetMouseButton(0) ? " held" : "";
    s += Input::GetMouseButtonDown(0) ? " pressed" : "";
    s += Input::GetMouseButtonUp(0) ? " released" : "";
    for (KeyCode k : {KeyCode::Space, KeyCode::F5, KeyCode::Escape})
        s += std::string(" key") + std::to_string(int(k)) + (Input::GetKey(k) ? "H" : "") +
             (Input::GetKeyDown(k) ? "D" : "") + (Input::GetKeyUp(k) ? "U" : "");
    return s;
}

class RecordedInputTest : public testing_support::HeadlessFixture {
protected:
    void SetUp() override {
        HeadlessFixture::SetUp();
        LoadScene("empty", [](Scene&) {});
    }
};

TEST_F(RecordedInputTest, WhatTheSinkSawPlaysBackFrameByFrame) {
    std::vector<RecordedFrame> recorded;
    InputSystem::Get().SetSink([&recorded](const InputSystem::State& s) {
        if (s.events.empty() && s.keyChanges.empty()) return;
        recorded.push_back({Time::frameCount(), s.events, s.keyChanges});
    });
    ScriptedInput& input = ScriptedInput::Install();
    // Each entry is one frame's script: the mouse pointer and two more fingers, pressing, dragging
    // and releasing in one frame, a key pressed and released within a frame, frames without input.
    std::vector<std::function<void()>> script = {
        [&] {
            input.PressAt({100.5f, 200.25f});
        },
        [&] {
            input.DragTo({120, 210});
            input.PressAt({300, 400}, 1);
        },
        [] {},
        [&] {
            input.KeyDown(KeyCode::Space);
            input.DragTo({310, 420}, 1);
            input.PressAt({50, 60}, 2);
        },
        [&] {
            input.Release(1);
            input.KeyDown(KeyCode::F5);
            input.KeyUp(KeyCode::F5);
        },
        [&] {
            input.PressAt({1, 2}, 1);
            input.DragTo({3, 4}, 1);
            input.Release(1);
        },
        [] {},
        [&] {
            input.Release();
            input.KeyUp(KeyCode::Space);
            input.Release(2);
        },
        [&] { input.KeyDown(KeyCode::Escape); },
    };
    std::vector<std::string> live;
    for (auto& frame : script) {
        frame();
        Step();
        live.push_back(Snapshot());
    }
    ASSERT_EQ(recorded.size(), 7u);  // two frames had no input

    // A fresh start: the same frames, fed from the recording.
    TearDown();
    SetUp();
    InputSystem::Get().SetSource(std::make_unique<RecordedInput>(recorded));
    std::vector<std::string> played;
    for (size_t i = 0; i < script.size(); ++i) {
        Step();
        played.push_back(Snapshot());
    }
    EXPECT_EQ(played, live);
}

TEST_F(RecordedInputTest, AFreshStartForgetsTheSink) {
    int calls = 0;
    InputSystem::Get().SetSink([&calls](const InputSystem::State&) { ++calls; });
    Step(2);
    EXPECT_EQ(calls, 2);
    FrameLoop::ResetAll();
    Step(2);
    EXPECT_EQ(calls, 2);
}

}  // namespace
