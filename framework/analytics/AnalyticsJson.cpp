/*
 * Converts analytics values to JSON and checks parsed text, reporting bad input through an empty
 * result and `error`. FromFloat and WriteFloat share one float conversion, so a number written
 * straight to a buffer matches one that went through a Json value.
 */
#include "framework/analytics/AnalyticsJson.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>

namespace KelvoGames::Analytics::AnalyticsJson {

std::string Dump(const Json& json) {
    return json.dump(-1, ' ', false, Json::error_handler_t::replace);
}

namespace {
// Through the shortest decimal text, so the double the writer prints is that text again.
double AsShortestDouble(float value) {
    char buffer[32];
    // A plain cast would turn 0.1f into 0.10000000149011612. The last byte is held back because
    // to_chars writes no terminator and strtod needs one.
    auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer - 1, value);
    if (ec != std::errc()) return double(value);
    *end = '\0';
    return std::strtod(buffer, nullptr);
}
}  // namespace

Json FromFloat(float value) {
    return Json(AsShortestDouble(value));
}

char* WriteFloat(float value, char* out) {
    const double d = AsShortestDouble(value);
    // Writes four characters and no terminator; the caller relies on the returned end.
    if (!std::isfinite(d)) return std::copy_n("null", 4, out);
    // The writer's own number formatting, so the bytes are the same.
    return nlohmann::detail::to_chars(out, out + kFloatTextSize, d);
}

std::optional<Json> ParseObject(std::string_view text, std::string& error) {
    Json json = Json::parse(text.begin(), text.end(), nullptr, /*allow_exceptions=*/false);
    if (json.is_discarded()) {
        error = "not valid JSON";
        return std::nullopt;
    }
    if (!json.is_object()) {
        error = "the text is not a JSON object";
        return std::nullopt;
    }
    return json;
}

std::optional<Json> ArrayMember(const Json& object, const char* name, const std::string& where,
                                std::string& error) {
    auto it = object.find(name);
    // A missing member is not a failure, so `error` stays untouched.
    if (it == object.end()) return Json::array();
    if (!it->is_array()) {
        error = where + "." + name + " is not an array";
        return std::nullopt;
    }
    return *it;
}

}  // namespace KelvoGames::Analytics::AnalyticsJson
