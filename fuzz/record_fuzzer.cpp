// libFuzzer target: a stored record of any shape, and any value text of every kind, either reads
// back or is refused with one of the engine's errors, never a crash.
#include <cstddef>
#include <cstdint>
#include <list>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/core/Exceptions.h"
#include "engine/log/Log.h"
#include "framework/persistence/SerializationUtils.h"
#include "framework/persistence/Serializer.h"

using namespace KelvoGames::Serialization;

namespace {
template <class T>
constexpr bool kFloating = std::is_same_v<T, float> || std::is_same_v<T, double> ||
                           std::is_same_v<T, engine::Vector2> || std::is_same_v<T, engine::Vector3> ||
                           std::is_same_v<T, engine::Vector4> || std::is_same_v<T, engine::Quaternion> ||
                           std::is_same_v<T, engine::Color>;

template <class T>
void TryRead(std::string_view text) {
    try {
        T value = SerializationUtils::FromStringToObject<T>(text);
        // What was read must write and read back to the same text. Floating values keep seven
        // significant digits, so near a power of ten the first text may read back as the float
        // just below it and be written one digit lower; from then on the text must hold.
        std::string written = SerializationUtils::FromObjectToString(value);
        std::string again = SerializationUtils::FromObjectToString(SerializationUtils::FromStringToObject<T>(written));
        if constexpr (kFloating<T>) {
            written = again;
            again = SerializationUtils::FromObjectToString(SerializationUtils::FromStringToObject<T>(written));
        }
        if (again != written) __builtin_trap();
    } catch (const engine::EngineException&) {
    }
}

template <class T>
void TryArray(std::string_view text) {
    try {
        std::vector<T> values = SerializationUtils::FromStringToArray<T>(text);
        std::string written = SerializationUtils::FromCollectionToString(values);
        auto roundTrip = [](const std::string& from) {
            return SerializationUtils::FromCollectionToString(SerializationUtils::FromStringToArray<T>(from));
        };
        // Floating items settle like single values do (see TryRead): one round trip, then they hold.
        if constexpr (kFloating<T>) written = roundTrip(written);
        if (roundTrip(written) != written) __builtin_trap();
        (void)SerializationUtils::FromStringToList<T>(text);
    } catch (const engine::EngineException&) {
    }
}

template <class... T>
void TryEach(std::string_view text) {
    (TryRead<T>(text), ...);
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool quiet = (engine::Log::SetConsoleEnabled(false), true);
    (void)quiet;
    std::string_view text(reinterpret_cast<const char*>(data), size);
    SerializableStates states = Serializer::ParseRecord(text, "fuzz");
    for (const auto& [name, value] : states)
        TryEach<std::string, bool, uint8_t, int8_t, char16_t, int16_t, uint16_t, int32_t, uint32_t, int64_t,
                uint64_t, Decimal, double, float, engine::Vector2, engine::Vector3, engine::Vector4,
                engine::Quaternion, engine::Color>(value);
    TryArray<int>(text);
    TryArray<std::string>(text);
    TryArray<float>(text);
    return 0;
}
