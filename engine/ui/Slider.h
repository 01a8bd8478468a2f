#pragma once
// Slider: a value between `minValue` and `maxValue` shown by a fill (its anchors stretch from the
// start to the value) and an optional handle (anchored at the value). Pressing or dragging on the
// slider while interactable sets the value from the pointer's position along its rectangle.
// Every change of the value raises `onValueChanged(value)`; SetValueWithoutNotify does not.

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"

namespace engine {

enum class SliderDirection { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

class Slider : public Selectable, public IPointerDownHandler, public IDragHandler {
    ENGINE_COMPONENT(Slider)

    Ref<RectTransform> fillRect;
    Ref<RectTransform> handleRect;
    SliderDirection direction = SliderDirection::LeftToRight;
    bool wholeNumbers = false;
    Event<float> onValueChanged;

    float minValue() const { return _min; }
    float maxValue() const { return _max; }
    // Setting a bound keeps the value inside the range.
    void SetMinValue(float v);
    void SetMaxValue(float v);
    float value() const { return _value; }
    void SetValue(float v);
    void SetValueWithoutNotify(float v);
    // The value as a fraction of the range (0 when the range is empty).
    float normalizedValue() const;
    void SetNormalizedValue(float t);

    void Awake() override { UpdateVisuals(); }
    void OnPointerDown(PointerEventData& e) override { FollowPointer(e); }
    void OnDrag(PointerEventData& e) override { FollowPointer(e); }

private:
    float Clamped(float v) const;
    void UpdateVisuals();
    void FollowPointer(const PointerEventData& e);
    float _min = 0, _max = 1, _value = 0;
};

}  // namespace engine
