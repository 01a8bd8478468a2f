#pragma once
// The size of what we draw into, in pixels: the window's drawable area, the offscreen surface of a
// screenshot, or (headless, tests) the portrait phone size 540 x 960 until someone sets another.
//
// Screen coordinates follow the game-engine convention the game code is written against: origin at
// the bottom-left corner, x to the right, y up, in pixels. The drawing back ends flip y themselves.

namespace engine {

class Screen {
public:
    static constexpr int kDefaultWidth = 540;
    static constexpr int kDefaultHeight = 960;

    static int width() { return s_width; }
    static int height() { return s_height; }
    static float aspect() { return s_height > 0 ? float(s_width) / float(s_height) : 1.0f; }
    // Sizes below one pixel are raised to one, so conversions never divide by zero.
    static void SetSize(int width, int height) {
        s_width = width < 1 ? 1 : width;
        s_height = height < 1 ? 1 : height;
    }
    static void Reset() { SetSize(kDefaultWidth, kDefaultHeight); }

private:
    static inline int s_width = kDefaultWidth;
    static inline int s_height = kDefaultHeight;
};

}  // namespace engine
