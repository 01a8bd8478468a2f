/*
 * Checks pins, which point either at a component by scene name, object path and type name or
 * directly at an object, and the list that holds them. The fixture loads a small scene with one
 * button, and the tests look it up by path, compare pins with each other and follow the list's
 * added and removed events. Failed lookups are checked down to the text shown to the user. The
 * last test needs no scene and covers the column names and ids of a window configuration.
 */
#include <gtest/gtest.h>

#include "engine/core/World.h"
#include "framework/pooling/ComponentFinder.h"
#include "framework/pooling/PinInfoList.h"
#include "framework/pooling/WindowConfig.h"
#include "tests/support/HeadlessFixture.h"

namespace KelvoGames::PinObjects {
namespace {

using engine::GameObject;

// Has no behaviour of its own. The references find it through the text "Button", so the type name
// and the strings in the tests have to agree.
class Button : public engine::Behaviour {
    ENGINE_COMPONENT(Button)
};

class PinsTest : public testing_support::HeadlessFixture {
protected:
    void SetUp() override {
        HeadlessFixture::SetUp();
        LoadScene("Menu", [this](engine::Scene& scene) {
            // Gives the scene more than one root object, so the first part of a path has to be
            // matched by name.
            scene.CreateObject("Other");
            auto& root = scene.CreateObject("Root");
            auto& panel = GameObject::Create("Panel", root.transform());
            button = &GameObject::Create("Button", panel.transform()).AddComponent<Button>();
        });
    }
    // The scene's object owns the component. This pointer is kept to check that a lookup returns
    // this very instance.
    Button* button = nullptr;
};

TEST_F(PinsTest, FindsAComponentByScenePathAndTypeOrSaysWhy) {
    struct Case {
        SceneComponentReference reference;
        ComponentFinderError error;
        bool found;
    };
    // A path must start at a root object and name each level. "Root/Button" leaves out Panel and
    // "Panel/Button" starts below the root, so both fail with SceneObjectNotFound. The last row
    // has a correct path and fails only on the type.
    const Case cases[] = {
        {{"Menu", "Root/Panel/Button", "Button"}, ComponentFinderError::None, true},
        {{"Game", "Root/Panel/Button", "Button"}, ComponentFinderError::SceneNotFound, false},
        {{"Menu", "Root/Button", "Button"}, ComponentFinderError::SceneObjectNotFound, false},
        {{"Menu", "Panel/Button", "Button"}, ComponentFinderError::SceneObjectNotFound, false},
        {{"Menu", "Root/Panel/Button", "Slider"}, ComponentFinderError::ComponentNotFound, false},
    };
    for (const Case& c : cases) {
        // Starts as an error, so the successful row also proves that the finder writes None.
        ComponentFinderError error = ComponentFinderError::ComponentNotFound;
        engine::Component* found = ComponentFinder::GetComponentByPath(c.reference, error);
        EXPECT_EQ(error, c.error) << c.reference.SceneName << " " << c.reference.Path;
        EXPECT_EQ(found, c.found ? button : nullptr) << c.reference.Path;
    }
    ComponentFinderError error;
    // The engine's own component types can be found by name as well, not only those defined here.
    EXPECT_NE(ComponentFinder::GetComponentByPath({"Menu", "Root/Panel/Button", "Transform"}, error),
              nullptr);
}

TEST_F(PinsTest, ScenePinsFindTheirComponentAndExplainFailures) {
    PinInfo pin = PinInfo::ForSceneComponent({"Menu", "Root/Panel/Button", "Button"});
    // Building the pin only stores the text of the reference. This call runs the lookup and fills
    // objectReference.
    pin.InitObjectIfNeeded();
    EXPECT_EQ(pin.objectReference.GetObject(), button);
    EXPECT_FALSE(pin.IsSceneReferenceErrorFound());
    EXPECT_EQ(pin.SceneReferenceErrorMessage(), "");

    PinInfo missing = PinInfo::ForSceneComponent({"Game", "Root", "Button"});
    missing.ForceInitSceneObject();
    // The pin keeps the reason of its last lookup, and the message is built from it.
    EXPECT_EQ(missing.finderError(), ComponentFinderError::SceneNotFound);
    // The spaces and line breaks are part of the expected message.
    EXPECT_EQ(missing.SceneReferenceErrorMessage(),
              "Error trying to find reference to \n Scene:Game\n SceneObject:Root\n Component:Button \n"
              "Reason: Scene not loaded. Please load the scene first.");
    PinInfo wrongPath = PinInfo::ForSceneComponent({"Menu", "Root/Nope", "Button"});
    wrongPath.ForceInitSceneObject();
    EXPECT_NE(
        wrongPath.SceneReferenceErrorMessage().find("Reason: SceneObject not found. Check the path again."),
        std::string::npos);

    // A pin made from an object has no scene, path or type to report, so a null one gets a general
    // message.
    EXPECT_EQ(PinInfo::ForObject(nullptr).SceneReferenceErrorMessage(),
              "Error trying to find reference to Object. Please check the object again.");
    EXPECT_EQ(PinInfo::ForObject(button).SceneReferenceErrorMessage(), "");
}

TEST_F(PinsTest, PinsCompareByReferenceTextOrByObject) {
    // The two pins differ only in their second argument, which plays no part in equality.
    PinInfo a = PinInfo::ForSceneComponent({"Menu", "Root/Panel/Button", "Button"}, 1);
    PinInfo sameText = PinInfo::ForSceneComponent({"Menu", "Root/Panel/Button", "Button"}, 2);
    PinInfo other = PinInfo::ForSceneComponent({"Menu", "Root/Panel", "Button"});
    EXPECT_TRUE(a.Equals(&sameText));
    EXPECT_FALSE(a.Equals(&other));
    EXPECT_FALSE(a.Equals(nullptr));
    // Equals takes a pointer, and the unique_ptr gives the second pin an address that stays valid
    // until the end of the expression.
    EXPECT_TRUE(PinInfo::ForObject(button).Equals(&*std::make_unique<PinInfo>(PinInfo::ForObject(button))));
    // Both refer to the same button, but an object pin and a scene pin are not equal.
    EXPECT_FALSE(PinInfo::ForObject(button).Equals(&a));
    EXPECT_EQ(SceneComponentReference("Menu", "Root", "Button").GetHashCode(),
              SceneComponentReference("Menu", "Root", "Button").GetHashCode());
}

TEST_F(PinsTest, PinsToDestroyedObjectsKeepTheirIdentity) {
    GameObject& first = GameObject::Create("first");
    GameObject& second = GameObject::Create("second");
    PinInfoList list;
    list.Add(PinInfo::ForObject(&first));
    list.Add(PinInfo::ForObject(&second));
    // Copied while the object is still alive, and used after its destruction to find the matching
    // entry.
    PinInfo secondPin = list.pinInfos[1];
    engine::DestroyImmediate(&first);
    engine::DestroyImmediate(&second);

    // Two destroyed objects must not collapse into one "null" identity. If they did, removing one
    // pin could take the other instead.
    EXPECT_NE(list.pinInfos[0].GetHashCode(), list.pinInfos[1].GetHashCode());
    EXPECT_FALSE(list.pinInfos[0].Equals(&list.pinInfos[1]));
    EXPECT_FALSE(list.IsPinned(PinInfo::ForObject(nullptr)));
    // The result is the list's own element, not the pin that was passed in.
    EXPECT_EQ(list.GetReferenceFromList(&secondPin), &list.pinInfos[1]);
    EXPECT_TRUE(list.Remove(secondPin));
    ASSERT_EQ(list.pinInfos.size(), 1u);
    EXPECT_FALSE(list.IsPinned(secondPin));
    EXPECT_TRUE(list.IsPinned(list.pinInfos[0]));
    // Null pins are not equal even to each other, unlike pins whose objects were destroyed.
    EXPECT_FALSE(
        PinInfo::ForObject(nullptr).Equals(&*std::make_unique<PinInfo>(PinInfo::ForObject(nullptr))));
}

TEST_F(PinsTest, ListAddsRemovesAndFindsPins) {
    PinInfoList list;
    std::vector<std::string> events;
    // The events are recorded as text. An object pin has an empty path, which is why the expected
    // list contains "added " with nothing after it.
    list.AddedEvent.Subscribe(
        [&](const PinInfo& p) { events.push_back("added " + p.sceneComponentReference.Path); });
    list.RemovedEvent.Subscribe(
        [&](const PinInfo& p) { events.push_back("removed " + p.sceneComponentReference.Path); });

    PinInfo scenePin = PinInfo::ForSceneComponent({"Menu", "Root/Panel/Button", "Button"});
    PinInfo objectPin = PinInfo::ForObject(button);
    list.Add(scenePin);
    list.Add(objectPin);
    EXPECT_TRUE(list.IsPinned(PinInfo::ForSceneComponent({"Menu", "Root/Panel/Button", "Button"})));
    EXPECT_EQ(list.FindBySceneComponentReference({"Menu", "Root/Panel/Button", "Button"}), &list.pinInfos[0]);
    EXPECT_EQ(list.FindBySceneComponentReference({"Menu", "Root/Panel", "Button"}), nullptr);
    EXPECT_EQ(list.FindByObjectReference(button), &list.pinInfos[1]);
    EXPECT_EQ(list.GetReferenceFromList(&objectPin), &list.pinInfos[1]);
    EXPECT_EQ(list.GetReferenceFromList(nullptr), nullptr);

    PinInfo stranger = PinInfo::ForSceneComponent({"Menu", "Other", "Button"});
    // Remove returns false for a pin that is not in the list, but RemovedEvent is raised anyway,
    // as "removed Other" in the expected events shows.
    EXPECT_FALSE(list.Remove(stranger));
    EXPECT_TRUE(list.Remove(scenePin));
    EXPECT_EQ(list.pinInfos.size(), 1u);
    EXPECT_EQ(events, (std::vector<std::string>{"added Root/Panel/Button", "added ", "removed Other",
                                                "removed Root/Panel/Button"}));
    list.Clear();
    EXPECT_TRUE(list.pinInfos.empty());
    // Clear empties the list without raising RemovedEvent, so the count stays at four.
    EXPECT_EQ(events.size(), 4u);
}

TEST(WindowConfigTest, ColumnsHaveNamesOrDefaultNames) {
    WindowConfig config;
    // A configuration without any columns still counts as one column.
    EXPECT_EQ(config.GetColumnCount(), 1);
    config._columnConfig = {{"Scenes", 10}, {"", 20}};
    EXPECT_EQ(config.GetColumnCount(), 2);
    EXPECT_EQ(config.GetColumnNameByIndex(0), "Scenes");
    // Default names count from one, so index 1 gives "Column 2". An index past the end gets a name
    // by the same rule, so index 2 gives "Column 3".
    EXPECT_EQ(config.GetColumnNameByIndex(1), "Column 2");
    EXPECT_EQ(config.GetColumnNameByIndex(2), "Column 3");
    EXPECT_EQ(config.GetColumnNameById(20), "Column 2");
    // An id that no column has gives "Column 0", the name that position -1 would get.
    EXPECT_EQ(config.GetColumnNameById(99), "Column 0");
    EXPECT_EQ(config.GetColumnIndexById(10), 0);
    EXPECT_FALSE(config.HasIndex(2));
    EXPECT_EQ(config.GetColumnConfigByIndex(5), nullptr);
    EXPECT_EQ(config.WindowColumnConfigByHashCode(config._columnConfig[0].GetHashCode()),
              &config._columnConfig[0]);
    EXPECT_EQ(config._columnConfig[1].GetHashCode(), 0);
    EXPECT_TRUE(config.ValidateIds());
    // The ids 10, 20 and 30 are all different, so it is the repeated name that makes validation
    // fail.
    config._columnConfig.push_back({"Scenes", 30});
    EXPECT_FALSE(config.ValidateIds());
}

}  // namespace
}  // namespace KelvoGames::PinObjects
