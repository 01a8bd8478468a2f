/*
 * Converts between key codes and their text names through one table indexed by the enum's value.
 * KeyName reads the table directly, and KeyFromName searches the same table, so a name written by
 * one is read back by the other as the same key. Nothing is built at run time and no state
 * changes, so neither function needs any setup.
 */
#include "engine/input/KeyNames.h"

#include <array>
#include <cstddef>

namespace engine {
namespace {
// The position of a name is the numeric value of its KeyCode, so this list must follow the enum's
// order exactly: slot 1 is A, slot 26 is Z, slot 27 is Alpha0 and slot 63 is F12. A key added in
// the middle of the enum needs its name at the same place here, or the names after it shift to the
// wrong keys.
constexpr std::array<std::string_view, size_t(KeyCode::Count)> kNames = {"",
                                                                         "A",
                                                                         "B",
                                                                         "C",
                                                                         "D",
                                                                         "E",
                                                                         "F",
                                                                         "G",
                                                                         "H",
                                                                         "I",
                                                                         "J",
                                                                         "K",
                                                                         "L",
                                                                         "M",
                                                                         "N",
                                                                         "O",
                                                                         "P",
                                                                         "Q",
                                                                         "R",
                                                                         "S",
                                                                         "T",
                                                                         "U",
                                                                         "V",
                                                                         "W",
                                                                         "X",
                                                                         "Y",
                                                                         "Z",
                                                                         "0",
                                                                         "1",
                                                                         "2",
                                                                         "3",
                                                                         "4",
                                                                         "5",
                                                                         "6",
                                                                         "7",
                                                                         "8",
                                                                         "9",
                                                                         "Space",
                                                                         "Return",
                                                                         "Escape",
                                                                         "Backspace",
                                                                         "Tab",
                                                                         "LeftShift",
                                                                         "RightShift",
                                                                         "LeftControl",
                                                                         "RightControl",
                                                                         "LeftAlt",
                                                                         "RightAlt",
                                                                         "UpArrow",
                                                                         "DownArrow",
                                                                         "LeftArrow",
                                                                         "RightArrow",
                                                                         "F1",
                                                                         "F2",
                                                                         "F3",
                                                                         "F4",
                                                                         "F5",
                                                                         "F6",
                                                                         "F7",
                                                                         "F8",
                                                                         "F9",
                                                                         "F10",
                                                                         "F11",
                                                                         "F12"};
// With too few names the array's tail would be filled with empty views and the last slot would not
// be F12, so the build stops here; too many names already fail to compile. Only the last slot is
// compared, so the order of the others rests on whoever edits the list. A key added after F12
// means changing this line too.
static_assert(kNames.back() == "F12");
}  // namespace

// The view points at a string literal, so it stays valid for the whole run and the caller may keep
// it without a copy.
std::string_view KeyName(KeyCode key) {
    // The cast to an unsigned type lets one comparison cover both ends: a negative value becomes a
    // huge index and fails the bound below, just as KeyCode::Count (64) does.
    const auto i = size_t(key);
    return i < kNames.size() ? kNames[i] : std::string_view{};
}

// The match is exact and case-sensitive over the whole name: "0" gives Alpha0, while "Alpha0" and
// "a" give nothing, and "F1" is not taken for "F12". The scan is linear, at most 63 comparisons.
std::optional<KeyCode> KeyFromName(std::string_view name) {
    if (name.empty()) return std::nullopt;
    // Starts at 1 to pass over the slot of KeyCode::None, so a result that holds a value is a real
    // key.
    for (size_t i = 1; i < kNames.size(); ++i)
        if (kNames[i] == name) return KeyCode(i);
    // An unknown name is reported as no value rather than KeyCode::None, so the caller has to
    // handle it.
    return std::nullopt;
}

}  // namespace engine
