/*
 * Plays a random picture of the requested reaction: it fades in, holds, fades out, and the object
 * is then deactivated. The group list becomes a lookup table once, at the first enable or the
 * first Show, whichever comes first. Show can be called while the object is inactive, and a new
 * call replaces the sequence still running.
 */
#include "game/hud/EmojiconTooltip.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/log/Log.h"
#include "engine/random/Random.h"
#include "engine/render/RenderTweens.h"
#include "engine/tween/Tween.h"
#include "engine/tween/Tweens.h"

using namespace engine;

void EmojiconTooltip::OnEnable() {
    if (_built) return;
    _built = true;
    BuildDictionary();
    Reset();
}

// The tweens write to this tooltip's renderers, so they must not outlive it.
void EmojiconTooltip::OnDestroy() { _tweenSequence.Kill(); }

void EmojiconTooltip::BuildDictionary() {
    _emojiTypeToSpritesDictionary.clear();
    for (const EmojiGroup& group : _emojiGroupContainer) {
        if (!_emojiTypeToSpritesDictionary.emplace(group.type, group.sprites).second)
            Log::Warning(std::string("HUD: emoji tooltip '") + gameObject().GetName() + "' lists the reaction " +
                         EmojiconReactionTypeName(group.type) + " twice; the first list is used");
    }
}

void EmojiconTooltip::Reset() {
    gameObject().SetActive(false);
    const Color clear(1, 1, 1, 0);
    if (_messageBg) {
        _messageBg->transform().SetLocalScale(Vector3::zero());
        _messageBg->color = clear;
    }
    if (_icon) _icon->color = clear;
}

void EmojiconTooltip::SetSprite(const EmojiSprite* sprite) {
    if (sprite)
        _currentSprite = *sprite;
    else
        _currentSprite.reset();
    if (!_icon) return;
    // Without a picture only the icon is switched off; the background still plays.
    _icon->SetEnabled(sprite != nullptr);
    if (!sprite) return;
    _icon->shape = sprite->shape;
    // The picture's own colours; the alpha stays with the show's fade.
    _icon->color = Color(sprite->tint.r, sprite->tint.g, sprite->tint.b, _icon->color.a);
}

Sequence EmojiconTooltip::Show(EmojiconReactionType type) {
    if (!_built) {
        // Set before the object is activated below; otherwise that activation's OnEnable would
        // call Reset and switch the object off again.
        _built = true;
        BuildDictionary();
    }
    // Must come before SetSprite, which keeps the icon's current alpha: cleared to 0 here, it
    // gives the fade its start.
    Reset();
    gameObject().SetActive(true);

    auto found = _emojiTypeToSpritesDictionary.find(type);
    if (found != _emojiTypeToSpritesDictionary.end() && !found->second.empty())
        SetSprite(&found->second[size_t(Random::Range(0, int(found->second.size())))]);
    else
        SetSprite(nullptr);

    // An earlier sequence would go on writing the same scale and colours, and its completion would
    // deactivate the object in the middle of this show.
    _tweenSequence.Kill();
    Sequence sequence = Tween::Sequence();
    if (_messageBg) {
        sequence.Append(Tweens::Scale(_messageBg->transform(), _scaleFactor, _showDuration));
        sequence.Join(RenderTweens::Fade(*_messageBg, 1, _showDuration));
    }
    if (_icon) sequence.Join(RenderTweens::Fade(*_icon, 1, _showDuration));
    sequence.AppendInterval(_idleDuration);
    if (_messageBg) sequence.Append(RenderTweens::Fade(*_messageBg, 0, _hideDuration));
    if (_icon) sequence.Join(RenderTweens::Fade(*_icon, 0, _hideDuration));
    Ref<GameObject> self = gameObject();
    // Holds a checked reference to the object, which may be gone by the time the sequence
    // completes.
    sequence.OnComplete([self] {
        if (self) self->SetActive(false);
    });
    _tweenSequence = sequence;
    return sequence;
}
