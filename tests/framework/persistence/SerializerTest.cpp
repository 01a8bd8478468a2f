/*
 * Checks how components are turned into one text record per Prefs key and read back. A component
 * names its fields in DeclareFields, Save joins them as name!value; in that order, and Load parses
 * the text and applies each value to the field of the same name. The three sample components cover
 * plain counters, mixed types and the range of supported kinds. The tests fix the exact text,
 * since records already stored must stay readable, and then what happens with missing, damaged,
 * repeated or forbidden entries.
 */
#include "framework/persistence/Serializer.h"

#include <gtest/gtest.h>

#include "engine/log/Log.h"
#include "engine/prefs/Prefs.h"
#include "framework/persistence/SerializableComponent.h"

namespace KelvoGames::Serialization {
namespace {

using engine::Prefs;

// The key is a parameter with "ads" as its default, the Prefs key under which the tests below
// plant their records. The field names are part of the stored text, so renaming one orphans its
// saved value.
struct Counters : SerializableComponent {
    explicit Counters(std::string key = "ads") { SetSerializationSettings(SerializationSettings(key)); }
    int _totalFSImpression = 0;
    int _totalRVImpression = 0;
    int _totalRVCompleted = 0;
    void DeclareFields(FieldList& fields) override {
        fields.Add("_totalFSImpression", _totalFSImpression)
            .Add("_totalRVImpression", _totalRVImpression)
            .Add("_totalRVCompleted", _totalRVCompleted);
    }
};

// The fields start at values other than zero or empty, so a test can tell a field that kept its
// value from one that was reset.
struct Mixed : SerializableComponent {
    Mixed() { SetSerializationSettings(SerializationSettings("mixed")); }
    std::string _name = "initial";
    float _speed = 1.5f;
    int _level = 9;
    void DeclareFields(FieldList& fields) override {
        fields.Add("_name", _name).Add("_speed", _speed).Add("_level", _level);
    }
};

// One field for each kind of value. Some start away from what the round trip stores, such as
// _nullable at "x" and _quat at a 90 degree turn, so that loading null and the identity shows as a
// change.
struct AllKinds : SerializableComponent {
    AllKinds() { SetSerializationSettings(SerializationSettings("all")); }
    std::string _text;
    NullableString _nullable = "x";
    bool _flag = false;
    uint8_t _byte = 0;
    int8_t _sbyte = 0;
    char16_t _char = u'-';
    int16_t _short = 0;
    uint16_t _ushort = 0;
    int32_t _int = 0;
    uint32_t _uint = 0;
    int64_t _long = 0;
    uint64_t _ulong = 0;
    Decimal _decimal;
    double _double = 0;
    float _float = 0;
    engine::Vector2 _v2;
    engine::Vector3 _v3;
    engine::Vector4 _v4;
    engine::Quaternion _quat = engine::Quaternion::Euler(0, 90, 0);
    engine::Color _color;
    std::vector<int32_t> _ints;
    std::list<std::string> _names;

    void DeclareFields(FieldList& f) override {
        f.Add("_text", _text).Add("_nullable", _nullable).Add("_flag", _flag).Add("_byte", _byte);
        f.Add("_sbyte", _sbyte).Add("_char", _char).Add("_short", _short).Add("_ushort", _ushort);
        f.Add("_int", _int).Add("_uint", _uint).Add("_long", _long).Add("_ulong", _ulong);
        f.Add("_decimal", _decimal).Add("_double", _double).Add("_float", _float).Add("_v2", _v2);
        f.Add("_v3", _v3).Add("_v4", _v4).Add("_quat", _quat).Add("_color", _color).Add("_ints", _ints);
        f.Add("_names", _names);
    }
};

class SerializerTest : public ::testing::Test {
protected:
    // Prefs are shared by the whole process, so a record left by one test would be loaded by the
    // next one using the same key.
    void SetUp() override { Prefs::DeleteAll(); }
    engine::LogCapture log;
};

TEST_F(SerializerTest, RecordIsNameBangValueSemicolonPerFieldInDeclarationOrder) {
    Counters c;
    c._totalFSImpression = 3;
    c._totalRVImpression = 1;
    ASSERT_TRUE(c.Save());
    // _totalRVCompleted was never set and is written all the same: a record holds each declared
    // field, zeros included.
    EXPECT_EQ(Prefs::GetString("ads"), "_totalFSImpression!3;_totalRVImpression!1;_totalRVCompleted!0;");
    EXPECT_TRUE(c.IsSaved());
}

TEST_F(SerializerTest, EveryKindHasItsFixedRecordTextAndLoadsBackEqual) {
    AllKinds a;
    a._text = "hi there";
    a._nullable = std::nullopt;
    a._flag = true;
    a._byte = 7;
    a._sbyte = -7;
    a._char = u'x';
    a._short = -300;
    a._ushort = 300;
    a._int = -70000;
    a._uint = 70000;
    // Five billion does not fit 32 bits, so these two values would not survive a detour through a
    // 32-bit integer.
    a._long = -5000000000;
    a._ulong = 5000000000u;
    a._decimal = *Decimal::Parse("1.25");
    a._double = 0.1;
    a._float = 0.5f;
    a._v2 = {1, 2};
    a._v3 = {1, 2, 3};
    a._v4 = {1, 2, 3, 4};
    a._quat = engine::Quaternion::identity();
    a._color = engine::Color(1, 0, 0, 1);
    a._ints = {1, 2, 3};
    a._names = {"a", "b"};
    ASSERT_TRUE(a.Save());
    // Fractions have seven decimals, a null string is the word Nil, bools are True or False, and
    // list elements are joined with #. A change to any of these texts would make records already
    // stored read differently.
    EXPECT_EQ(Prefs::GetString("all"),
              "_text!hi there;_nullable!Nil;_flag!True;_byte!7;_sbyte!-7;_char!x;_short!-300;_ushort!300;"
              "_int!-70000;_uint!70000;_long!-5000000000;_ulong!5000000000;_decimal!1.2500000;"
              "_double!0.1000000;_float!0.5000000;_v2!(1.0000000, 2.0000000);"
              "_v3!(1.0000000, 2.0000000, 3.0000000);_v4!(1.0000000, 2.0000000, 3.0000000, 4.0000000);"
              "_quat!(0.0000000, 0.0000000, 0.0000000, 1.0000000);"
              "_color!RGBA(1.0000000, 0.0000000, 0.0000000, 1.0000000);_ints!1#2#3;_names!a#b;");

    AllKinds b;
    ASSERT_TRUE(b.Load());
    EXPECT_TRUE(b.IsLoaded());
    EXPECT_EQ(b._text, a._text);
    EXPECT_EQ(b._nullable, std::nullopt);
    EXPECT_EQ(b._flag, true);
    EXPECT_EQ(b._byte, 7);
    EXPECT_EQ(b._sbyte, -7);
    EXPECT_EQ(b._char, u'x');
    EXPECT_EQ(b._short, -300);
    EXPECT_EQ(b._ushort, 300);
    EXPECT_EQ(b._int, -70000);
    EXPECT_EQ(b._uint, 70000u);
    EXPECT_EQ(b._long, -5000000000);
    EXPECT_EQ(b._ulong, 5000000000u);
    EXPECT_EQ(b._decimal, a._decimal);
    EXPECT_DOUBLE_EQ(b._double, 0.1);
    EXPECT_EQ(b._float, 0.5f);
    EXPECT_EQ(b._v2, a._v2);
    EXPECT_EQ(b._v3, a._v3);
    EXPECT_EQ(b._v4, a._v4);
    EXPECT_EQ(b._quat, a._quat);
    EXPECT_EQ(b._color, a._color);
    EXPECT_EQ(b._ints, a._ints);
    EXPECT_EQ(b._names, a._names);
    EXPECT_EQ(b.GetSerializableStates(), a.GetSerializableStates());
    // A clean round trip logs nothing at all, not even a warning.
    EXPECT_EQ(log.Entries().size(), 0u);
}

TEST_F(SerializerTest, RecordParsingSkipsEmptyPiecesAndReadsOnlyUpToASecondBang) {
    // Splitting at ";" gives a!1, an empty piece, b!2!3 and another empty piece. The empty ones
    // are skipped, and b ends at its second "!", so the 3 is dropped.
    auto states = Serializer::ParseRecord("a!1;;b!2!3;", "k");
    ASSERT_EQ(states.size(), 2u);
    EXPECT_EQ(*states.Find("a"), "1");
    EXPECT_EQ(*states.Find("b"), "2");
    EXPECT_TRUE(Serializer::ParseRecord("", "k").empty());
}

TEST_F(SerializerTest, MissingOrEmptyRecordAppliesNothingButCountsAsLoaded) {
    Counters c;
    c._totalRVCompleted = 4;
    // A first launch has no record, and that is not a failure: Load returns true and the field
    // keeps its 4. An empty stored text is treated the same way.
    EXPECT_TRUE(c.Load());
    EXPECT_TRUE(c.IsLoaded());
    EXPECT_EQ(c._totalRVCompleted, 4);
    Prefs::SetString("ads", "");
    EXPECT_TRUE(c.Load());
    EXPECT_EQ(c._totalRVCompleted, 4);
}

TEST_F(SerializerTest, FieldsMissingFromTheRecordKeepTheirValues) {
    // The record may come from a component with other fields. A name the component does not
    // declare is passed over, and a declared field the record lacks keeps its value, here 2.
    Prefs::SetString("ads", "_totalRVImpression!5;_unknownField!1;");
    Counters c;
    c._totalFSImpression = 2;
    ASSERT_TRUE(c.Load());
    EXPECT_EQ(c._totalFSImpression, 2);
    EXPECT_EQ(c._totalRVImpression, 5);
}

TEST_F(SerializerTest, CorruptFieldIsLoggedAndSkippedWhileTheOtherFieldsLoad) {
    // 1.0000000 is not an integer text and 99999999999 is above the int limit of 2147483647. Each
    // gives one error and leaves its field alone, while the 5 between them loads and Load still
    // returns true.
    Prefs::SetString("ads",
                     "_totalFSImpression!1.0000000;_totalRVImpression!5;_totalRVCompleted!99999999999;");
    Counters c;
    c._totalFSImpression = 2;
    c._totalRVCompleted = 8;
    ASSERT_TRUE(c.Load());
    EXPECT_TRUE(c.IsLoaded());
    EXPECT_EQ(c._totalFSImpression, 2);
    EXPECT_EQ(c._totalRVImpression, 5);
    EXPECT_EQ(c._totalRVCompleted, 8);
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 2);
    EXPECT_TRUE(
        log.Contains(engine::LogLevel::Error, "record 'ads', field '_totalFSImpression' keeps its value"));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "'1.0000000'"));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "field '_totalRVCompleted'"));
}

TEST_F(SerializerTest, UnparsableFloatFieldLogsThePlatformMessageAndBecomesZero) {
    Prefs::SetString("mixed", "_name!bob;_speed!fast;_level!3;");
    Mixed m;
    ASSERT_TRUE(m.Load());
    EXPECT_EQ(m._name, "bob");
    // A float that does not parse becomes 0 and loses its 1.5, unlike a damaged int, which keeps
    // its value. The fields after it still load.
    EXPECT_EQ(m._speed, 0.0f);
    EXPECT_EQ(m._level, 3);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Can't parse float from value: 'fast'"));
}

TEST_F(SerializerTest, MalformedEntriesAreReportedAndTheRestOfTheRecordLoads) {
    // The entry without "!" is skipped, and of the two values for _totalFSImpression the first one
    // stands, so the result is 1 and not 7.
    Prefs::SetString("ads", "_totalFSImpression!1;garbage;_totalRVImpression!2;_totalFSImpression!7;");
    Counters c;
    ASSERT_TRUE(c.Load());
    EXPECT_EQ(c._totalFSImpression, 1);
    EXPECT_EQ(c._totalRVImpression, 2);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "record 'ads': entry 'garbage' has no \"!\""));
    EXPECT_TRUE(
        log.Contains(engine::LogLevel::Error, "record 'ads': field '_totalFSImpression' appears twice"));
}

TEST_F(SerializerTest, ValuesThatWouldCorruptTheRecordAreRefusedAndTheStoreKeepsTheOldRecord) {
    Mixed m;
    ASSERT_TRUE(m.Save());
    const std::string before = Prefs::GetString("mixed");
    EXPECT_EQ(before, "_name!initial;_speed!1.5000000;_level!9;");
    // The first two values contain a separator, which would split the record in the wrong place,
    // and Nil would load back as a null string. The log is cleared each time so that the errors
    // checked belong to this value.
    for (const char* bad : {"a;b", "wow!", "Nil"}) {
        log.Clear();
        m._name = bad;
        EXPECT_FALSE(m.Save()) << bad;
        EXPECT_EQ(Prefs::GetString("mixed"), before) << bad;
        EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "record 'mixed' not saved")) << bad;
        EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "_name")) << bad;
    }
    AllKinds a;
    // With # joining the elements, "has#hash" would load back as two names. Nothing was stored
    // under this key before, so the refusal must leave it absent.
    a._names = {"ok", "has#hash"};
    EXPECT_FALSE(a.Save());
    EXPECT_FALSE(Prefs::HasKey("all"));
    // Serializer::Save throws for the same input for which the component's own Save logs an error
    // and returns false.
    EXPECT_THROW(Serializer::Save(a), engine::ArgumentException);
}

TEST_F(SerializerTest, DirectRecordTextRefusesSeparatorsInNames) {
    SerializableStates states;
    // Add accepts the name, and the separator is refused only when the text is built. Adding the
    // name a second time fails as a duplicate.
    states.Add("bad;name", "1");
    EXPECT_THROW(Serializer::ToRecordText(states), engine::ArgumentException);
    EXPECT_THROW(states.Add("bad;name", "2"), engine::DuplicateKeyException);
}

}  // namespace
// States written into a list that held a longer record before show only the new entries: the
// entries kept for their storage are neither walked, found, compared nor copied.
TEST_F(SerializerTest, StatesWrittenAgainShowOnlyTheirOwnEntries) {
    Counters longer;
    longer._totalRVCompleted = 7;
    Mixed shorter;
    SerializableStates states;
    longer.WriteSerializableStates(states);
    ASSERT_EQ(states.size(), 3u);
    shorter.WriteSerializableStates(states);
    EXPECT_EQ(states, shorter.GetSerializableStates());
    // Both components declare three fields, so the size stays 3 and cannot show the replacement.
    // The lookups of an old name and a new one do.
    EXPECT_EQ(states.size(), 3u);
    EXPECT_EQ(states.Find("_totalRVCompleted"), nullptr);
    ASSERT_NE(states.Find("_level"), nullptr);
    EXPECT_EQ(*states.Find("_level"), "9");
    EXPECT_EQ(Serializer::ToRecordText(states), "_name!initial;_speed!1.5000000;_level!9;");
    const SerializableStates copy = states;
    EXPECT_EQ(copy, states);
    SerializableStates assigned;
    // The target is filled first so that the assignment has old entries to cover. Looking up
    // _totalFSImpression then checks that none of them can be found.
    longer.WriteSerializableStates(assigned);
    assigned = states;
    EXPECT_EQ(assigned, states);
    EXPECT_EQ(assigned.Find("_totalFSImpression"), nullptr);
    states.Clear();
    EXPECT_TRUE(states.empty());
    EXPECT_EQ(Serializer::ToRecordText(states), "");
}

}  // namespace KelvoGames::Serialization
