// The replay file: what is written reads back the same; every damaged file is refused with its
// line and what is wrong; canvas units bring back the recorded pixels bit for bit at any size.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <sstream>
#include <string>
#include <vector>

#include "content/replay/ReplayFile.h"

using namespace content;

namespace {

// Builds one sample replay and turns it into text, which the first two tests share, and checks the
// writer, the parser and the canvas conversion against each other. The round-trip test compares
// the parsed replay with the sample and pins parts of the exact text. The damage test edits that
// same text one fault at a time, so its search strings and line numbers depend on the sample's
// values and on how many events it has. The pixel test builds its own one-event replays and sends
// each coordinate through the conversion both directly and by way of the file.
Replay Sample() {
    Replay r;
    r.header.gameVersion = "0.1.0";
    r.header.level = 7;
    r.header.seed = 2;
    r.header.width = 600;
    r.header.height = 1000;
    r.header.debugPanel = true;
    r.frames.push_back({3, {{engine::PointerEvent::Kind::Down, 0, 540, 576.25}}, {}});
    // Two pointers and two key changes share frame 4, so the order inside a frame matters: F5 goes
    // down and up in the same frame, and swapping them would leave it held. 1e-7 makes the writer
    // keep a very small number exactly.
    r.frames.push_back({4,
                        {{engine::PointerEvent::Kind::Move, 0, 1338.7900390625, -121.37646484375},
                         {engine::PointerEvent::Kind::Down, 1, 1e-7, 3}},
                        {{engine::KeyCode::F5, true}, {engine::KeyCode::F5, false}}});
    r.frames.push_back({9, {}, {{engine::KeyCode::Escape, true}}});
    r.frames.push_back({9 + 1, {{engine::PointerEvent::Kind::Up, 0, 0.1, 0.2}}, {}});
    // A count of frames, not the last index: input in frame 10 needs at least 11.
    r.endFrame = 11;
    // The leading zeros show that the hash is padded to its full 16 digits.
    r.endHash = 0x00ff00ff12345678ull;
    return r;
}

std::string Text(const Replay& r) {
    std::ostringstream out;
    ReplayFile::Write(out, r);
    return out.str();
}

TEST(ReplayFileTest, WhatIsWrittenReadsBackTheSame) {
    const Replay written = Sample();
    const std::string text = Text(written);
    auto read = ReplayFile::Parse(text);
    ASSERT_TRUE(std::holds_alternative<Replay>(read)) << std::get<ReplayFault>(read).what;
    // Exact equality, coordinates included: a value such as 0.1 must come back as the same double,
    // so rounding in the text would fail here.
    EXPECT_EQ(std::get<Replay>(read), written);
    EXPECT_NE(text.find("\n4 key down F5\n4 key up F5\n"), std::string::npos) << text;
    EXPECT_NE(text.find("\nend 11 00ff00ff12345678\n"), std::string::npos) << text;
    EXPECT_TRUE(
        text.starts_with("ragdoll-duel replay 1\ngame 0.1.0\nscene Loading\nlevel 7\nseed 2\nsize "
                         "600x1000\ndebug-panel yes\n3 down 0 540 576.25\n"))
        << text;
}

TEST(ReplayFileTest, DamagedFilesAreRefusedWithTheirLine) {
    const std::string good = Text(Sample());
    // Edits a copy of the good text, changing only the first match. A search string that is no
    // longer in the sample fails the EXPECT, and the replace at npos then throws.
    auto replace = [&](const std::string& from, const std::string& to) {
        std::string t = good;
        const size_t at = t.find(from);
        EXPECT_NE(at, std::string::npos) << from;
        return t.replace(at, from.size(), to);
    };
    // `line` is the line the parser must blame, counted from 1, with 0 for an empty text. `says`
    // need only be a part of the message.
    struct Case {
        std::string name, text;
        int line;
        std::string says;
    };
    const std::vector<Case> cases = {
        {"empty", "", 0, "empty"},
        {"not a replay", "PK\x03\x04 zip\n", 1, "not a replay file"},
        {"another format", replace("replay 1\n", "replay 2\n"), 1,
         "replay format '2'; this game reads format 1"},
        {"header cut short", good.substr(0, good.find("seed")), 5, "the header ends before its 'seed' line"},
        {"field out of order", replace("level 7\nseed 2\n", "seed 2\nlevel 7\n"), 4,
         "expected 'level <value>'"},
        {"level out of range", replace("level 7", "level 1000001"), 4,
         "level '1000001' is not a level index"},
        {"seed not a number", replace("seed 2", "seed two"), 5, "seed 'two' is not a whole number"},
        {"size too small", replace("size 600x1000", "size 15x1000"), 6, "size '15x1000' is not WIDTHxHEIGHT"},
        {"size without x", replace("size 600x1000", "size 600"), 6, "size '600' is not WIDTHxHEIGHT"},
        {"debug panel neither", replace("debug-panel yes", "debug-panel maybe"), 7,
         "debug-panel 'maybe' is neither yes nor no"},
        {"frames out of order", replace("9 key down Escape", "2 key down Escape"), 13,
         "frame 2 comes after frame 4"},
        {"unknown event", replace("3 down 0", "3 tap 0"), 8,
         "expected '<frame> down|move|up <pointer> <x> <y>'"},
        {"unknown key", replace("key down F5", "key down F13"), 11,
         "expected '<frame> key down|up <key name>'"},
        {"pointer out of range", replace("3 down 0", "3 down 10"), 8,
         "pointer '10' is not a pointer id from 0 to 9"},
        {"position not finite", replace("540 576.25", "nan 576.25"), 8,
         "position 'nan 576.25' is not two finite numbers"},
        {"position beyond any screen", replace("540 576.25", "540 1e300"), 8, "not two finite numbers"},
        {"missing coordinate", replace("540 576.25", "540"), 8, "expected '<frame> down|move|up"},
        {"double space", replace("540 576.25", "540  576.25"), 8, "expected '<frame> down|move|up"},
        {"pointer after a key", replace("9 key down Escape\n", "9 key down Escape\n9 down 2 1 1\n"), 14,
         "a frame's pointer events come before its key changes"},
        {"end before the last input", replace("end 11", "end 10"), 15,
         "is not a count of frames of at least 11"},
        {"hash too short", replace("00ff00ff12345678", "ff12345678"), 15,
         "hash 'ff12345678' is not 16 lowercase hex"},
        {"hash in capitals", replace("00ff00ff12345678", "009E431B7F16966B"), 15,
         "not 16 lowercase hex digits"},
        {"text after the end", good + "3 down 0 1 1\n", 16, "text after the 'end' line"},
        {"cut before the end", good.substr(0, good.find("end")), 15, "ends before its 'end' line"},
        {"last line cut", good.substr(0, good.size() - 1), 15, "the last line has no newline"},
        {"windows line ends", replace("game 0.1.0\n", "game 0.1.0\r\n"), 2, "'game' holds a character"},
        {"a control character in a name", replace("scene Loading", "scene Load\ting"), 3,
         "'scene' holds a character"},
    };
    for (const Case& c : cases) {
        auto read = ReplayFile::Parse(c.text);
        // An accepted text ends the test here, since there is no fault to read; a wrong line or
        // message below lets the remaining cases run.
        ASSERT_TRUE(std::holds_alternative<ReplayFault>(read)) << c.name;
        const ReplayFault& fault = std::get<ReplayFault>(read);
        EXPECT_EQ(fault.line, c.line) << c.name << ": " << fault.what;
        EXPECT_NE(fault.what.find(c.says), std::string::npos) << c.name << ": " << fault.what;
    }
}

TEST(ReplayFileTest, CanvasUnitsBringThePixelsBackBitForBit) {
    // Sizes whose canvas scale is not a power of two, and pixels as the window and the fingers
    // give them: whole, fractional, and a touch's normalised position times the screen.
    const std::vector<std::pair<int, int>> sizes = {{540, 960},   {600, 1000}, {1080, 2400}, {720, 1280},
                                                    {1440, 3120}, {333, 777},  {16, 16384}};
    std::vector<float> pixels = {0, 1, 270, 539.5f, 959, -3.25f, 1e-3f, 12345.678f};
    // Adds 499 fractional positions from about 4.5 to 2254, in steps of about 4.52.
    for (int i = 1; i < 500; ++i) pixels.push_back(float(i) * 0.6180339f * 7.31f);
    for (auto [w, h] : sizes) {
        ReplayHeader header;
        header.width = w;
        header.height = h;
        for (float p : pixels) {
            const float back = ReplayFile::ToScreen(ReplayFile::ToCanvas(p, header), header);
            // Compares bits because float equality would let -0 pass for 0.
            ASSERT_EQ(std::bit_cast<uint32_t>(back), std::bit_cast<uint32_t>(p))
                << w << "x" << h << " at " << p;
            // And through the file's text.
            Replay r;
            r.header = header;
            r.header.gameVersion = "v";
            ReplayPointer pointer{engine::PointerEvent::Kind::Down, 0, ReplayFile::ToCanvas(p, header), 0};
            r.frames.push_back({0, {pointer}, {}});
            // The smallest count allowed with input in frame 0.
            r.endFrame = 1;
            auto read = ReplayFile::Parse(Text(r));
            ASSERT_TRUE(std::holds_alternative<Replay>(read));
            // The coordinate is held as a double until ToScreen brings it back to a float pixel.
            const double canvas = std::get<Replay>(read).frames[0].pointers[0].x;
            ASSERT_EQ(std::bit_cast<uint32_t>(ReplayFile::ToScreen(canvas, header)),
                      std::bit_cast<uint32_t>(p));
        }
    }
}

}  // namespace
