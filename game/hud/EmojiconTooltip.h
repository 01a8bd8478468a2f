#pragma once
#include <map>
#include <optional>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/Sequence.h"
#include "game/hud/EmojiconReactionType.h"

// A speech bubble over a character that pops up with a random emoji of a reaction type and fades
// away. Its object is inactive except while a show runs; a new Show interrupts the previous one.
class EmojiconTooltip : public engine::Behaviour {
    ENGINE_COMPONENT(EmojiconTooltip)

    engine::Ref<engine::SpriteRenderer> _messageBg;
    engine::Ref<engine::SpriteRenderer> _icon;
    float _showDuration = 0.25f;
    float _idleDuration = 1;
    float _hideDuration = 0.25f;
    float _scaleFactor = 1;
    std::vector<EmojiGroup> _emojiGroupContainer;  // each reaction type at most once

    engine::Sequence Show(EmojiconReactionType type);
    void TestHappy() { Show(EmojiconReactionType::Happy); }
    void TestSad() { Show(EmojiconReactionType::Sad); }
    // The emoji on the icon now; empty when the reaction had no pictures.
    const std::optional<EmojiSprite>& CurrentSprite() const { return _currentSprite; }

    void OnEnable() override;
    void OnDestroy() override;

private:
    void BuildDictionary();
    void Reset();
    void SetSprite(const EmojiSprite* sprite);

    std::map<EmojiconReactionType, std::vector<EmojiSprite>> _emojiTypeToSpritesDictionary;
    engine::Sequence _tweenSequence;
    std::optional<EmojiSprite> _currentSprite;
    bool _built = false;
};
