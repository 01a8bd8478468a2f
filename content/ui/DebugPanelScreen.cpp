/*
 * Builds the debug panel's buttons from the list that DebugPanel::Operations() returns, so a new
 * operation gets its button without a change here.
 */
#include "content/ui/DebugPanelScreen.h"

#include "content/ui/UiBuild.h"
#include "engine/core/Scene.h"
#include "game/hud/DebugPanel.h"

namespace content {

DebugPanel& BuildDebugPanel(engine::Scene& scene) {
    auto& object = scene.CreateObject("DebugPanel");
    auto& debug = object.AddComponent<DebugPanel>();
    auto& canvas = ui::CanvasUnder(&object.transform(), "DebugCanvas", 90);
    auto& root = *canvas.GetComponent<engine::RectTransform>();
    auto& panel = ui::Rect(root, "Panel", {0, 1}, {370, -520}, {700, 760});
    ui::AddImage(panel, engine::Color(0.05f, 0.05f, 0.08f, 0.85f));
    auto& title = ui::Rect(panel, "Title", {0.5f, 1}, {0, -50}, {660, 70});
    ui::AddText(title, "Debug (F2)", 44, engine::Color(1, 0.85f, 0.3f));
    // Buttons are 100 high and 120 apart. Five fit into the panel's height of 760; a sixth,
    // centred at -750, would run past its lower edge.
    float y = -150;
    for (const DebugPanel::Operation& operation : DebugPanel::Operations()) {
        auto& button = ui::MakeButton(panel, operation.caption, operation.caption, {0.5f, 1}, {0, y}, {660, 100},
                                      engine::Color(0.25f, 0.35f, 0.6f, 1));
        button.onClick += operation.run;
        y -= 120;
    }
    // The component sits on the outer object, so hiding the panel leaves the component's own
    // object active.
    debug._panel = &panel.gameObject();
    return debug;
}

}  // namespace content
