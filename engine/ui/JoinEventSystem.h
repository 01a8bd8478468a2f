#pragma once
// Brings the UI event system into the frame loop unless it is there already (it joins on first
// use, after the input system, and the loop runs its systems in the order they joined). Every
// canvas asks as it is enabled, so a canvas's elements take the pointer however the world was
// started. Defined with EventSystem, so that a canvas needs nothing else of it.

namespace engine {

void JoinEventSystem();

}  // namespace engine
