#pragma once

// The resources a HUD counter can show.
enum class ScoreType { Coin = 0, Money = 1, Gem = 2, Wood = 3, Heart = 4 };

const char* ScoreTypeName(ScoreType type);
