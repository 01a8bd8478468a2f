#pragma once
// ReplayReporter: the autoplay's line per level for a run it does not play (a replay, a recorded
// run of a person), measured the way the autoplay pilot measures: once per frame at the pilot's
// point in the frame, a level given up after the pilot's time.

#include <functional>

#include "content/autoplay/LevelTally.h"
#include "engine/core/Behaviour.h"

class ReplayReporter : public engine::Behaviour {
    ENGINE_COMPONENT(ReplayReporter)

    void Start() override;
    void Update() override;
    void OnDestroy() override;
    int ExecutionOrder() const override { return 100; }

    std::function<void(const AutoplayResult&)> onResult;

private:
    LevelTally _tally;
};
