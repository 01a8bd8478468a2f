#pragma once
// Brings the render system into the frame loop unless it is there already (it joins on first use,
// and the loop runs its systems in the order they joined). Every renderer asks as it is enabled,
// so a world with renderers is drawn however it was started. Defined with RenderSystem, so that
// a renderer needs nothing else of it.

namespace engine {

void JoinRenderSystem();

}  // namespace engine
