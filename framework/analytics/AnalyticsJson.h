#pragma once
// JSON helpers shared by the stored analytics texts (parameter bags, distribution windows).
// Member order matters to readers of the stored texts, so objects keep insertion order.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace KelvoGames::Analytics::AnalyticsJson {

using Json = nlohmann::ordered_json;

// The compact text of `json`. Invalid UTF-8 in a text is replaced (U+FFFD) instead of throwing, so
// a game's odd text never costs the record it sits in.
std::string Dump(const Json& json);

// A float as the shortest JSON number that reads back to the same 32-bit value (0.1f gives 0.1).
Json FromFloat(float value);
// The text the JSON writer gives FromFloat(value) ("null" for NaN and infinities), written into
// `out`, which must hold kFloatTextSize characters, without a JSON value; returns the end.
constexpr std::size_t kFloatTextSize = 64;
char* WriteFloat(float value, char* out);

// Parses `text` as a JSON object. On failure returns nothing and sets `error`.
std::optional<Json> ParseObject(std::string_view text, std::string& error);

// The array member `name` of `object`; a missing member reads as an empty array. Nothing (with
// `error` set) when the member is there but is not an array.
std::optional<Json> ArrayMember(const Json& object, const char* name, const std::string& where,
                                std::string& error);

}  // namespace KelvoGames::Analytics::AnalyticsJson
