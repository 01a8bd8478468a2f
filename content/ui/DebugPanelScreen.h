#pragma once
// The debug panel's canvas: one button per operation of DebugPanel, over everything, hidden
// until F2.

namespace engine {
class Scene;
}
class DebugPanel;

namespace content {

DebugPanel& BuildDebugPanel(engine::Scene& scene);

}  // namespace content
