/*
 * Runs an animator through its states and checks the state names, object positions and log lines
 * that result. Triggers and booleans set between frames choose the state, and the state's clip is
 * then sampled into objects found by their path below the animator's own. A frame lasts a
 * thirtieth of a second, and the expected positions are worked out from that. The last test does
 * without frames: it samples tracks directly and calls Step with chosen amounts of time.
 */
#include <gtest/gtest.h>

#include "engine/anim/Animator.h"
#include "engine/core/Log.h"
#include "engine/render/SpriteRenderer.h"
#include "tests/helpers/MediaFixture.h"

using namespace eng;

namespace {

// An empty key list adds no track, which gives a clip that takes time but moves nothing. The
// default path is the child AnimWorld creates under the animator's object.
ClipPtr Clip(const char* name, float length, bool loop, std::vector<AnimKey> xKeys, const char* path = "Sprite") {
  auto c = std::make_shared<AnimationClip>();
  c->name = name;
  c->length = length;
  c->loop = loop;
  if (!xKeys.empty()) c->Track(path, AnimProperty::PositionX, std::move(xKeys));
  return c;
}

// A walker: idle, four step cues sent by trigger, a panel shown while a boolean holds.
struct AnimWorld : media_test::MediaWorld {
  GameObject* obj;
  GameObject* sprite;
  Animator* anim;
  AnimWorld() {
    obj = engine.CreateObject("Player");
    sprite = engine.CreateObject("Sprite", obj);
    auto c = std::make_shared<AnimatorController>();
    c->State("Idle", Clip("Idle", 1, true, {}))
        .State("Derecha", Clip("Derecha", 0.2f, false, {{0, -1}, {0.2f, 0}}))
        .State("Izquierda", Clip("Izquierda", 0.2f, false, {{0, 1}, {0.2f, 0}}))
        .State("Panel", Clip("Panel", 0.5f, false, {}));
    // An empty source name stands for any state, which lets one step cut into the other. Without
    // the AfterExit lines below, a finished step would have no way back to Idle.
    c->OnTrigger("", "Derecha", "Derecha").OnTrigger("", "Izquierda", "Izquierda");
    c->AfterExit("Derecha", "Idle").AfterExit("Izquierda", "Idle");
    c->OnBool("Idle", "MostrarPanel", true, "Panel").OnBool("Panel", "MostrarPanel", false, "Idle");
    // Listed by hand because no OnTrigger call names it; setting a trigger the controller does not
    // know just logs a message.
    c->triggers.push_back("Nunca");
    anim = obj->AddComponent<Animator>();
    anim->controller = c;
  }
};

TEST(Animator, TriggersPlayTheirStateAndExitTimeBringsItHome) {
  AnimWorld w;
  w.Frame();
  EXPECT_EQ(w.anim->currentStateName(), "Idle");
  w.anim->SetTrigger("Derecha");
  w.Frame();  // the step starts this frame, one tile back
  EXPECT_EQ(w.anim->currentStateName(), "Derecha");
  EXPECT_FALSE(w.anim->IsTriggerSet("Derecha"));  // consumed
  EXPECT_NEAR(w.sprite->localPosition().x, -1, 1e-5);
  w.Frame();
  // A thirtieth of a second is one sixth of the 0.2 s clip, so x goes from -1 to about -0.833.
  EXPECT_NEAR(w.sprite->localPosition().x, -1 + (1.0f / 30) / 0.2f, 1e-4);
  // With the frame above this makes seven, about 0.233 s after the start.
  for (int i = 0; i < 6; ++i) w.Frame();  // past 0.2 s
  EXPECT_EQ(w.anim->currentStateName(), "Idle");
  // Idle has no position track, yet x has to be at 0, the value of the step's last key.
  EXPECT_NEAR(w.sprite->localPosition().x, 0, 1e-5);
}

TEST(Animator, ATriggerWaitsUntilAStateCanTakeItAndResetDropsIt) {
  AnimWorld w;
  w.Frame();
  w.anim->SetTrigger("Nunca");  // declared, but no transition uses it
  for (int i = 0; i < 3; ++i) w.Frame();
  EXPECT_TRUE(w.anim->IsTriggerSet("Nunca"));
  w.anim->ResetTrigger("Nunca");
  EXPECT_FALSE(w.anim->IsTriggerSet("Nunca"));
  // A new step cue interrupts the running one from any state.
  w.anim->SetTrigger("Derecha");
  w.Frame();
  w.anim->SetTrigger("Izquierda");
  w.Frame();
  EXPECT_EQ(w.anim->currentStateName(), "Izquierda");
  // Izquierda starts from its own first key at 1; had Derecha kept running, x would still be below
  // 0.
  EXPECT_NEAR(w.sprite->localPosition().x, 1, 1e-5);
}

TEST(Animator, BooleansHoldAStateWhileTheyHold) {
  AnimWorld w;
  w.Frame();
  w.anim->SetBool("MostrarPanel", true);
  w.Frame();
  EXPECT_EQ(w.anim->currentStateName(), "Panel");
  // Thirty frames are one second, twice the length of the Panel clip, which does not loop.
  // Reaching its end must not leave the state.
  for (int i = 0; i < 30; ++i) w.Frame();
  EXPECT_EQ(w.anim->currentStateName(), "Panel");
  w.anim->SetBool("MostrarPanel", false);
  w.Frame();
  EXPECT_EQ(w.anim->currentStateName(), "Idle");
}

TEST(Animator, PlaySpeedAndUnknownNames) {
  AnimWorld w;
  w.Frame();
  // Play switches at once, without waiting for a frame. The second argument is a fraction of the
  // clip: 0.5 is 0.1 s into 0.2 s, halfway from -1 to 0.
  w.anim->Play("Derecha", 0.5f);
  EXPECT_EQ(w.anim->currentStateName(), "Derecha");
  EXPECT_NEAR(w.anim->normalizedTime(), 0.5f, 1e-5);
  // At speed 0 a frame still writes the pose to the sprite; only the time stands still.
  w.anim->speed = 0;  // frozen
  w.Frame();
  EXPECT_NEAR(w.sprite->localPosition().x, -0.5f, 1e-5);
  w.anim->speed = 2;
  w.Frame();
  // At double speed one frame covers two sixths of the clip, from -0.5 to about -0.167.
  EXPECT_NEAR(w.sprite->localPosition().x, -0.5f + 2 * (1.0f / 30) / 0.2f, 1e-4);

  LogCapture log;
  w.anim->Play("Volar");
  w.anim->SetTrigger("Volar");
  w.anim->SetBool("Volar", true);
  EXPECT_EQ(w.anim->currentStateName(), "Derecha");
  EXPECT_TRUE(log.Contains("Player: Animator has no state \"Volar\""));
  EXPECT_TRUE(log.Contains("Player: Animator has no trigger \"Volar\""));
  EXPECT_TRUE(log.Contains("Player: Animator has no boolean \"Volar\""));
}

TEST(Animator, TimeScaleZeroFreezesUnlessUnscaled) {
  AnimWorld w;
  w.Frame();
  w.engine.time.timeScale = 0;
  w.anim->SetTrigger("Derecha");
  w.Frame();
  w.Frame();
  EXPECT_NEAR(w.sprite->localPosition().x, -1, 1e-5);  // the trigger is taken, time stands
  w.anim->useUnscaledTime = true;
  w.Frame();
  // One unscaled frame brings x to about -0.833, past the limit of -0.9.
  EXPECT_GT(w.sprite->localPosition().x, -1 + 0.1f);
}

TEST(AnimationClip, TracksInterpolateStepAndLoop) {
  // Outside its keys a track holds the nearest end value. Between them it blends, so 0.25 of the
  // way from 0 to 10 is 2.5.
  AnimTrack lin{"", AnimProperty::PositionX, {{0, 0}, {1, 10}, {2, 0}}, {}};
  EXPECT_FLOAT_EQ(lin.Sample(-1), 0);
  EXPECT_FLOAT_EQ(lin.Sample(0.25f), 2.5f);
  EXPECT_FLOAT_EQ(lin.Sample(1.5f), 5);
  EXPECT_FLOAT_EQ(lin.Sample(3), 0);
  // An Active track is not blended: it holds 1 right up to the next key and changes exactly on it.
  AnimTrack step{"", AnimProperty::Active, {{0, 1}, {1, 0}}, {}};
  EXPECT_FLOAT_EQ(step.Sample(0.99f), 1);
  EXPECT_FLOAT_EQ(step.Sample(1), 0);

  media_test::MediaWorld w;
  GameObject* g = w.engine.CreateObject("Rune");
  GameObject* glow = w.engine.CreateObject("Glow", g);
  auto* sr = g->AddComponent<SpriteRenderer>();
  Sprite a, b;
  auto clip = std::make_shared<AnimationClip>();
  clip->loop = true;
  clip->length = 1;
  clip->Track("", AnimProperty::ColorA, {{0, 1}, {0.5f, 0}, {1, 1}});
  // The key values are indices into sprites, so the picture changes from a to b at 0.5.
  clip->Track("", AnimProperty::Picture, {{0, 0}, {0.5f, 1}}).sprites = {&a, &b};
  clip->Track("Glow", AnimProperty::Active, {{0, 0}, {0.5f, 1}});
  clip->events.push_back({0.5f, "Half"});
  auto c = std::make_shared<AnimatorController>();
  c->State("Pulse", clip);
  auto* anim = g->AddComponent<Animator>();
  anim->controller = c;
  int halves = 0;
  anim->onEvent = [&](const std::string& n) { halves += n == "Half"; };
  // A step of no time still applies the pose at 0, which switches Glow off. The track must still
  // find Glow while it is inactive, or it could not switch it on again later.
  anim->Step(0);
  EXPECT_EQ(sr->sprite, &a);
  EXPECT_FALSE(glow->activeSelf());
  anim->Step(0.75f);
  EXPECT_NEAR(sr->color.a, 0.5f, 1e-5);
  EXPECT_EQ(sr->sprite, &b);
  EXPECT_TRUE(glow->activeSelf());
  anim->Step(0.5f);  // wraps to 0.25
  EXPECT_NEAR(sr->color.a, 0.5f, 1e-5);
  EXPECT_EQ(sr->sprite, &a);
  // From 0.25 this runs to 2.25 and passes 0.5 once in each of two rounds. With the pass during
  // the 0.75 step that makes three, so a long step must fire an event once per round, not once per
  // call.
  anim->Step(2.0f);  // passes 0.5 twice more
  EXPECT_EQ(halves, 3);
}

}  // namespace
