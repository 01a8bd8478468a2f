#pragma once
// TextFit: how large one line of text may be drawn to fit a box, from as few measurements as
// possible. A line's width and height grow in proportion to its size, so one measurement serves
// every size near it: the text is measured again only when it changes, when the back end changes,
// or when the size moves far from the measured one. Each Text and TextRenderer keeps one.

#include <string>
#include <string_view>

#include "engine/math/Vector2.h"

namespace engine {

class Painter;
class RenderBackend;

class TextFit {
public:
    // Width and line height in pixels of `text` at `pixelSize`.
    Vector2 Extent(Painter& painter, std::string_view text, float pixelSize);
    // `pixelSize`, or the largest size below it at which `text` fits inside `box` (pixels; a side
    // of 0 or less is unbounded), but never below `minPixels`. `extent` receives the text's size
    // at the returned size.
    float FitPixels(Painter& painter, std::string_view text, float pixelSize, Vector2 box, float minPixels,
                    Vector2* extent = nullptr);
    // The factor (at most 1) by which a text of `extent` shrinks to fit inside `box` (a side of 0
    // or less is unbounded); a shrunk text aims a little inside the box.
    static float Shrink(Vector2 extent, Vector2 box);
    // How many times the back end was asked to measure (for tests).
    int measurements() const { return _measurements; }

private:
    std::string _text;
    const RenderBackend* _backend = nullptr;
    float _measuredAt = 0;
    Vector2 _measured;
    int _measurements = 0;
};

}  // namespace engine
