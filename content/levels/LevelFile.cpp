/*
 * Turns the JSON text of a level into a checked LevelDefinition, or into a result that says which
 * field was wrong and why. ReadFolder lists and sorts the files, Load reads one of them, and Parse
 * hands the JSON tree to ParseLevel, which goes through it object by object with an ObjectReader.
 * The first bad field throws a FieldError that ends the parse of that file, and Parse turns it
 * into a failed result, so no half-read level gets out. Each object's reader must be asked to
 * reject unknown members after its last read.
 */
#include "content/levels/LevelFile.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <set>
#include <sstream>

#include <nlohmann/json.hpp>

#include "content/ContentPaths.h"
#include "engine/log/Log.h"

namespace content {
namespace {
using Json = nlohmann::json;

// Thrown by value and not derived from std::exception, so a handler has to name this type; Parse
// does. The path reads like pieces[2].size.
struct FieldError {
    std::string path;
    std::string reason;
};

// Walks one JSON object, remembering the path for messages and which members were read, so that
// anything left over (a typo, a field of another kind) is reported instead of ignored.
class ObjectReader {
public:
    // Keeps a reference to the JSON value, which must outlive the reader. Refusing anything but an
    // object here lets the other methods look up members without checking again.
    ObjectReader(const Json& json, std::string path) : _json(json), _path(std::move(path)) {
        if (!_json.is_object()) throw FieldError{PathOr("(top level)"), "expected an object"};
    }

    // Does not mark the key as read: a member that is only tested with this is still reported by
    // RejectUnknown.
    bool Has(const char* key) const { return _json.contains(key); }

    const Json& Required(const char* key) {
        _read.insert(key);
        auto it = _json.find(key);
        if (it == _json.end()) throw FieldError{Child(key), "missing field"};
        return *it;
    }
    // Null means the member is absent. A member written as JSON null gives a non-null pointer and
    // then fails the caller's type check, so "rotation": null is an error and not the default.
    const Json* Optional(const char* key) {
        _read.insert(key);
        auto it = _json.find(key);
        return it == _json.end() ? nullptr : &*it;
    }

    std::string String(const char* key) {
        const Json& v = Required(key);
        if (!v.is_string()) throw FieldError{Child(key), "expected a text"};
        return v.get<std::string>();
    }
    // Takes the value and its path separately so that array elements, which have no key, can be
    // checked too.
    float Number(const Json& v, const std::string& path, float min, float max) const {
        if (!v.is_number()) throw FieldError{path, "expected a number"};
        double d = v.get<double>();
        // The bounds are floats, so the value is compared as the float it becomes: a documented
        // minimum such as 0.05 is a little below 0.05f as a double and would be refused.
        float f = float(d);
        // Both bounds are inclusive. With a maximum of 40, the value 40 passes and 40.5 is
        // refused, while 40.000001 rounds to 40 as a float and passes.
        if (!std::isfinite(d) || f < min || f > max) {
            std::ostringstream reason;
            reason << "value " << v.dump() << " is out of range " << min << " to " << max;
            throw FieldError{path, reason.str()};
        }
        return f;
    }
    float Number(const char* key, float min, float max) { return Number(Required(key), Child(key), min, max); }
    // The fallback is returned as it is, without a range check.
    float OptionalNumber(const char* key, float fallback, float min, float max) {
        const Json* v = Optional(key);
        return v ? Number(*v, Child(key), min, max) : fallback;
    }
    // Both elements share the same bounds, and an error names the element, as in position[1] for a
    // bad y.
    engine::Vector2 Point(const char* key, float min, float max) {
        const Json& v = Required(key);
        std::string path = Child(key);
        if (!v.is_array() || v.size() != 2) throw FieldError{path, "expected [x, y]"};
        return {Number(v[0], path + "[0]", min, max), Number(v[1], path + "[1]", min, max)};
    }

    // Compares the object's members with the keys read so far, so it has to come after the last
    // read; called earlier, it would refuse valid fields. It stops at the first leftover.
    void RejectUnknown() const {
        for (auto it = _json.begin(); it != _json.end(); ++it)
            if (!_read.count(it.key())) throw FieldError{Child(it.key().c_str()), "unknown field"};
    }

    // The top-level reader has an empty path, which gives "name" there and "palette.far" further
    // down.
    std::string Child(const char* key) const { return _path.empty() ? key : _path + "." + key; }
    const std::string& path() const { return _path; }

private:
    std::string PathOr(const char* fallback) const { return _path.empty() ? fallback : _path; }
    const Json& _json;
    std::string _path;
    std::set<std::string> _read;
};

// The match is exact and case-sensitive, so "Ground" is unknown. A new kind needs an entry here,
// in ToString and in the list of known kinds in ParsePiece's message.
std::optional<PieceKind> KindFromName(const std::string& name) {
    static const std::pair<const char*, PieceKind> kKinds[] = {
        {"ground", PieceKind::Ground},         {"wall", PieceKind::Wall},
        {"obstacle", PieceKind::Obstacle},     {"trampoline", PieceKind::Trampoline},
        {"platform", PieceKind::Platform},     {"scenery", PieceKind::Scenery}};
    for (auto& [n, k] : kKinds)
        if (name == n) return k;
    return std::nullopt;
}

// Reads two hex digits per channel: "#3A6EA5" gives 58, 110, 165 and, with no fourth pair, alpha
// 255.
engine::Color ParseColor(const Json& v, const std::string& path) {
    if (!v.is_string()) throw FieldError{path, "expected a colour text such as \"#3A6EA5\""};
    std::string s = v.get<std::string>();
    // The length is tested first, so s[0] is not reached for an empty text. Checking each digit
    // also matters because std::stoi would read "3G" as 3 and throw on "GG", an exception that
    // Parse does not catch.
    bool ok = (s.size() == 7 || s.size() == 9) && s[0] == '#' &&
              std::all_of(s.begin() + 1, s.end(), [](char c) { return std::isxdigit(static_cast<unsigned char>(c)); });
    if (!ok) throw FieldError{path, "expected #RRGGBB or #RRGGBBAA, got \"" + s + "\""};
    auto byte = [&s](size_t at) { return std::stoi(s.substr(at, 2), nullptr, 16); };
    return engine::Color::FromBytes(byte(1), byte(3), byte(5), s.size() == 9 ? byte(7) : 255);
}

PieceDefinition ParsePiece(const Json& json, const std::string& path) {
    constexpr float C = LevelFile::kMaxCoordinate;
    ObjectReader r(json, path);
    PieceDefinition piece;
    std::string kindName = r.String("kind");
    auto kind = KindFromName(kindName);
    if (!kind)
        throw FieldError{r.Child("kind"), "unknown piece kind \"" + kindName +
                                              "\" (known: ground, wall, obstacle, trampoline, platform, scenery)"};
    piece.kind = *kind;
    piece.position = r.Point("position", -C, C);
    // Sizes may reach 80, the full width of a play area from -40 to 40, and the lower bound keeps
    // them above zero.
    piece.size = r.Point("size", 0.05f, 2 * C);
    piece.rotation = r.OptionalNumber("rotation", 0, -360, 360);
    if (const Json* color = r.Optional("color")) piece.color = ParseColor(*color, r.Child("color"));

    // "move" and "rotate" are independent, and each has its own reader that rejects its own
    // unknown members. The minimum duration of 0.1 keeps a written motion apart from the default
    // 0, which means none.
    if (piece.kind == PieceKind::Platform) {
        if (const Json* move = r.Optional("move")) {
            ObjectReader m(*move, r.Child("move"));
            piece.motion.moveTo = m.Point("to", -C, C);
            piece.motion.moveDuration = m.Number("duration", 0.1f, 60);
            m.RejectUnknown();
        }
        if (const Json* rotate = r.Optional("rotate")) {
            ObjectReader m(*rotate, r.Child("rotate"));
            piece.motion.rotateTo = m.Number("to", -360, 360);
            piece.motion.rotateDuration = m.Number("duration", 0.1f, 60);
            m.RejectUnknown();
        }
    } else if (r.Has("move") || r.Has("rotate")) {
        // Without this branch RejectUnknown would still refuse the field, but only as unknown;
        // here the message can give the real reason.
        throw FieldError{r.Child(r.Has("move") ? "move" : "rotate"),
                         "only a platform can move; this piece is a " + kindName};
    }
    r.RejectUnknown();
    return piece;
}

ScenePalette ParsePalette(const Json& json) {
    ObjectReader r(json, "palette");
    ScenePalette palette;
    palette.skyTop = ParseColor(r.Required("skyTop"), r.Child("skyTop"));
    palette.skyBottom = ParseColor(r.Required("skyBottom"), r.Child("skyBottom"));
    palette.farHills = ParseColor(r.Required("far"), r.Child("far"));
    palette.nearSkyline = ParseColor(r.Required("near"), r.Child("near"));
    // Only the presence is tested here; String then checks the type. When the field is absent,
    // palette.city keeps its default.
    if (r.Optional("skyline")) {
        const std::string skyline = r.String("skyline");
        if (skyline != "hills" && skyline != "city")
            throw FieldError{r.Child("skyline"), "unknown skyline \"" + skyline + "\" (known: hills, city)"};
        palette.city = skyline == "city";
    }
    r.RejectUnknown();
    return palette;
}

LevelDefinition ParseLevel(const Json& json) {
    constexpr float C = LevelFile::kMaxCoordinate;
    ObjectReader r(json, "");
    LevelDefinition level;
    level.name = r.String("name");
    {
        // The reader refers to a value inside the JSON tree, not to a temporary, so it stays valid
        // through the block.
        ObjectReader p(r.Required("player"), "player");
        level.playerSpawn = p.Point("spawn", -C, C);
        p.RejectUnknown();
    }
    {
        ObjectReader e(r.Required("enemy"), "enemy");
        level.enemySpawn = e.Point("spawn", -C, C);
        e.RejectUnknown();
    }
    const Json& pieces = r.Required("pieces");
    if (!pieces.is_array()) throw FieldError{"pieces", "expected a list of pieces"};
    // Indices in messages start at zero: an error in the third piece is reported under pieces[2].
    for (size_t i = 0; i < pieces.size(); ++i)
        level.pieces.push_back(ParsePiece(pieces[i], "pieces[" + std::to_string(i) + "]"));
    // An empty list is refused here as well, since none_of is true when there is nothing to test.
    if (std::none_of(level.pieces.begin(), level.pieces.end(),
                     [](const PieceDefinition& p) { return p.kind == PieceKind::Ground; }))
        throw FieldError{"pieces", "a level needs at least one ground piece"};

    if (const Json* tuning = r.Optional("tuning")) {
        ObjectReader t(*tuning, "tuning");
        // Goes through the known names rather than the file's members, so a misspelt name stays
        // unread and RejectUnknown reports it. Only names present in the file enter the map; for
        // the others LevelDefinition::Tuning returns the caller's fallback.
        for (const auto& known : LevelFile::KnownTuning())
            if (t.Has(known.name)) level.tuning[known.name] = t.Number(known.name, known.min, known.max);
        t.RejectUnknown();
    }
    if (const Json* palette = r.Optional("palette")) level.palette = ParsePalette(*palette);
    r.RejectUnknown();
    return level;
}
}  // namespace

// The names are the same ones KindFromName accepts. The final "?" is reached only by a value
// outside the enumerators.
const char* ToString(PieceKind kind) {
    switch (kind) {
        case PieceKind::Ground: return "ground";
        case PieceKind::Wall: return "wall";
        case PieceKind::Obstacle: return "obstacle";
        case PieceKind::Trampoline: return "trampoline";
        case PieceKind::Platform: return "platform";
        case PieceKind::Scenery: return "scenery";
    }
    return "?";
}

// A name is accepted in a level's "tuning" only if it is listed here, with both limits inclusive.
// The list is built on the first call and lives until the program ends, so callers may keep the
// reference.
const std::vector<LevelFile::TuningRange>& LevelFile::KnownTuning() {
    static const std::vector<TuningRange> known = {
        {"playerHealth", 1, 15},
        {"enemyHealth", 1, 15},
        {"enemyPlanSeconds", 0.5f, 3},
    };
    return known;
}

namespace {
LevelFileResult Failure(const std::string& file, std::string reason) {
    LevelFileResult result;
    // The full line is built before the reason is moved away; the other order would leave its end
    // unspecified.
    result.error = "LEVELS: " + file + ": " + reason;
    result.reason = std::move(reason);
    return result;
}
}  // namespace

// The JSON tree lives for the whole call because the readers refer into it. The second try catches
// only FieldError, so parsing code must check a value's type before converting it.
LevelFileResult LevelFile::Parse(const std::string& text, const std::string& fileName) {
    Json json;
    try {
        json = Json::parse(text);
    } catch (const Json::exception& e) {  // syntax errors, and numbers too large for a double
        return Failure(fileName, std::string("not valid JSON: ") + e.what());
    }
    try {
        LevelDefinition level = ParseLevel(json);
        level.file = fileName;
        LevelFileResult result;
        result.level = std::move(level);
        return result;
    } catch (const FieldError& e) {
        return Failure(fileName, e.path + ": " + e.reason);
    }
}

LevelFileResult LevelFile::Load(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return Failure(path.string(), "cannot be read");
    std::stringstream buffer;
    // An empty file leaves the buffer empty, and Parse then rejects it as invalid JSON.
    buffer << in.rdbuf();
    return Parse(buffer.str(), path.filename().string());
}

LevelFolder LevelFile::ReadFolder(const std::filesystem::path& folder) {
    LevelFolder read;
    std::vector<std::filesystem::path> files;
    std::error_code ec;
    // With the error code, a folder that cannot be opened yields no entries instead of throwing.
    // Subfolders are not searched, and the extension must be lower case.
    for (auto& entry : std::filesystem::directory_iterator(folder, ec))
        if (entry.path().extension() == ".json") files.push_back(entry.path());
    if (ec) read.folderError = "LEVELS: cannot list level folder '" + folder.string() + "': " + ec.message();
    // Directory order is unspecified, and the order here decides the levels' indices. Names
    // compare as text, so "10.json" comes before "2.json".
    std::sort(files.begin(), files.end());
    for (auto& file : files) {
        LevelFileResult r = Load(file);
        if (r.level)
            read.levels.push_back(std::move(*r.level));
        else
            read.leftOut.push_back({file.filename().string(), std::move(r.reason)});
    }
    return read;
}

std::vector<LevelDefinition> LevelFile::LoadFolder(const std::filesystem::path& folder) {
    LevelFolder read = ReadFolder(folder);
    if (!read.folderError.empty()) engine::Log::Error(read.folderError);
    for (const auto& file : read.leftOut) engine::Log::Error("LEVELS: " + file.file + ": " + file.reason);
    // A member of a local is not moved implicitly on return, so without std::move the whole list
    // would be copied.
    return std::move(read.levels);
}

std::filesystem::path LevelFile::ShippedFolder() { return ContentPaths::Root() / "levels"; }

}  // namespace content
