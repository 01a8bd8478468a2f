#pragma once
// A replay file: what a run's player did, frame by frame, and how the run ended. Text, one record
// a line, every line ending in a newline:
//
//   ragdoll-duel replay 1          the format's name and version
//   game 0.1.0                     the game version that recorded it
//   scene Loading                  the start scene
//   level 3                        the zero-based level the run started on (0 is the tutorial)
//   seed 2                         the seed of the game's global generator
//   size 540x960                   the screen in pixels
//   debug-panel no                 whether F2 offered the debug panel (yes or no)
//   then, per input the run received, in frame order:
//   <frame> down|move|up <pointer> <x> <y>    a pointer event; x, y in reference-canvas units
//   <frame> key down|up <key>                 a key change (KeyNames.h)
//   and last:
//   end <frames> <hash>            the run's length in frames and its end state's hash (16 hex)
//
// <frame> is the zero-based index of the frame whose input step received the input; within one
// frame the pointer events come first, then the key changes, each in the order received.
// Reference-canvas units are screen pixels divided by the scale factor of the 1080 x 1920 canvas
// for the recorded size (engine::Canvas::ScaleFactorFor), written with as many digits as it takes
// for the pixels to come back bit for bit.
//
// Reading checks everything; the first fault is refused with the line it is on. docs/replays.md
// says more.

#include <cstdint>
#include <iosfwd>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "engine/input/KeyCode.h"
#include "engine/input/RecordedInput.h"
#include "engine/input/Touch.h"

namespace content {

struct ReplayHeader {
    static constexpr int kFormatVersion = 1;
    std::string gameVersion;
    std::string scene = "Loading";
    int level = 0;
    int64_t seed = 0;
    int width = 540;
    int height = 960;
    bool debugPanel = false;
    bool operator==(const ReplayHeader&) const = default;
};

struct ReplayPointer {
    engine::PointerEvent::Kind kind = engine::PointerEvent::Kind::Down;
    int pointerId = 0;
    double x = 0, y = 0;  // reference-canvas units
    bool operator==(const ReplayPointer&) const = default;
};

struct ReplayFrame {
    int frame = 0;
    std::vector<ReplayPointer> pointers;
    std::vector<engine::KeyChange> keys;
    bool operator==(const ReplayFrame&) const = default;
};

struct Replay {
    ReplayHeader header;
    std::vector<ReplayFrame> frames;
    int endFrame = 0;
    uint64_t endHash = 0;
    bool operator==(const Replay&) const = default;
};

// A refused file: what is wrong, and on which line (1-based; 0 for the file as a whole).
struct ReplayFault {
    int line = 0;
    std::string what;
};

namespace ReplayFile {

constexpr int kMaxPointerId = 9;
constexpr int kMaxLevel = 1'000'000;
constexpr int kMinSide = 16, kMaxSide = 16384;

std::variant<Replay, ReplayFault> Parse(std::string_view text);

// The lines a recorder writes: the header, one frame's input, the end.
void WriteHeader(std::ostream& out, const ReplayHeader& header);
void WriteFrame(std::ostream& out, const ReplayFrame& frame);
void WriteEnd(std::ostream& out, int endFrame, uint64_t endHash);
void Write(std::ostream& out, const Replay& replay);

// Screen pixels and reference-canvas units for a screen of the header's size.
double ToCanvas(float screen, const ReplayHeader& header);
float ToScreen(double canvas, const ReplayHeader& header);
// The frames as the input system takes them back.
std::vector<engine::RecordedFrame> ToRecordedInput(const Replay& replay);
// One frame's input as the input system received it, in canvas units.
ReplayFrame FromInput(int frame, const std::vector<engine::PointerEvent>& pointers,
                      const std::vector<engine::KeyChange>& keys, const ReplayHeader& header);

// 16 lowercase hex digits.
std::string HashText(uint64_t hash);

}  // namespace ReplayFile

}  // namespace content
