/*
 * Writes one colour to up to three images of a row, skipping those that aren't set, so a row may
 * go without a secondary marker.
 */
#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "engine/ui/Image.h"

// Gives one progress row's fill and position markers its colour.
class ProgressColorChanger : public engine::Behaviour {
    ENGINE_COMPONENT(ProgressColorChanger)

    void SetColor(engine::Color color) {
        // The colour is replaced whole, alpha included.
        for (auto* image : {_progressFillImage.Get(), _progressPositionIndicator.Get(),
                            _progressPositionSecondaryIndicator.Get()})
            if (image) image->color = color;
    }

    engine::Ref<engine::Image> _progressFillImage;
    engine::Ref<engine::Image> _progressPositionIndicator;
    engine::Ref<engine::Image> _progressPositionSecondaryIndicator;
};
