/*
 * Builds UI objects in code and hands back a reference to the new component, so the caller can go
 * on adjusting it. Rect and Stretch each make a child object with its layout, while AddImage and
 * AddText put a graphic on the object of a rectangle that already exists. The two button makers
 * share ButtonBase for the background and the button itself, then lay a stretched child over it
 * for the caption or icon.
 */
#include "content/ui/UiBuild.h"

#include <algorithm>

#include "content/Icons.h"
#include "engine/core/GameObject.h"

namespace content::ui {

// A null `parent` makes the canvas object without one. The RectTransform goes on beside the Canvas
// because callers fetch it from the canvas's object to use as the root of their rectangles.
engine::Canvas& CanvasUnder(engine::Transform* parent, std::string name, int sortingOrder) {
    engine::GameObject& object = parent ? engine::GameObject::Create(std::move(name), *parent)
                                        : engine::GameObject::Create(std::move(name));
    object.AddComponent<engine::RectTransform>();
    auto& canvas = object.AddComponent<engine::Canvas>();
    canvas.sortingOrder = sortingOrder;
    return canvas;
}

engine::RectTransform& Rect(engine::RectTransform& parent, std::string name, engine::Vector2 anchor,
                            engine::Vector2 position, engine::Vector2 size) {
    auto& rect = engine::RectTransform::Create(std::move(name), &parent);
    // With both anchors on one point the parent's size adds nothing, so sizeDelta is the
    // rectangle's whole size. Anchor {0.5, 1} with position {0, -200} puts the pivot 200 units
    // below the middle of the parent's top edge.
    rect.anchorMin = rect.anchorMax = anchor;
    rect.anchoredPosition = position;
    rect.sizeDelta = size;
    return rect;
}

engine::RectTransform& Stretch(engine::RectTransform& parent, std::string name) {
    auto& rect = engine::RectTransform::Create(std::move(name), &parent);
    rect.anchorMin = {0, 0};
    rect.anchorMax = {1, 1};
    // The anchors span the parent, so sizeDelta is a difference from the parent's size: zero
    // matches it, and callers set negative values to shrink the rectangle.
    rect.sizeDelta = {0, 0};
    return rect;
}

engine::Image& AddImage(engine::RectTransform& rect, engine::Color color, engine::ImageShape shape) {
    auto& image = rect.gameObject().AddComponent<engine::Image>();
    image.color = color;
    image.shape = shape;
    return image;
}

engine::Text& AddText(engine::RectTransform& rect, std::string text, float fontSize, engine::Color color) {
    auto& label = rect.gameObject().AddComponent<engine::Text>();
    label.text = std::move(text);
    label.fontSize = fontSize;
    label.color = color;
    return label;
}

namespace {
// A rounded rectangle of `color` that is a button, for a caption or an icon to go on.
engine::Button& ButtonBase(engine::RectTransform& parent, std::string name, engine::Vector2 anchor,
                           engine::Vector2 position, engine::Vector2 size, engine::Color color) {
    auto& rect = Rect(parent, std::move(name), anchor, position, size);
    AddImage(rect, color);
    return rect.gameObject().AddComponent<engine::Button>();
}
}  // namespace

engine::Button& MakeButton(engine::RectTransform& parent, std::string name, std::string caption,
                           engine::Vector2 anchor, engine::Vector2 position, engine::Vector2 size,
                           engine::Color color) {
    auto& button = ButtonBase(parent, std::move(name), anchor, position, size, color);
    // The caption keeps clear of the rounded ends; a longer caption shrinks to fit (Text best fit).
    auto& label = Stretch(*button.gameObject().GetComponent<engine::RectTransform>(), "Caption");
    // A button 100 high gets a caption 40 units narrower than itself, in font size 45.
    label.sizeDelta = {-size.y * 0.4f, 0};
    AddText(label, std::move(caption), size.y * 0.45f, engine::Color::white());
    return button;
}

engine::Image& AddIcon(engine::RectTransform& parent, std::string name, std::string_view icon, float inset,
                       engine::Color color) {
    auto& rect = Stretch(parent, std::move(name));
    // The inset is doubled because it is taken from both sides: 10 leaves the icon 20 narrower and
    // 20 lower than its parent.
    rect.sizeDelta = {-2 * inset, -2 * inset};
    auto& image = AddImage(rect, color);
    image.sprite = Icon(icon);
    // Without this the icon, lying over the button, would catch the pointer in its place.
    image.raycastTarget = false;
    return image;
}

engine::Button& MakeIconButton(engine::RectTransform& parent, std::string name, std::string_view icon,
                               engine::Vector2 anchor, engine::Vector2 position, engine::Vector2 size,
                               engine::Color color) {
    auto& button = ButtonBase(parent, std::move(name), anchor, position, size, color);
    // The inset follows the shorter side, so a wide button keeps an even margin: 100 by 80 gives
    // 80 * 0.16 = 12.8 units all round.
    AddIcon(*button.gameObject().GetComponent<engine::RectTransform>(), "Icon", icon,
            std::min(size.x, size.y) * 0.16f);
    return button;
}

}  // namespace content::ui
