// The engine core's lifecycle: creation order, Awake/Start/Update order, objects made
// during another's callbacks, deferred destroy and references that turn missing.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/HeadlessDriver.h"

namespace {

using eng::Behaviour;
using eng::Engine;
using eng::GameObject;

// The callbacks have no way to reach the fixture, so they write through this pointer. It is null
// outside a LifecycleTest, and Trace then drops its text.
std::vector<std::string>* gTrace = nullptr;
void Trace(const std::string& s) {
  if (gTrace) gTrace->push_back(s);
}

// Logs each lifecycle call under its name, so a test can compare the complete order of calls with
// one list.
class Tracer : public Behaviour {
 public:
  explicit Tracer(std::string n) : n_(std::move(n)) {}
  void Awake() override { Trace(n_ + ".Awake"); }
  void OnEnable() override { Trace(n_ + ".OnEnable"); }
  void Start() override { Trace(n_ + ".Start"); }
  void Update() override { Trace(n_ + ".Update"); }
  void LateUpdate() override { Trace(n_ + ".LateUpdate"); }
  void OnDisable() override { Trace(n_ + ".OnDisable"); }
  void OnDestroy() override { Trace(n_ + ".OnDestroy"); }
  std::string n_;
};

// Makes a child object during its own Awake, and another during its first Update.
class Spawner : public Tracer {
 public:
  Spawner() : Tracer("S") {}
  void Awake() override {
    // Logs before creating the child, so the trace shows the child's Awake nested inside this one.
    Tracer::Awake();
    engine().CreateObject("fromAwake")->AddComponent<Tracer>("A2");
  }
  void Update() override {
    Tracer::Update();
    // Spawns on the first Update only; otherwise each frame would add another object and the
    // expected trace would keep growing.
    if (!made_) {
      made_ = true;
      engine().CreateObject("fromUpdate")->AddComponent<Tracer>("U2");
    }
  }
  bool made_ = false;
};

class LifecycleTest : public ::testing::Test {
 protected:
  // The engine is a local of each test body and is gone before TearDown clears the pointer, so
  // callbacks made while it is destroyed would still find a live vector.
  void SetUp() override { gTrace = &trace; }
  void TearDown() override { gTrace = nullptr; }
  std::vector<std::string> trace;
};

TEST_F(LifecycleTest, AwakeWaitsForTheWholeConstructionThenStartBeforeFirstUpdate) {
  Engine e;
  eng::Template tpl = [](Engine& en, GameObject* parent) {
    GameObject* root = en.CreateObject("root", parent);
    root->AddComponent<Tracer>("R");
    GameObject* child = en.CreateObject("child", root);
    child->AddComponent<Tracer>("C");
    // Marks the end of the template. Since it comes first in the expected trace, no Awake may run
    // while the objects are still being put together.
    Trace("built");
    return root;
  };
  e.Instantiate(tpl);
  trace.push_back("--frame");
  e.Frame(1.0 / 30);
  // Awake and OnEnable run as a pair for one component before the next one gets its own. In the
  // frame the phases are complete in turn: all Starts, then all Updates, then all LateUpdates.
  std::vector<std::string> want = {"built",   "R.Awake", "R.OnEnable", "C.Awake",  "C.OnEnable",   "--frame",
                                   "R.Start", "C.Start", "R.Update",   "C.Update", "R.LateUpdate", "C.LateUpdate"};
  EXPECT_EQ(trace, want);
}

TEST_F(LifecycleTest, ObjectsMadeDuringAwakeAndUpdateAreSteppedCorrectly) {
  Engine e;
  {
    // Holds back the spawner's Awake until the closing brace, so it runs once the construction is
    // complete and before the first frame.
    eng::ConstructionScope scope(e);
    e.CreateObject("spawner")->AddComponent<Spawner>();
  }
  e.Frame(1.0 / 30);
  e.Frame(1.0 / 30);
  // A2 is enabled inside S.Awake, before S itself, and also starts first; Update still takes S
  // first. U2 misses the rest of the first frame, LateUpdate included, and gets its Start in the
  // second, which is why two frames are run.
  std::vector<std::string> want = {
      "S.Awake",   "A2.Awake",     "A2.OnEnable",   "S.OnEnable",                 // made in Awake: awakes inside it
      "A2.Start",  "S.Start",      "S.Update",      "U2.Awake",   "U2.OnEnable",  // made in Update: awakes at once
      "A2.Update", "S.LateUpdate", "A2.LateUpdate",                               // ...but is not stepped this frame
      "U2.Start",  "S.Update",     "A2.Update",     "U2.Update",  "S.LateUpdate", "A2.LateUpdate", "U2.LateUpdate"};
  EXPECT_EQ(trace, want);
}

TEST_F(LifecycleTest, InactiveObjectAwakesOnFirstActivationAndDeactivationDisables) {
  Engine e;
  GameObject* g;
  {
    eng::ConstructionScope scope(e);
    g = e.CreateObject("pooled");
    // Switched off before the component is added, so the end of the scope finds an inactive object
    // and wakes nothing.
    g->SetActive(false);
    g->AddComponent<Tracer>("P");
  }
  e.Frame(1.0 / 30);
  EXPECT_TRUE(trace.empty());
  g->SetActive(true);
  e.Frame(1.0 / 30);
  g->SetActive(false);
  e.Frame(1.0 / 30);
  // The third frame adds nothing after OnDisable: a disabled component is not stepped.
  std::vector<std::string> want = {"P.Awake", "P.OnEnable", "P.Start", "P.Update", "P.LateUpdate", "P.OnDisable"};
  EXPECT_EQ(trace, want);
}

TEST_F(LifecycleTest, DestroyIsDeferredToTheEndOfTheFrameAndRefsTurnMissing) {
  Engine e;
  GameObject* parent = e.CreateObject("parent");
  GameObject* child = e.CreateObject("child", parent);
  auto* t = child->AddComponent<Tracer>("T");
  eng::Ref<GameObject> refParent(parent), refChild(child);
  // After the second frame below, `parent`, `child` and `t` point at objects that are gone, so
  // only these references may still be asked.
  eng::Ref<Tracer> refComp(t);
  e.Frame(1.0 / 30);
  // Drops the Awake, OnEnable and Start entries, leaving just what happens from the Destroy call
  // on.
  trace.clear();

  e.Destroy(parent);
  EXPECT_TRUE(refParent);  // still there until the frame ends
  EXPECT_TRUE(refComp);
  e.Frame(1.0 / 30);
  EXPECT_FALSE(refParent);
  EXPECT_FALSE(refChild);
  EXPECT_FALSE(refComp);
  EXPECT_TRUE(refComp == nullptr);
  EXPECT_TRUE(refChild.WasDestroyed());
  // The component was still stepped in the frame of the Destroy call, then ended.
  std::vector<std::string> want = {"T.Update", "T.LateUpdate", "T.OnDisable", "T.OnDestroy"};
  EXPECT_EQ(trace, want);
  // Only the parent was passed to Destroy; a count of zero shows that its child went with it.
  EXPECT_EQ(e.ObjectCount(), 0u);
}

TEST(Hierarchy, ChildrenFindSiblingIndexAndWorldPositions) {
  Engine e;
  GameObject* room = e.CreateObject("Sala");
  room->SetLocalPosition({10, 5, 2});
  GameObject* tiles = e.CreateObject("Baldosas", room);
  GameObject* a = e.CreateObject("a", tiles);
  GameObject* b = e.CreateObject("b", tiles);
  a->SetLocalPosition({1, 0, 0});
  b->SetLocalPosition({0, 3, 0});
  EXPECT_EQ(room->Find("Baldosas"), tiles);
  EXPECT_EQ(room->Find("Baldosas/b"), b);
  EXPECT_EQ(room->Find("b"), nullptr);  // direct children only
  EXPECT_EQ(b->GetSiblingIndex(), 1);
  // Moves `b` in front of `a`; the list of children follows the sibling index.
  b->SetSiblingIndex(0);
  EXPECT_EQ(tiles->children()[0], b);
  EXPECT_TRUE(a->position().ExactlyEqual({11, 5, 2}));
  room->SetLocalRotation(90);  // a quarter turn stays exact
  // The offset (1, 0) turns into (0, 1), so `a` lands at (10, 5) + (0, 1) = (10, 6).
  EXPECT_TRUE(a->position().ExactlyEqual({10, 6, 2}));
  room->SetLocalScale({2, 2, 1});
  // Scale applies before rotation: (0, 3) doubles to (0, 6), turns to (-6, 0), and added to (10,
  // 5) gives (4, 5).
  EXPECT_TRUE(b->position().ExactlyEqual({4, 5, 2}));
  // Setting a world position works back through the room's turn and scale. The offset (-10, -5)
  // turned back is (-5, 10), and halved it becomes the local position (-2.5, 5).
  b->SetPosition({0, 0, 2});
  EXPECT_TRUE(b->position() == eng::Vec3(0, 0, 2));
  // Reparenting keeps the world position when asked.
  b->SetParent(nullptr, true);
  EXPECT_TRUE(b->position() == eng::Vec3(0, 0, 2));
  EXPECT_EQ(tiles->childCount(), 1);
}

}  // namespace
