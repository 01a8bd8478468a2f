#pragma once
// FieldList: the persisted fields of one component, each a name and a member, in record order.
// A component fills it in DeclareFields (see SerializableComponent.h); the kind of each field
// follows from the member's type, and a type outside the supported kinds fails to compile.

#include <list>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "framework/persistence/SerializationUtils.h"

namespace KelvoGames::Serialization {

class FieldList {
public:
    struct Field {
        const char* name;
        void* member;
        std::string (*write)(const void* member);
        void (*read)(void* member, std::string_view text);
    };

    // `name` is the field's own name as stored in the record (by convention the member's name,
    // as "_totalFSImpression"); it must stay the same across versions, and is kept as given (a
    // literal).
    template <class T>
    FieldList& Add(const char* name, T& member) {
        static_assert(
            SupportedValue<T> || SupportedCollection<T>,
            "a persisted field must be text, bool, an integer, char16_t, Decimal, float, double, an "
            "engine vector, Quaternion or Color, or a std::vector / std::list of those");
        _fields.push_back(Field{name, &member, &Write<T>, &Read<T>});
        return *this;
    }

    // A member kept in a wider type than its record has (a double running total stored as a float):
    // written and read in the text form of `Stored`.
    template <class Stored, class T>
    FieldList& AddAs(const char* name, T& member) {
        static_assert(SupportedValue<Stored> && std::is_arithmetic_v<T>,
                      "AddAs stores a number member in the form of another supported number type");
        _fields.push_back(Field{name, &member, &WriteAs<Stored, T>, &ReadAs<Stored, T>});
        return *this;
    }

    const std::vector<Field>& fields() const { return _fields; }
    // Empties the list, keeping its storage for the next declaration.
    void Clear() { _fields.clear(); }

private:
    template <class T>
    static std::string Write(const void* member) {
        const T& value = *static_cast<const T*>(member);
        if constexpr (SupportedCollection<T>) {
            return SerializationUtils::FromCollectionToString(value);
        } else {
            // A stored "Nil" means no text, so a real text "Nil" would come back as another value.
            bool isText = false;
            if constexpr (std::is_same_v<T, NullableString>)
                isText = value.has_value() && *value == "Nil";
            else if constexpr (std::is_same_v<T, std::string>)
                isText = value == "Nil";
            if (isText)
                throw engine::ArgumentException("the text \"Nil\" can't be stored: it reads back as no text");
            return SerializationUtils::FromObjectToString<T>(value);
        }
    }
    template <class T>
    static void Read(void* member, std::string_view text) {
        T& value = *static_cast<T*>(member);
        if constexpr (SupportedCollection<T>) {
            using Element = typename T::value_type;
            if constexpr (std::is_same_v<T, std::vector<Element>>)
                value = SerializationUtils::FromStringToArray<Element>(text);
            else
                value = SerializationUtils::FromStringToList<Element>(text);
        } else {
            value = SerializationUtils::FromStringToObject<T>(text);
        }
    }
    template <class Stored, class T>
    static std::string WriteAs(const void* member) {
        const Stored stored = Stored(*static_cast<const T*>(member));
        return Write<Stored>(&stored);
    }
    template <class Stored, class T>
    static void ReadAs(void* member, std::string_view text) {
        Stored stored{};
        Read<Stored>(&stored, text);
        *static_cast<T*>(member) = T(stored);
    }

    std::vector<Field> _fields;
};

}  // namespace KelvoGames::Serialization
