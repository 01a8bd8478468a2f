#include "content/ui/LevelReloadScreen.h"

#include "content/levels/FileLevelTemplates.h"
#include "content/ui/UiBuild.h"
#include "engine/core/Scene.h"
#include "game/flow/LevelDataProvider.h"
#include "game/flow/LevelManager.h"
#include "game/flow/LevelReloadKey.h"

namespace content {
namespace {
constexpr int kMessageRows = 4;
constexpr float kRowHeight = 64, kPanelWidth = 1040;
}  // namespace

LevelReloadKey& BuildLevelReloadKey(engine::Scene& scene, std::shared_ptr<FileLevelTemplates> levels) {
    auto& object = scene.CreateObject("LevelReloadKey");
    auto& key = object.AddComponent<LevelReloadKey>();
    key._reload = [levels = std::move(levels)]() -> std::vector<std::string> {
        LevelManager* manager = LevelManager::Instance();
        LevelDataProvider* provider = manager ? manager->_levelDataProvider.Get() : nullptr;
        if (!provider) return {"LEVELS: no level list in this scene to reload"};
        return levels->Reload(*provider);
    };

    auto& canvas = ui::CanvasUnder(&object.transform(), "LevelErrorCanvas", 95);
    auto& root = *canvas.GetComponent<engine::RectTransform>();
    const float height = kRowHeight * float(kMessageRows + 1) + 40;
    auto& panel = ui::Rect(root, "LevelErrors", {0.5f, 1}, {0, -20 - height / 2}, {kPanelWidth, height});
    ui::AddImage(panel, engine::Color(0.1f, 0.02f, 0.02f, 0.88f));
    for (int row = 0; row <= kMessageRows; ++row) {
        auto& line = ui::Rect(panel, "Row " + std::to_string(row), {0.5f, 1},
                              {0, -20 - kRowHeight * (float(row) + 0.5f)}, {kPanelWidth - 40, kRowHeight});
        auto& text = ui::AddText(line, "", row == 0 ? 40 : 32,
                                 row == 0 ? engine::Color(1, 0.45f, 0.35f) : engine::Color(1, 0.95f, 0.9f));
        text.alignment = engine::TextAlignment::Left;
        key._errorRows.emplace_back(&text);
    }
    key._errorPanel = &panel.gameObject();
    return key;
}

}  // namespace content
