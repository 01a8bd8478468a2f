/*
 * Gives each reaction a fixed name; the strings are literals, so the pointers stay valid for the
 * whole run.
 */
#include "game/hud/EmojiconReactionType.h"

const char* EmojiconReactionTypeName(EmojiconReactionType type) {
    // No default case, so a compiler that checks enum switches can report a new reaction without a
    // name.
    switch (type) {
        case EmojiconReactionType::Happy: return "Happy";
        case EmojiconReactionType::Sad: return "Sad";
        case EmojiconReactionType::Angry: return "Angry";
        case EmojiconReactionType::Thinking: return "Thinking";
        case EmojiconReactionType::Laughing: return "Laughing";
        case EmojiconReactionType::Crying: return "Crying";
        case EmojiconReactionType::Bored: return "Bored";
        case EmojiconReactionType::Surprised: return "Surprised";
        case EmojiconReactionType::Custom1: return "Custom1";
        case EmojiconReactionType::Custom2: return "Custom2";
    }
    // Reached only by a value outside the enumerators, such as 0 from a cast.
    return "Unknown";
}
