/*
 * Holds a value within a range and mirrors it in the anchors of the fill and handle. Pointer
 * events become a fraction of the slider's rectangle, then pass through SetNormalizedValue and
 * SetValue, which clamps, redraws and notifies. Layout follows from the anchors, so no sizes are
 * computed here.
 */
#include "engine/ui/Slider.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/math/Mathf.h"

namespace engine {

float Slider::Clamped(float v) const {
    v = Mathf::Clamp(v, _min, _max);
    return wholeNumbers ? std::round(v) : v;
}

void Slider::SetMinValue(float v) {
    _min = v;
    // Pushes the other bound along to keep the range ordered: a minimum of 5 on 0..1 makes it
    // 5..5.
    if (_max < _min) _max = _min;
    SetValue(_value);
    // SetValue returns early when the value is unchanged, yet its fraction may have moved: 0.5
    // goes from half to a quarter when the maximum rises from 1 to 2.
    UpdateVisuals();
}

void Slider::SetMaxValue(float v) {
    _max = v;
    if (_min > _max) _min = _max;
    SetValue(_value);
    UpdateVisuals();
}

void Slider::SetValue(float v) {
    float next = Clamped(v);
    if (next == _value) return;
    _value = next;
    UpdateVisuals();
    // Raised last, so listeners find the new value stored and the anchors already moved.
    onValueChanged.Raise(_value);
}

void Slider::SetValueWithoutNotify(float v) {
    _value = Clamped(v);
    UpdateVisuals();
}

float Slider::normalizedValue() const {
    return _max > _min ? (_value - _min) / (_max - _min) : 0.0f;
}

void Slider::SetNormalizedValue(float t) {
    SetValue(Mathf::Lerp(_min, _max, t));
}

void Slider::UpdateVisuals() {
    float t = normalizedValue();
    bool horizontal = direction == SliderDirection::LeftToRight || direction == SliderDirection::RightToLeft;
    bool reversed = direction == SliderDirection::RightToLeft || direction == SliderDirection::TopToBottom;
    int axis = horizontal ? 0 : 1;
    if (RectTransform* fill = fillRect.Get()) {
        fill->anchorMin = {0, 0};
        fill->anchorMax = {1, 1};
        if (reversed)
            fill->anchorMin[axis] = 1 - t;
        else
            fill->anchorMax[axis] = t;
    }
    if (RectTransform* handle = handleRect.Get()) {
        handle->anchorMin = {0, 0};
        handle->anchorMax = {1, 1};
        handle->anchorMin[axis] = handle->anchorMax[axis] = reversed ? 1 - t : t;
    }
}

void Slider::FollowPointer(const PointerEventData& e) {
    if (!interactable()) return;
    auto* rt = GetComponent<RectTransform>();
    Vector2 local;
    if (!rt || !rt->ScreenPointToLocalPoint(e.position, local)) return;
    Rect r = rt->rect();
    bool horizontal = direction == SliderDirection::LeftToRight || direction == SliderDirection::RightToLeft;
    // In a rectangle from -100 to 100, a pointer at local x 50 gives 0.75, or 0.25 when the
    // direction is reversed.
    float t = horizontal ? (r.width > 0 ? (local.x - r.x) / r.width : 0)
                         : (r.height > 0 ? (local.y - r.y) / r.height : 0);
    if (direction == SliderDirection::RightToLeft || direction == SliderDirection::TopToBottom) t = 1 - t;
    SetNormalizedValue(Mathf::Clamp01(t));
}

}  // namespace engine
