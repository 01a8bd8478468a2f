#include "content/ui/LevelReloadScreen.h"

#include "content/levels/FileLevelTemplates.h"
#include "content/ui/UiBuild.h"
#include "engine/core/Scene.h"
#include "game/flow/LevelDataProvider.h"
#include "game/flow/LevelManager.h"
#include "game/flow/LevelReloadKey.h"

namespace content {
namespace {
// Files with their reasons the panel has rows for; the log has every one.
constexpr int kShownFiles = 3;
constexpr float kRowHeight = 56, kPadding = 20, kPanelWidth = 1040;
// Below the HUD's top row of buttons.
constexpr float kPanelTop = -200;
}  // namespace

LevelReloadKey& BuildLevelReloadKey(engine::Scene& scene, std::shared_ptr<FileLevelTemplates> levels) {
    auto& object = scene.CreateObject("LevelReloadKey");
    auto& key = object.AddComponent<LevelReloadKey>();
    key._reload = [levels = std::move(levels)]() -> std::vector<LevelReloadKey::FileError> {
        LevelManager* manager = LevelManager::Instance();
        LevelDataProvider* provider = manager ? manager->_levelDataProvider.Get() : nullptr;
        if (!provider) return {{"(scene)", "no level list to reload"}};
        std::vector<LevelReloadKey::FileError> errors;
        for (auto& file : levels->Reload(*provider)) errors.push_back({file.file, file.reason});
        return errors;
    };

    auto& canvas = ui::CanvasUnder(&object.transform(), "LevelErrorCanvas", 95);
    auto& root = *canvas.GetComponent<engine::RectTransform>();
    const int rows = 1 + 2 * kShownFiles;
    auto& panel = ui::Rect(root, "LevelErrors", {0.5f, 1}, {0, kPanelTop},
                           {kPanelWidth, kRowHeight * float(rows) + 2 * kPadding});
    panel.pivot = {0.5f, 1};
    ui::AddImage(panel, engine::Color(0.1f, 0.02f, 0.02f, 0.88f));
    for (int row = 0; row < rows; ++row) {
        auto& line = ui::Rect(panel, "Row " + std::to_string(row), {0.5f, 1},
                              {0, -kPadding - kRowHeight * (float(row) + 0.5f)},
                              {kPanelWidth - 2 * kPadding, kRowHeight});
        // The title, then a file's name (bright) and its reason by turns.
        const bool title = row == 0, file = row % 2 == 1;
        auto& text = ui::AddText(line, "", title ? 40 : 34,
                                 title  ? engine::Color(1, 0.45f, 0.35f)
                                 : file ? engine::Color(1, 0.85f, 0.3f)
                                        : engine::Color(1, 0.95f, 0.9f));
        text.alignment = engine::TextAlignment::Left;
        // A JSON syntax error's reason is long: it shrinks only so far and then runs past the
        // panel's right edge, its start (line and column) still readable.
        text.minFontSize = 22;
        key._errorRows.emplace_back(&text);
    }
    key._errorPanel = &panel;
    key._rowHeight = kRowHeight;
    key._panelPadding = kPadding;
    return key;
}

}  // namespace content
