#pragma once
// How one level of a scripted run or a replay played: the outcome and the play measures.

#include <string>

struct AutoplayResult {
    int level = 0;
    bool won = false;
    bool timedOut = false;
    float seconds = 0;
    int dealt = 0;
    int taken = 0;
    // Frames of play (first touch to outcome), those slowed down outside a head-hit stun and
    // those with a fighter partly out of view (see PlayMeasures).
    int frames = 0;
    int slowFrames = 0;
    int outFrames = 0;
    float SlowShare() const { return frames > 0 ? float(slowFrames) / float(frames) : 0.0f; }
    float OutShare() const { return frames > 0 ? float(outFrames) / float(frames) : 0.0f; }
    // level=<index> outcome=<won|lost|timeout> seconds=<game seconds> dealt=<hits> taken=<hits>
    //   slow=<share> out=<share>
    std::string Line() const;
};
