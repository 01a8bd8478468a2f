/*
 * Checks that a checkpoint's snapshot reaches the preference store before other components read
 * it, and which flags and faults hold it back. The fixture empties the store and prepares a
 * three-entry snapshot; each Start() then loads a fresh scene with a reader and a loader sharing
 * that checkpoint. Tests change the checkpoint or the store before a Start() and afterwards
 * inspect what the reader saw, the stored keys and the log. A final test, which needs no scene,
 * covers turning integer entries into text entries.
 */
#include "framework/persistence/GameStateCheckpointLoader.h"

#include <gtest/gtest.h>

#include "engine/prefs/Prefs.h"
#include "framework/persistence/PlayerPrefsUtils.h"
#include "framework/persistence/SerializableComponent.h"
#include "framework/persistence/SerializationEngineEventsCaller.h"
#include "tests/support/HeadlessFixture.h"

namespace KelvoGames::Serialization {
namespace {

using engine::Prefs;
using Type = PlayerPrefItem::PrefType;

// Reads the level at its own creation, as the level manager does.
class LevelReader : public engine::Behaviour, public SerializableComponent {
    ENGINE_COMPONENT(LevelReader)
    int levelAtAwake = -1;
    int _wins = 0;
    // A missing key gives 0, so 0 means the hook ran and found nothing, while the initial -1 would
    // mean it never ran.
    void Awake() override { levelAtAwake = Prefs::GetInt("CurrentLevel", 0); }

protected:
    // The name must match the one in the record text: "_wins!12;" puts 12 into this field.
    void DeclareFields(FieldList& fields) override { fields.Add("_wins", _wins); }
};

class GameStateCheckpointLoaderTest : public testing_support::HeadlessFixture {
protected:
    void SetUp() override {
        HeadlessFixture::SetUp();
        // Entries and the loaded-once marker would otherwise carry over from an earlier test and
        // change what a first start does.
        Prefs::DeleteAll();
        checkpoint = std::make_shared<GameStateCheckpoint>();
        checkpoint->playerPrefsSnapshot = {PlayerPrefItem::Make("CurrentLevel", Type::Int, "4"),
                                           PlayerPrefItem::Make("Volume", Type::Float, "0.75"),
                                           PlayerPrefItem::Make("winsRecord", Type::String, "_wins!12;")};
    }
    // One start of the game: a scene with the loader and a component that reads the store.
    LevelReader& Start() {
        LevelReader* reader = nullptr;
        LoadScene("start" + std::to_string(++starts), [&](engine::Scene& scene) {
            // The reader is created before the loader on purpose: it can see the snapshot only if
            // the loader's hook runs first regardless of creation order.
            auto& go = scene.CreateObject("reader");
            go.AddComponent<SerializationEngineEventsCaller>();
            reader = &go.AddComponent<LevelReader>();
            reader->SetSerializationSettings(SerializationSettings("winsRecord"));
            loader = &scene.CreateObject("checkpoint").AddComponent<GameStateCheckpointLoader>();
            // Assigned inside the callback, since the loader needs its checkpoint before the
            // creation hooks run.
            loader->_checkpointSO = checkpoint;
        });
        // Belongs to the scene just loaded, so read it before the next Start() replaces that
        // scene; loader likewise points at the newest one.
        return *reader;
    }
    std::shared_ptr<GameStateCheckpoint> checkpoint;
    GameStateCheckpointLoader* loader = nullptr;
    int starts = 0;
};

TEST_F(GameStateCheckpointLoaderTest, WritesTheSnapshotBeforeOtherComponentsReadTheStore) {
    LevelReader& reader = Start();
    EXPECT_EQ(reader.levelAtAwake, 4);
    EXPECT_EQ(reader._wins, 12);  // a record text prepares a persisted component
    EXPECT_FLOAT_EQ(Prefs::GetFloat("Volume"), 0.75f);
    EXPECT_EQ(Prefs::GetInt(GameStateCheckpointLoader::CheckpointLoadedOnceKey), 1);
    EXPECT_TRUE(loader->LoadedOnce());
    EXPECT_TRUE(log().Contains(engine::LogLevel::Info, "CurrentLevel : 4"));

    // Differs from the snapshot's 4, so a second write is visible.
    Prefs::SetInt("CurrentLevel", 9);
    EXPECT_EQ(Start().levelAtAwake, 4);  // written again at every start by default
}

TEST_F(GameStateCheckpointLoaderTest, OnlyTheFirstStartWritesWhenNotAlwaysLoading) {
    checkpoint->alwaysLoadOnAwake = false;
    EXPECT_EQ(Start().levelAtAwake, 4);
    Prefs::SetInt("CurrentLevel", 9);
    EXPECT_EQ(Start().levelAtAwake, 9);
    // This is the second start's loader: it wrote nothing itself, yet reports true because the
    // first start left the marker.
    EXPECT_TRUE(loader->LoadedOnce());
}

TEST_F(GameStateCheckpointLoaderTest, InactiveCheckpointTouchesNothing) {
    checkpoint->isActive = false;
    EXPECT_EQ(Start().levelAtAwake, 0);
    EXPECT_FALSE(Prefs::HasKey(GameStateCheckpointLoader::CheckpointLoadedOnceKey));
    EXPECT_FALSE(loader->LoadedOnce());
}

TEST_F(GameStateCheckpointLoaderTest, ValueThatDoesNotParseStopsThereAndLeavesTheMarkerUnset) {
    // Placed at index 1, the bad entry follows CurrentLevel and precedes Volume, so the checks
    // show that earlier entries stay written and later ones are not reached.
    checkpoint->playerPrefsSnapshot.insert(checkpoint->playerPrefsSnapshot.begin() + 1,
                                           PlayerPrefItem::Make("Lives", Type::Int, "three"));
    Start();
    EXPECT_EQ(Prefs::GetInt("CurrentLevel"), 4);
    EXPECT_FALSE(Prefs::HasKey("Lives"));
    EXPECT_FALSE(Prefs::HasKey("Volume"));
    EXPECT_FALSE(Prefs::HasKey(GameStateCheckpointLoader::CheckpointLoadedOnceKey));
    EXPECT_TRUE(log().Contains(engine::LogLevel::Error, "CHECKPOINT: entry 'Lives'"));
    EXPECT_TRUE(log().Contains(engine::LogLevel::Error, "'three'"));
}

TEST(PlayerPrefsUtilsTest, MovesAnIntegerEntryToATextEntry) {
    Prefs::DeleteAll();
    Prefs::SetInt("old", 42);
    PlayerPrefsUtils::ConvertIntToDoubleString("old", "new");
    EXPECT_FALSE(Prefs::HasKey("old"));
    EXPECT_EQ(Prefs::GetString("new"), "42");

    // A stored -1 is left where it is and no text entry appears. The smallest int below does
    // convert, so negative values as such are not refused.
    Prefs::SetInt("minus", -1);
    PlayerPrefsUtils::ConvertIntToDoubleString("minus", "minusNew");
    EXPECT_EQ(Prefs::GetInt("minus"), -1);
    EXPECT_FALSE(Prefs::HasKey("minusNew"));
    Prefs::SetInt("big", -2147483647 - 1);
    PlayerPrefsUtils::ConvertIntToDoubleString("big", "bigNew");
    EXPECT_EQ(Prefs::GetString("bigNew"), "-2147483648");
}

}  // namespace
}  // namespace KelvoGames::Serialization
