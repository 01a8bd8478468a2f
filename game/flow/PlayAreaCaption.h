#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/render/TextRenderer.h"

// Keeps a world caption inside the play area the player sees (PlayArea::Visible: the camera's
// view below the HUD), whatever the screen's shape and wherever the camera is (the close-up at a
// level's end included): centred across the area, its centre at `_heightShare` of the area's
// height, and its box sized so that even at `_peakScale` (the caption's pop) it stays inside.
class PlayAreaCaption : public engine::Behaviour {
    ENGINE_COMPONENT(PlayAreaCaption)

    void LateUpdate() override;

    engine::Ref<engine::TextRenderer> _text;
    float _peakScale = 1.3f;
    float _heightShare = 0.85f;
    // Shares of the area's width and height the popped caption may take.
    float _widthShare = 0.9f;
    float _maxHeightShare = 0.2f;
};
