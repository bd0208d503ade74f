#include <string>
#include <vector>

#include "engine_fixture.h"
#include "platform/behaviour.h"
#include "platform/game_object.h"
#include "platform/prefab.h"
#include "platform/scene_manager.h"
#include "platform/world.h"

namespace {
std::vector<std::string> events;

class Recorder : public Behaviour {
  public:
    std::string label = "unset";
    void Awake() override { events.push_back("awake " + label); }
    void Start() override { events.push_back("start " + label); }
    void Update() override { events.push_back("update " + label); }
    void OnDestroy() override { events.push_back("destroy " + label); }
    void OnEnable() override { events.push_back("enable " + label); }
    void OnDisable() override { events.push_back("disable " + label); }
    bool ReceiveMessage(std::string_view name) override {
        if (name != "Ping") return false;
        events.push_back("ping " + label);
        return true;
    }
};

Recorder& AddRecorder(const std::string& objectName, const std::string& label) {
    auto& recorder = CreateGameObject(objectName).AddComponent<Recorder>();
    recorder.label = label;
    return recorder;
}
}  // namespace

class WorldTest : public EngineTest {
  protected:
    void SetUp() override {
        EngineTest::SetUp();
        events.clear();
    }
};

TEST_F(WorldTest, SceneBuildAwakesEverythingBeforeAnyStart) {
    SceneManager::RegisterScene("Two", [] {
        AddRecorder("a", "a");
        AddRecorder("b", "b");
    });
    ASSERT_TRUE(SceneManager::LoadImmediately("Two"));
    Frames(1);
    EXPECT_EQ(events, (std::vector<std::string>{"awake a", "enable a", "awake b", "enable b",
                                                "start a", "start b", "update a", "update b"}));
}

TEST_F(WorldTest, SceneLoadTakesEffectAtTheEndOfTheFrame) {
    SceneManager::RegisterScene("First", [] { AddRecorder("first", "first"); });
    SceneManager::RegisterScene("Second", [] { AddRecorder("second", "second"); });
    SceneManager::LoadImmediately("First");
    Frames(1);
    events.clear();
    SceneManager::LoadScene("Second");
    EXPECT_NE(GameObject::Find("first"), nullptr);
    Frames(1);
    EXPECT_EQ(GameObject::Find("first"), nullptr);
    EXPECT_NE(GameObject::Find("second"), nullptr);
    EXPECT_EQ(SceneManager::activeSceneName(), "Second");
    EXPECT_EQ(events, (std::vector<std::string>{"update first", "disable first", "destroy first",
                                                "awake second", "enable second"}));
}

TEST_F(WorldTest, KeptObjectsSurviveSceneLoads) {
    SceneManager::RegisterScene("Any", [] {});
    GameObject& kept = CreateGameObject("kept");
    CreateGameObject("child", &kept.transform());
    DontDestroyOnLoad(&kept);
    CreateGameObject("dropped");
    SceneManager::LoadImmediately("Any");
    EXPECT_NE(GameObject::Find("kept"), nullptr);
    EXPECT_NE(GameObject::Find("child"), nullptr);
    EXPECT_EQ(GameObject::Find("dropped"), nullptr);
}

TEST_F(WorldTest, FindSeesActiveObjectsOnlyAndTagsToo) {
    GameObject& hidden = CreateGameObject("hidden");
    hidden.tag = "Player";
    GameObject& parent = CreateGameObject("parent");
    CreateGameObject("nested", &parent.transform());
    hidden.SetActive(false);
    parent.SetActive(false);
    EXPECT_EQ(GameObject::Find("hidden"), nullptr);
    EXPECT_EQ(GameObject::Find("nested"), nullptr);
    EXPECT_EQ(GameObject::FindWithTag("Player"), nullptr);
    hidden.SetActive(true);
    parent.SetActive(true);
    EXPECT_EQ(GameObject::FindWithTag("Player"), &hidden);
    EXPECT_NE(GameObject::Find("nested"), nullptr);
}

TEST_F(WorldTest, TemplateCopiesAreNamedCloneAndWakeWithDesignerValues) {
    Prefab prefab{"Profile",
                  [](GameObject& root) { root.AddComponent<Recorder>().label = "designer value"; }};
    GameObject& copy = Instantiate(prefab, {1, 2, 0});
    EXPECT_EQ(copy.name, "Profile(Clone)");
    EXPECT_EQ(copy.transform().position(), Vector3(1, 2, 0));
    EXPECT_EQ(events.front(), "awake designer value");
}

TEST_F(WorldTest, WeakReferencesReadFalseOnceDestroyed) {
    GameObject& object = CreateGameObject("cell");
    Ref<GameObject> ref(&object);
    Ref<Recorder> component(&object.AddComponent<Recorder>());
    DestroyImmediate(&object);
    EXPECT_FALSE(ref);
    EXPECT_FALSE(component);
}

TEST_F(WorldTest, MessagesReachNamedOperationsAndDelayedCallsWait) {
    Recorder& recorder = AddRecorder("target", "t");
    GameObject& child = CreateGameObject("child", &recorder.transform());
    child.AddComponent<Recorder>().label = "c";
    events.clear();
    recorder.gameObject().SendMessage("Unknown");
    recorder.gameObject().BroadcastMessage("Ping");
    EXPECT_EQ(events, (std::vector<std::string>{"ping t", "ping c"}));
    events.clear();
    recorder.Invoke("Ping", 0.5f);
    Frames(29);
    EXPECT_TRUE(std::find(events.begin(), events.end(), "ping t") == events.end());
    Frames(1);
    EXPECT_TRUE(std::find(events.begin(), events.end(), "ping t") != events.end());
}

TEST_F(WorldTest, WorldPositionIsKeptWhenReparenting) {
    GameObject& parent = CreateGameObject("parent");
    parent.transform().localPosition = {0, 5, 0};
    parent.transform().localScale = {2, 2, 1};
    GameObject& cell = CreateGameObject("cell");
    cell.transform().localPosition = {3, 1, 0};
    cell.transform().SetParent(&parent.transform());
    EXPECT_NEAR(cell.transform().position().x, 3, 1e-5);
    EXPECT_NEAR(cell.transform().position().y, 1, 1e-5);
    EXPECT_NEAR(cell.transform().localPosition.y, -2, 1e-5);
    EXPECT_NEAR(cell.transform().lossyScale().x, 1, 1e-5);
}

TEST_F(WorldTest, ActiveInHierarchyFollowsShowHideAndNewParents) {
    GameObject& shown = CreateGameObject("shown");
    GameObject& hidden = CreateGameObject("hidden");
    hidden.SetActive(false);
    GameObject& child = CreateGameObject("child", &shown.transform());
    EXPECT_TRUE(child.activeInHierarchy());
    child.transform().SetParent(&hidden.transform());
    EXPECT_FALSE(child.activeInHierarchy());
    hidden.SetActive(true);
    EXPECT_TRUE(child.activeInHierarchy());
    DestroyImmediate(&hidden);
    GameObject& orphanParent = CreateGameObject("parent");
    orphanParent.SetActive(false);
    GameObject& grandchild = CreateGameObject("grandchild", &orphanParent.transform());
    EXPECT_FALSE(grandchild.activeInHierarchy());
}

// OnEnable and OnDisable report changes of the enabled state only, Start waits until the
// behaviour is enabled, and OnDestroy comes only to a behaviour that woke.
TEST_F(WorldTest, EnableDisableAndDestroyRunOnlyWhenTheirStateChanges) {
    GameObject& object = CreateGameObject("object");
    object.SetActive(false);
    auto& recorder = object.AddComponent<Recorder>();
    recorder.label = "r";
    GameObject& asleep = CreateGameObject("asleep");
    asleep.SetActive(false);
    asleep.AddComponent<Recorder>().label = "z";

    recorder.SetEnabled(false);
    object.SetActive(true);
    Frames(1);
    EXPECT_EQ(events, (std::vector<std::string>{"awake r"}));
    events.clear();

    recorder.SetEnabled(true);
    recorder.SetEnabled(true);
    Frames(1);
    object.SetActive(false);
    recorder.SetEnabled(false);
    recorder.SetEnabled(true);
    object.SetActive(true);
    EXPECT_EQ(events, (std::vector<std::string>{"enable r", "start r", "update r", "disable r",
                                                "enable r"}));
    events.clear();

    Destroy(&recorder);
    Destroy(&asleep);
    Frames(1);
    EXPECT_EQ(events, (std::vector<std::string>{"update r", "disable r", "destroy r"}));
}
