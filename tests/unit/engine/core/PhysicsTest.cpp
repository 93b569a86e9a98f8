// Trigger volumes: enter, stay and exit with moving, switched-off and destroyed volumes,
// and the point query.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/HeadlessDriver.h"

namespace {

using eng::Behaviour;
using eng::Collider;
using eng::Engine;
using eng::GameObject;

// Builds small scenes of box triggers, steps the engine, and compares what each side heard with
// the exact expected list. Volume makes an object with a collider and a Listener, and the
// Listeners append their enters and exits to this one shared list, so order across objects is
// checked too. SetUp empties it before a test, and tests clear it between phases so that each
// comparison covers a single change. Stays are counted per Listener instead, which keeps the list
// to transitions.
std::vector<std::string> gEvents;

class Listener : public Behaviour {
 public:
  void OnTriggerEnter(Collider& o) override { gEvents.push_back(gameObject().name + ">enter:" + o.gameObject().name); }
  void OnTriggerStay(Collider& o) override {
    stays++;
    (void)o;
  }
  void OnTriggerExit(Collider& o) override { gEvents.push_back(gameObject().name + ">exit:" + o.gameObject().name); }
  int stays = 0;
};

// Position and size are set inside the construction scope, before the first frame runs, so no step
// sees a volume half set up.
GameObject* Volume(Engine& e, const char* name, eng::Vec3 pos, float size = 1.0f) {
  eng::ConstructionScope scope(e);
  GameObject* g = e.CreateObject(name);
  g->SetLocalPosition(pos);
  auto* c = g->AddComponent<Collider>();
  c->size = {size, size, 0};
  g->AddComponent<Listener>();
  return g;
}

class Triggers : public ::testing::Test {
 protected:
  void SetUp() override { gEvents.clear(); }
  // Each frame lasts 0.02 s, the length of one fixed step, so the argument is also the number of
  // trigger checks made.
  void Step(int fixedSteps) {
    for (int i = 0; i < fixedSteps; ++i) e.Frame(0.02);
  }
  Engine e;
};

TEST_F(Triggers, MovingIntoAndOutOfAVolumeReportsEnterStayExitToBothSides) {
  GameObject* player = Volume(e, "Player", {5, 0, 0}, 0.5f);
  GameObject* door = Volume(e, "Puerta", {0, 0, 0});
  Step(2);
  EXPECT_TRUE(gEvents.empty());
  // The player is 0.5 wide and now spans 0 to 0.5 in x, inside the door's -0.5 to 0.5.
  player->SetLocalPosition({0.25f, 0, 0});
  Step(1);
  EXPECT_EQ(gEvents, (std::vector<std::string>{"Player>enter:Puerta", "Puerta>enter:Player"}));
  // The step that reported the enter gave no stay, so three more steps make exactly three.
  Step(3);
  EXPECT_EQ(player->GetComponent<Listener>()->stays, 3);
  EXPECT_EQ(door->GetComponent<Listener>()->stays, 3);
  gEvents.clear();
  player->SetLocalPosition({0.75f, 0, 0});  // edges touch only: 0.75 - 0.25 = 0.5
  Step(1);
  EXPECT_EQ(gEvents, (std::vector<std::string>{"Player>exit:Puerta", "Puerta>exit:Player"}));
}

TEST_F(Triggers, SwitchedOffVolumeEndsItsPairAtTheNextStepAndReentersWhenBack) {
  GameObject* player = Volume(e, "Player", {0, 0, 0}, 0.8f);
  GameObject* trap = Volume(e, "Trampa", {0, 0, 0});
  Step(1);
  gEvents.clear();
  // A disabled collider on an active object: both sides hear the exit.
  trap->GetComponent<Collider>()->SetEnabled(false);
  Step(1);
  EXPECT_EQ(gEvents, (std::vector<std::string>{"Player>exit:Trampa", "Trampa>exit:Player"}));
  gEvents.clear();
  trap->GetComponent<Collider>()->SetEnabled(true);
  Step(1);
  EXPECT_EQ(gEvents, (std::vector<std::string>{"Player>enter:Trampa", "Trampa>enter:Player"}));
  gEvents.clear();
  // A deactivated object: only the other side hears it.
  trap->SetActive(false);
  Step(1);
  EXPECT_EQ(gEvents, (std::vector<std::string>{"Player>exit:Trampa"}));
  gEvents.clear();
  trap->SetActive(true);
  Step(1);
  gEvents.clear();
  // A destroyed one: the other side hears it when it is destroyed.
  e.Destroy(trap);
  // A frame of zero length brings no fixed step, so this exit comes from the destruction itself.
  // The two steps after it must not report it again.
  e.Frame(0.0);
  EXPECT_EQ(gEvents, (std::vector<std::string>{"Player>exit:Trampa"}));
  Step(2);
  EXPECT_EQ(gEvents.size(), 1u);
  (void)player;
}

TEST_F(Triggers, PointQueryFindsEveryVolumeUnderThePointInCreationOrder) {
  GameObject* a = Volume(e, "a", {0, 0, 0}, 2);
  GameObject* b = Volume(e, "b", {0.5f, 0, 0}, 1);
  Volume(e, "c", {5, 5, 0}, 1);
  // At x 0.5, y 0.2 the point lies in a (-1 to 1) and in b (0 to 1 in x, -0.5 to 0.5 in y). The z
  // of -10 plays no part.
  auto hits = e.physics.OverlapPointAll({0.5f, 0.2f, -10});
  ASSERT_EQ(hits.size(), 2u);
  EXPECT_EQ(&hits[0]->gameObject(), a);
  EXPECT_EQ(&hits[1]->gameObject(), b);
  b->SetActive(false);
  EXPECT_EQ(e.physics.OverlapPointAll({0.5f, 0.2f, 0}).size(), 1u);
  EXPECT_EQ(e.physics.OverlapPoint({9, 9, 0}), nullptr);
}

}  // namespace
