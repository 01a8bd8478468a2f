/*
 * Turns recorded pointer and key input into a line-based text format and back. Parse runs a Reader
 * over the text: seven header lines in fixed order, then input lines by rising frame number, then
 * one 'end' line with the frame count and a hash; the first fault wins and no partial replay is
 * returned. The Write functions produce the same layout, so a change to either side needs the
 * matching change in the other. FromInput and ToRecordedInput convert between the engine's screen
 * pixels and the canvas units kept in the file, both scaled by the size in the replay's header.
 */
#include "content/replay/ReplayFile.h"

#include <charconv>
#include <cmath>
#include <initializer_list>
#include <ostream>

#include "engine/input/KeyNames.h"
#include "engine/ui/Canvas.h"

namespace content {
namespace {
constexpr std::string_view kMagic = "ragdoll-duel replay";
// Far beyond any screen, small enough that every value stays a finite float on the way back.
constexpr double kMaxCanvas = 1e7;

// Messages are built by appending: GCC 12 warns falsely on `"text" + std::string` at -O2 and above.
std::string Say(std::initializer_list<std::string_view> parts) {
    // The parts may view temporaries such as std::to_string results, which live until the caller's
    // full expression ends, so the text is copied into an owned string here.
    std::string out;
    for (std::string_view part : parts) out.append(part);
    return out;
}

// Splits at every single space and keeps empty words: "7 key  down" with two spaces gives "7",
// "key", "" and "down", so stray spaces change the word count and the line is refused. An empty
// line gives one empty word, which is why callers may read w[0] unchecked. The words are views
// into the line.
std::vector<std::string_view> Words(std::string_view line) {
    std::vector<std::string_view> words;
    size_t start = 0;
    while (true) {
        const size_t space = line.find(' ', start);
        words.push_back(
            line.substr(start, space == std::string_view::npos ? std::string_view::npos : space - start));
        if (space == std::string_view::npos) break;
        start = space + 1;
    }
    return words;
}

template <class Int>
std::optional<Int> WholeNumber(std::string_view word, Int min, Int max) {
    Int n = 0;
    auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), n);
    // from_chars stops at the first character it can't use, so the end check is what refuses
    // "12x". A number too big for Int comes back as an error, not as a wrapped value.
    if (word.empty() || error != std::errc() || end != word.data() + word.size() || n < min || n > max)
        return std::nullopt;
    return n;
}

std::optional<double> Coordinate(std::string_view word) {
    double v = 0;
    auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), v);
    // from_chars also reads "inf" and "nan", so finiteness needs its own test.
    if (word.empty() || error != std::errc() || end != word.data() + word.size() || !std::isfinite(v) ||
        std::fabs(v) > kMaxCanvas)
        return std::nullopt;
    return v;
}

std::string Number(double v) {
    char buffer[40];
    // to_chars without a precision writes the shortest text that reads back as exactly the same
    // double, so positions survive the trip through the file. The longest such text is 24
    // characters, well within the buffer.
    auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, v);
    return error == std::errc() ? std::string(buffer, end) : std::string("0");
}

std::string_view KindName(engine::PointerEvent::Kind kind) {
    switch (kind) {
        case engine::PointerEvent::Kind::Down:
            return "down";
        case engine::PointerEvent::Kind::Move:
            return "move";
        default:
            return "up";
    }
}

// Inverse of KindName; the two must agree on the words or written files no longer load.
std::optional<engine::PointerEvent::Kind> KindFromName(std::string_view name) {
    if (name == "down") return engine::PointerEvent::Kind::Down;
    if (name == "move") return engine::PointerEvent::Kind::Move;
    if (name == "up") return engine::PointerEvent::Kind::Up;
    return std::nullopt;
}

// Reads the file line by line; the first fault ends it.
class Reader {
public:
    explicit Reader(std::string_view text) : _text(text) {}

    std::variant<Replay, ReplayFault> Read() {
        Replay replay;
        if (!ReadHeader(replay.header)) return _fault;
        while (NextLine()) {
            std::vector<std::string_view> w = Words(_line);
            if (w[0] == "end") {
                if (!ReadEnd(w, replay)) return _fault;
                // 'end' has to be the very last line; even an empty line after it is refused. The
                // number is raised first so that the fault names the line following 'end'.
                if (_rest.size() > 0) {
                    ++_lineNumber;
                    return ReplayFault{_lineNumber, "text after the 'end' line"};
                }
                return replay;
            }
            if (!ReadInput(w, replay)) return _fault;
        }
        // NextLine returns false both for a fault and for plain end of text. An empty fault means
        // the text ran out, and the fault is then placed on the line where 'end' was due.
        if (_fault.what.empty()) {
            ++_lineNumber;
            Fail("the file ends before its 'end' line: the recording was cut short");
        }
        return _fault;
    }

private:
    bool NextLine() {
        if (!_fault.what.empty()) return false;
        if (_rest.empty()) return false;
        ++_lineNumber;
        const size_t newline = _rest.find('\n');
        // Every written line ends in a newline, so a last line without one is taken as an
        // interrupted write, even if its words would parse.
        if (newline == std::string_view::npos)
            return Fail("the last line has no newline: the file was cut short");
        _line = _rest.substr(0, newline);
        _rest.remove_prefix(newline + 1);
        return true;
    }

    bool Fail(std::string what) {
        // Keeps the first fault, with the line being read at that moment. Returning false lets
        // callers fail and leave in one statement.
        if (_fault.what.empty()) _fault = {_lineNumber, std::move(what)};
        return false;
    }

    // `<name> <value>` with exactly one value.
    std::optional<std::string_view> Field(std::string_view name) {
        // A fault already set by NextLine, such as a cut-off line, says more than a missing field
        // would, so it is left in place.
        if (!NextLine()) {
            if (_fault.what.empty()) {
                ++_lineNumber;
                Fail(Say({"the header ends before its '", name, "' line"}));
            }
            return std::nullopt;
        }
        std::vector<std::string_view> w = Words(_line);
        if (w[0] != name || w.size() != 2 || w[1].empty()) {
            Fail(Say({"expected '", name, " <value>'"}));
            return std::nullopt;
        }
        // Spaces can't occur here, since they split words; this refuses control characters such as
        // a tab or carriage return, and bytes beyond ASCII.
        for (char c : w[1])
            if (c < '!' || c > '~') {
                Fail(Say({"'", name, "' holds a character other than printable ASCII"}));
                return std::nullopt;
            }
        return w[1];
    }

    bool ReadHeader(ReplayHeader& h) {
        if (!NextLine()) {
            if (_fault.what.empty()) Fail("the file is empty, not a replay");
            return false;
        }
        const std::string expected = Say({kMagic, " ", std::to_string(ReplayHeader::kFormatVersion)});
        // The first line must match exactly. If only the part after the magic differs, the message
        // names the format found instead of calling the file no replay at all.
        if (_line != expected) {
            if (_line.starts_with(kMagic) && _line.substr(kMagic.size(), 1) == " ")
                return Fail(
                    Say({"replay format '", _line.substr(kMagic.size() + 1), "'; this game reads format ",
                         std::to_string(ReplayHeader::kFormatVersion)}));
            return Fail(Say({"not a replay file (it should start with '", expected, "')"}));
        }
        auto game = Field("game");
        if (!game) return false;
        h.gameVersion = std::string(*game);
        auto scene = Field("scene");
        if (!scene) return false;
        h.scene = std::string(*scene);
        auto level = Field("level");
        if (!level) return false;
        auto levelIndex = WholeNumber<int>(*level, 0, ReplayFile::kMaxLevel);
        if (!levelIndex)
            return Fail(Say({"level '", *level, "' is not a level index from 0 to ",
                             std::to_string(ReplayFile::kMaxLevel)}));
        h.level = *levelIndex;
        auto seed = Field("seed");
        if (!seed) return false;
        // The bounds span the whole type, so any seed that fits 64 bits passes; a larger one is
        // refused by the overflow error of from_chars.
        auto seedValue = WholeNumber<int64_t>(*seed, INT64_MIN, INT64_MAX);
        if (!seedValue) return Fail(Say({"seed '", *seed, "' is not a whole number"}));
        h.seed = *seedValue;
        auto size = Field("size");
        if (!size) return false;
        const size_t x = size->find('x');
        std::optional<int> width, height;
        // "1080x1920" splits into 1080 and 1920. Without an 'x' both sides stay empty and end in
        // the same message as a side out of range; a second 'x' lands in the height and makes it
        // unreadable.
        if (x != std::string_view::npos) {
            width = WholeNumber<int>(size->substr(0, x), ReplayFile::kMinSide, ReplayFile::kMaxSide);
            height = WholeNumber<int>(size->substr(x + 1), ReplayFile::kMinSide, ReplayFile::kMaxSide);
        }
        if (!width || !height)
            return Fail(Say({"size '", *size, "' is not WIDTHxHEIGHT with each side ",
                             std::to_string(ReplayFile::kMinSide), " to ",
                             std::to_string(ReplayFile::kMaxSide), " pixels"}));
        h.width = *width;
        h.height = *height;
        auto panel = Field("debug-panel");
        if (!panel) return false;
        if (*panel != "yes" && *panel != "no")
            return Fail(Say({"debug-panel '", *panel, "' is neither yes nor no"}));
        h.debugPanel = *panel == "yes";
        return true;
    }

    bool ReadInput(const std::vector<std::string_view>& w, Replay& replay) {
        // The top value is left out so that the end frame, at least one past the last input, still
        // fits an int.
        auto frame = WholeNumber<int>(w[0], 0, INT32_MAX - 1);
        if (!frame)
            return Fail(Say({"expected '<frame> down|move|up|key ...' or 'end ...', not '", _line, "'"}));
        if (!replay.frames.empty() && *frame < replay.frames.back().frame)
            return Fail(Say({"frame ", std::to_string(*frame), " comes after frame ",
                             std::to_string(replay.frames.back().frame)}));
        // Lines with the same number gather in one ReplayFrame: lines for frames 3, 3 and 5 make
        // two entries. Together with the check above, this keeps the frame numbers strictly
        // rising.
        if (replay.frames.empty() || replay.frames.back().frame != *frame)
            replay.frames.push_back({*frame, {}, {}});
        ReplayFrame& f = replay.frames.back();
        if (w.size() >= 2 && w[1] == "key") {
            std::optional<engine::KeyCode> key;
            const bool downOrUp = w.size() == 4 && (w[2] == "down" || w[2] == "up");
            if (downOrUp) key = engine::KeyFromName(w[3]);
            // An empty key covers both a malformed line and an unknown key name. Past this point
            // there are four words, so w[2] is there to read.
            if (!key) return Fail("expected '<frame> key down|up <key name>'");
            f.keys.push_back({*key, w[2] == "down"});
            return true;
        }
        std::optional<engine::PointerEvent::Kind> kind;
        if (w.size() >= 2) kind = KindFromName(w[1]);
        if (!kind || w.size() != 5)
            return Fail("expected '<frame> down|move|up <pointer> <x> <y>' or '<frame> key ...'");
        // Pointers and keys are kept in separate lists, so an interleaved order could not be kept;
        // WriteFrame puts pointers first, and the reader holds files to that.
        if (!f.keys.empty()) return Fail("a frame's pointer events come before its key changes");
        auto pointer = WholeNumber<int>(w[2], 0, ReplayFile::kMaxPointerId);
        if (!pointer)
            return Fail(Say({"pointer '", w[2], "' is not a pointer id from 0 to ",
                             std::to_string(ReplayFile::kMaxPointerId)}));
        auto x = Coordinate(w[3]), y = Coordinate(w[4]);
        if (!x || !y) return Fail(Say({"position '", w[3], " ", w[4], "' is not two finite numbers"}));
        f.pointers.push_back({*kind, *pointer, *x, *y});
        return true;
    }

    bool ReadEnd(const std::vector<std::string_view>& w, Replay& replay) {
        if (w.size() != 3) return Fail("expected 'end <frames> <hash>'");
        // With no input the last frame counts as -1, so an end frame of 0 is allowed; with a last
        // input on frame 7 the end must be at least 8.
        const int lastInput = replay.frames.empty() ? -1 : replay.frames.back().frame;
        auto frames = WholeNumber<int>(w[1], lastInput + 1, INT32_MAX);
        if (!frames)
            return Fail(Say({"end frame '", w[1], "' is not a count of frames of at least ",
                             std::to_string(lastInput + 1), " (past the last input)"}));
        uint64_t hash = 0;
        const std::string_view h = w[2];
        auto [end, error] = std::from_chars(h.data(), h.data() + h.size(), hash, 16);
        // from_chars in base 16 takes capitals too, so lowercase is checked apart. Sixteen digits
        // fill 64 bits exactly and can't overflow.
        const bool lowerHex = h.find_first_not_of("0123456789abcdef") == std::string_view::npos;
        if (h.size() != 16 || !lowerHex || error != std::errc() || end != h.data() + h.size())
            return Fail(Say({"hash '", h, "' is not 16 lowercase hex digits"}));
        replay.endFrame = *frames;
        replay.endHash = hash;
        return true;
    }

    std::string_view _text;
    // Text not yet read. It is initialised from _text, so it must stay declared after it.
    std::string_view _rest = _text;
    std::string_view _line;
    // Counts from 1 once the first line is read; 0 before that.
    int _lineNumber = 0;
    // An empty `what` means no fault so far.
    ReplayFault _fault;
};
}  // namespace

namespace ReplayFile {

std::variant<Replay, ReplayFault> Parse(std::string_view text) {
    // The reader only views the text, which must stay alive during the call; the header's strings
    // are copied out.
    return Reader(text).Read();
}

// The field order is the one ReadHeader demands. Version and scene must be non-empty printable
// ASCII without spaces, or the file won't read back.
void WriteHeader(std::ostream& out, const ReplayHeader& h) {
    out << kMagic << ' ' << ReplayHeader::kFormatVersion << '\n'
        << "game " << h.gameVersion << '\n'
        << "scene " << h.scene << '\n'
        << "level " << h.level << '\n'
        << "seed " << h.seed << '\n'
        << "size " << h.width << 'x' << h.height << '\n'
        << "debug-panel " << (h.debugPanel ? "yes" : "no") << '\n';
}

// A frame without events writes no line and so is absent after reading. Callers must pass frames
// in rising order.
void WriteFrame(std::ostream& out, const ReplayFrame& f) {
    for (const ReplayPointer& p : f.pointers)
        out << f.frame << ' ' << KindName(p.kind) << ' ' << p.pointerId << ' ' << Number(p.x) << ' '
            << Number(p.y) << '\n';
    for (const engine::KeyChange& k : f.keys)
        out << f.frame << " key " << (k.down ? "down " : "up ") << engine::KeyName(k.key) << '\n';
}

// endFrame must lie past the last frame written, or the reader refuses the file.
void WriteEnd(std::ostream& out, int endFrame, uint64_t endHash) {
    out << "end " << endFrame << ' ' << HashText(endHash) << '\n';
}

void Write(std::ostream& out, const Replay& replay) {
    WriteHeader(out, replay.header);
    for (const ReplayFrame& f : replay.frames) WriteFrame(out, f);
    WriteEnd(out, replay.endFrame, replay.endHash);
}

// Uses the recording's own screen size. If the scale factor is 2, pixel 300 is stored as 150, and
// ToScreen gives 300 again.
double ToCanvas(float screen, const ReplayHeader& h) {
    return double(screen) / double(engine::Canvas::ScaleFactorFor(h.width, h.height));
}

float ToScreen(double canvas, const ReplayHeader& h) {
    // In double, the pixels come back exactly: the division and the product each stay within a
    // double's rounding, far inside half a float's last digit.
    return float(canvas * double(engine::Canvas::ScaleFactorFor(h.width, h.height)));
}

std::vector<engine::RecordedFrame> ToRecordedInput(const Replay& replay) {
    std::vector<engine::RecordedFrame> frames;
    frames.reserve(replay.frames.size());
    for (const ReplayFrame& f : replay.frames) {
        engine::RecordedFrame& r = frames.emplace_back();
        r.frame = f.frame;
        for (const ReplayPointer& p : f.pointers)
            r.pointers.push_back(
                {p.kind, p.pointerId, {ToScreen(p.x, replay.header), ToScreen(p.y, replay.header)}});
        r.keys = f.keys;
    }
    return frames;
}

// The reverse of ToRecordedInput for a single frame. The header must already hold the width and
// height, as they set the scale.
ReplayFrame FromInput(int frame, const std::vector<engine::PointerEvent>& pointers,
                      const std::vector<engine::KeyChange>& keys, const ReplayHeader& header) {
    ReplayFrame f;
    f.frame = frame;
    for (const engine::PointerEvent& e : pointers)
        f.pointers.push_back(
            {e.kind, e.pointerId, ToCanvas(e.position.x, header), ToCanvas(e.position.y, header)});
    f.keys = keys;
    return f;
}

std::string HashText(uint64_t hash) {
    char buffer[17];
    // Fills from the last digit back, four bits at a time, so leading zeros stay: 0x2f becomes
    // fourteen zeros and then "2f". ReadEnd relies on this fixed width.
    for (int i = 15; i >= 0; --i) {
        buffer[i] = "0123456789abcdef"[hash & 0xf];
        hash >>= 4;
    }
    buffer[16] = '\0';
    return buffer;
}

}  // namespace ReplayFile

}  // namespace content
