/*
 * Gathers the enabled renderers each frame, sorts them and draws them into a back end, with the
 * overlay passes on top. The frame loop calls OnRender, which passes the owned back end to
 * RenderFrame unless a hold is running. RenderFrame can also be called directly with another
 * target, and then neither the hold nor the owned back end matters. Overlay passes are kept as raw
 * pointers, so each must be removed before it is destroyed.
 */
#include "engine/render/RenderSystem.h"

#include <algorithm>

#include "engine/core/FrameLoop.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/JoinRenderSystem.h"
#include "engine/render/Painter.h"
#include "engine/render/Renderer.h"
#include "engine/render/Screen.h"
#include "engine/time/Time.h"

namespace engine {

// The lambda initialises a static, so AddSystem runs once, on the first call.
RenderSystem& RenderSystem::Get() {
    static RenderSystem* system = [] {
        static RenderSystem instance;
        FrameLoop::AddSystem(&instance);
        return &instance;
    }();
    return *system;
}

void JoinRenderSystem() { RenderSystem::Get(); }

void RenderSystem::SetBackend(std::unique_ptr<RenderBackend> backend) {
    _backend = std::move(backend);
    if (_backend) Screen::SetSize(_backend->width(), _backend->height());
}

void RenderSystem::AddOverlayPass(OverlayPass* pass) {
    if (std::find(_overlays.begin(), _overlays.end(), pass) == _overlays.end()) _overlays.push_back(pass);
}

void RenderSystem::RemoveOverlayPass(OverlayPass* pass) {
    std::erase(_overlays, pass);
}

// Taking the maximum means a hold ending at 5.0 survives a request at 4.0 for 0.5 seconds.
void RenderSystem::HoldFrame(double realSeconds) {
    _heldUntil = std::max(_heldUntil, Time::realtimeSinceStartup() + realSeconds);
}

bool RenderSystem::holdingFrame() const { return Time::realtimeSinceStartup() < _heldUntil; }

void RenderSystem::OnRender() {
    if (!_backend) return;
    if (holdingFrame()) {
        ++_heldFrames;
        return;
    }
    RenderFrame(*_backend);
}

void RenderSystem::RenderFrame(RenderBackend& target) {
    Screen::SetSize(target.width(), target.height());
    Camera* camera = Camera::main();
    if (!camera) {
        auto all = Camera::allCameras();
        if (!all.empty()) camera = all.front();
    }

    struct Item {
        Renderer* renderer;
        int order;
        float depth;
    };
    std::vector<Item> items;
    if (camera) {
        for (const auto& ref : Renderer::Enabled()) {
            Renderer* r = ref.Get();
            if (!r || !r->isActiveAndEnabled() || r->gameObject().IsTemplate()) continue;
            items.push_back({r, r->sortingOrder, r->SortDepth(*camera)});
        }
        // Orders 0, 0, 1 with depths 4, 10, 20 draw as 10, 4, 20. Stability keeps enabling order
        // for ties.
        std::stable_sort(items.begin(), items.end(), [](const Item& a, const Item& b) {
            if (a.order != b.order) return a.order < b.order;
            return a.depth > b.depth;
        });
    }
    // Without a camera the list stays empty, so neither front() nor the camera dereference below
    // is reached.
    if (items.empty() || !items.front().renderer->CoversView())
        target.Clear(camera ? camera->backgroundColor : Color::black());
    {
        Painter painter(target);
        for (const Item& item : items) item.renderer->Draw(painter, *camera);
        // Sorting a copy keeps registration order in the member, and a pass may add or remove
        // passes while drawing without invalidating this loop.
        auto overlays = _overlays;
        std::stable_sort(overlays.begin(), overlays.end(),
                         [](const OverlayPass* a, const OverlayPass* b) { return a->order() < b->order(); });
        for (OverlayPass* pass : overlays) pass->DrawOverlay(painter);
    }
    _lastDrawCount = int(items.size());
    target.Present();
}

void RenderSystem::OnReset() {
    _backend.reset();
    Renderer::ForgetAll();
    Camera::ForgetAll();
    Screen::Reset();
    _lastDrawCount = 0;
    _heldUntil = 0;
    _heldFrames = 0;
}

}  // namespace engine
