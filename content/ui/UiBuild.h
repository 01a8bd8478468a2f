#pragma once
// Small builders for screen-space UI made in code: a canvas under any object (a scene root or a
// level template), rectangles, images, texts and buttons in canvas units.

#include <string>
#include <string_view>

#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace content::ui {

engine::Canvas& CanvasUnder(engine::Transform* parent, std::string name, int sortingOrder);

// A rectangle anchored at `anchor` (0..1 of the parent), at `position` from it, `size` large.
engine::RectTransform& Rect(engine::RectTransform& parent, std::string name, engine::Vector2 anchor,
                            engine::Vector2 position, engine::Vector2 size);
// A rectangle filling its parent.
engine::RectTransform& Stretch(engine::RectTransform& parent, std::string name);

engine::Image& AddImage(engine::RectTransform& rect, engine::Color color,
                        engine::ImageShape shape = engine::ImageShape::RoundedRectangle);
engine::Text& AddText(engine::RectTransform& rect, std::string text, float fontSize, engine::Color color);
// An image of that icon filling `parent` less `inset` canvas units on each side; white shows the
// icon's own colours. It lets the pointer through to what it sits on.
engine::Image& AddIcon(engine::RectTransform& parent, std::string name, std::string_view icon, float inset,
                       engine::Color color = engine::Color::white());
// A rounded button with a caption.
engine::Button& MakeButton(engine::RectTransform& parent, std::string name, std::string caption,
                           engine::Vector2 anchor, engine::Vector2 position, engine::Vector2 size,
                           engine::Color color);
// A rounded button with an icon on it.
engine::Button& MakeIconButton(engine::RectTransform& parent, std::string name, std::string_view icon,
                               engine::Vector2 anchor, engine::Vector2 position, engine::Vector2 size,
                               engine::Color color);

}  // namespace content::ui
