// Scenes: reloads keep the survivors and their sequences; background loads report
// progress and hold activation.
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/Engine.h"
#include "engine/core/HeadlessDriver.h"

namespace {

using eng::Behaviour;
using eng::Engine;
using eng::GameObject;
using eng::Sequence;

// A stand-in for a registry that survives reloads and runs a sequence across one.
class Keeper : public Behaviour {
 public:
  static Keeper* instance;
  int reloadsSeen = 0;
  int framesAfterReload = -1;
  int frameStarted = -1;
  bool go = false;
  bool sawFreshMap = false;
  // Runs the sequence once per request: the flag is cleared first, and the frame number is noted
  // before the sequence starts, to compare with the frame it resumes in.
  void Update() override {
    if (!go) return;
    go = false;
    frameStarted = static_cast<int>(engine().time.frameCount);
    StartSequence(ReloadAndWait());
  }
  // The scene builder makes a new Keeper on each load. The first one claims the static pointer and
  // survives reloads; a later one adds to the survivor's count and destroys its own object.
  void Awake() override {
    if (instance && instance != this) {
      instance->reloadsSeen++;
      engine().Destroy(&gameObject());
      return;
    }
    instance = this;
    gameObject().DontDestroyOnLoad();
  }
  // The duplicate is destroyed too, so the pointer is cleared only by the instance that owns it.
  void OnDestroy() override {
    if (instance == this) instance = nullptr;
  }
  Sequence ReloadAndWait() {
    engine().scenes.ReloadActive();
    // The reload waits for the end of the frame, so this still finds the old map. The reference
    // turns false once that object is destroyed.
    eng::Ref<GameObject> oldMap(engine().FindRoot("Mapa"));
    co_await eng::NextFrame{};
    framesAfterReload = static_cast<int>(engine().time.frameCount);
    sawFreshMap = !oldMap && engine().FindRoot("Mapa") != nullptr;
  }
};
Keeper* Keeper::instance = nullptr;

class Manager : public Behaviour {};

void BuildGame(Engine& e) {
  e.CreateObject("TempoManager")->AddComponent<Keeper>();
  e.CreateObject("Mapa")->AddComponent<Manager>();
}

TEST(ScenesTest, ReloadKeepsOneSurvivorWhoseSequenceGoesOnAndRebuildsTheRest) {
  Engine e;
  e.scenes.Add({"Juego", BuildGame, {}});
  e.scenes.LoadNow(0);
  eng::Ref<GameObject> oldMap(e.FindRoot("Mapa"));
  Keeper* k = Keeper::instance;
  ASSERT_NE(k, nullptr);
  e.Frame(1.0 / 30);
  k->go = true;  // the sequence starts during a frame, as the game's restarts do
  eng::HeadlessDriver d(e);
  d.RunFrames(3);
  EXPECT_FALSE(oldMap);
  EXPECT_NE(e.FindRoot("Mapa"), nullptr);
  EXPECT_EQ(Keeper::instance, k);
  EXPECT_EQ(k->reloadsSeen, 1);
  // It resumed one frame later, after the reload at the end of its first frame.
  EXPECT_EQ(k->framesAfterReload, k->frameStarted + 1);
  EXPECT_TRUE(k->sawFreshMap);
  int keepers = 0;
  for (GameObject* r : e.roots()) keepers += r->name == "TempoManager";
  EXPECT_EQ(keepers, 1);
  // Runs OnDestroy now, which resets the static pointer so that a later Keeper does not take
  // itself for a duplicate.
  e.DestroyImmediate(&k->gameObject());
}

TEST(ScenesTest, BackgroundLoadReportsProgressAndHoldsActivation) {
  Engine e;
  int prepared = 0;
  auto step = [&](Engine&) { ++prepared; };
  e.scenes.Add({"Carga", [](Engine& en) { en.CreateObject("Loading"); }, {}});
  e.scenes.Add({"Juego", [](Engine& en) { en.CreateObject("Game"); }, {step, step, step, step}});
  e.scenes.LoadNow(0);
  auto load = e.scenes.LoadAsync("Juego");
  // Set before the first frame, so the load can prepare but cannot switch scenes.
  load->allowSceneActivation = false;
  e.Frame(1.0 / 30);
  // One of four steps is done in a frame, and preparation fills the first 0.9 of the progress: 0.9
  // / 4 = 0.225.
  EXPECT_FLOAT_EQ(load->progress(), 0.225f);
  // Far more frames than the three steps left: progress stops at 0.9 and the old scene stays until
  // activation is allowed.
  for (int i = 0; i < 10; ++i) e.Frame(1.0 / 30);
  EXPECT_EQ(prepared, 4);
  EXPECT_FLOAT_EQ(load->progress(), 0.9f);
  EXPECT_FALSE(load->isDone());
  EXPECT_NE(e.FindRoot("Loading"), nullptr);
  load->allowSceneActivation = true;
  e.Frame(1.0 / 30);
  EXPECT_TRUE(load->isDone());
  EXPECT_FLOAT_EQ(load->progress(), 1.0f);
  EXPECT_EQ(e.FindRoot("Loading"), nullptr);
  EXPECT_NE(e.FindRoot("Game"), nullptr);
}

}  // namespace
