#pragma once
// RenderSystem: draws every frame at the render point of the frame loop (step 7).
//
// The frame: clear to the main camera's background colour, the world's renderers in draw order
// (see Renderer), then the overlay passes (the screen-space UI) in their order, then present.
// Without a back end (headless runs, most tests) nothing is drawn. RenderFrame draws the current
// state into any back end, which is how screenshots are taken.

#include <memory>
#include <vector>

#include "engine/core/EngineSystem.h"
#include "engine/render/RenderBackend.h"

namespace engine {

class Painter;

// Drawn after the world, in increasing order(). Registered once by a module; survives resets.
class OverlayPass {
public:
    virtual ~OverlayPass() = default;
    virtual int order() const { return 0; }
    virtual void DrawOverlay(Painter& painter) = 0;
};

class RenderSystem final : public EngineSystem {
public:
    // The one render system; registered with the frame loop on first use.
    static RenderSystem& Get();

    // The back end drawn into every frame; null draws nothing. Sets the screen size from it.
    void SetBackend(std::unique_ptr<RenderBackend> backend);
    RenderBackend* backend() const { return _backend.get(); }

    // Draws the current state into `target` and presents it; the screen size follows the target.
    void RenderFrame(RenderBackend& target);
    void AddOverlayPass(OverlayPass* pass);
    void RemoveOverlayPass(OverlayPass* pass);

    // Renderers drawn by the last frame (for tests and the benchmark).
    int lastDrawCount() const { return _lastDrawCount; }
    // Keeps the picture on screen still for `realSeconds` of real time (a hit pause that leaves the
    // game running): the frames in between are not drawn. A longer hold already running stays.
    void HoldFrame(double realSeconds);
    bool holdingFrame() const;
    // Frames left undrawn by holds since the start (for tests).
    int heldFrameCount() const { return _heldFrames; }

    void OnRender() override;
    // Drops the back end and forgets every renderer and camera; overlay passes stay.
    void OnReset() override;

private:
    RenderSystem() = default;
    std::unique_ptr<RenderBackend> _backend;
    std::vector<OverlayPass*> _overlays;
    int _lastDrawCount = 0;
    double _heldUntil = 0;
    int _heldFrames = 0;
};

}  // namespace engine
