#pragma once
#include <string>
#include <vector>

#include "engine/render/SpriteRenderer.h"

// The reactions an emoji tooltip can show (no reaction has the value 0).
enum class EmojiconReactionType {
    Happy = 1,
    Sad = 2,
    Angry = 3,
    Thinking = 4,
    Laughing = 5,
    Crying = 6,
    Bored = 7,
    Surprised = 8,
    Custom1 = 9,
    Custom2 = 10,
};

const char* EmojiconReactionTypeName(EmojiconReactionType type);

// One emoji picture: the shape the icon renderer draws and its tint.
struct EmojiSprite {
    std::string name;
    engine::SpriteShape shape = engine::SpriteShape::Circle;
    engine::Color tint = engine::Color::white();
};

// The pictures of one reaction type.
struct EmojiGroup {
    EmojiconReactionType type = EmojiconReactionType::Happy;
    std::vector<EmojiSprite> sprites;
};
