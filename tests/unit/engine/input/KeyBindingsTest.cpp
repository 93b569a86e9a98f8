// The player's keys: the saved text that reads and what is refused, and the input
// delivering a bound key as its action's own key to every reader, while unbound keys
// keep their meaning and the gamepad its buttons.
#include <gtest/gtest.h>

#include "engine/input/Input.h"
#include "engine/input/KeyBindings.h"

namespace {

using eng::BoundAction;
using eng::Input;
using eng::Key;
using eng::KeyBindings;

TEST(KeyBindings, SavedTextReadsBackOrIsRefusedWithItsReason) {
  KeyBindings b;
  b[BoundAction::Up] = Key::I;
  b[BoundAction::Action] = Key::Return;
  KeyBindings leidas;
  std::string porque;
  ASSERT_TRUE(KeyBindings::Parse(b.ToString(), &leidas, &porque)) << porque;
  EXPECT_EQ(leidas, b);
  EXPECT_EQ(KeyBindings{}.ToString(), "Up Right Down Left Space Escape");
  struct Caso {
    const char* texto;
    const char* razon;
  } malos[] = {
      {"", "names 0 keys"},
      {"Up Right Down Left Space", "names 5 keys"},
      {"Up Right Down Left Space Escape Tab", "names 7 keys"},
      {"Up Right Down Left Space Nope", "\"Nope\" is not a key"},
      {"Up Right Down Left Space F12", "\"F12\" is not a key"},
      {"Up Up Down Left Space Escape", "\"Up\" is bound twice"},
  };
  for (const Caso& c : malos) {
    KeyBindings q;
    EXPECT_FALSE(KeyBindings::Parse(c.texto, &q, &porque)) << c.texto;
    EXPECT_NE(porque.find(c.razon), std::string::npos) << c.texto << ": " << porque;
    EXPECT_EQ(q, KeyBindings{}) << "a refused text changes nothing";
  }
}

struct Teclado {
  Input in;
  void Pulsa(Key k, bool abajo, eng::InputSource src = eng::InputSource::Keyboard) {
    in.PushKey(k, abajo, src);
    in.BeginFrame();
  }
};

TEST(KeyBindings, ABoundKeyDoesItsActionForEveryReader) {
  Teclado t;
  KeyBindings b;
  b[BoundAction::Up] = Key::I;
  b[BoundAction::Action] = Key::W;  // W no longer walks up: it is the action now
  t.in.SetBindings(b);

  t.Pulsa(Key::I, true);
  EXPECT_TRUE(t.in.GetKeyDown(Key::Up));
  EXPECT_EQ(t.in.GetAxisRaw("Vertical"), 1.0f);
  EXPECT_EQ(t.in.lastPhysicalKeyDown(), Key::I) << "a key prompt sees the key itself";
  t.Pulsa(Key::I, false);
  EXPECT_EQ(t.in.GetAxisRaw("Vertical"), 0.0f);

  t.Pulsa(Key::W, true);
  EXPECT_TRUE(t.in.GetKeyDown(Key::Space));
  EXPECT_EQ(t.in.GetAxisRaw("Vertical"), 0.0f);
  t.Pulsa(Key::W, false);

  t.Pulsa(Key::Up, true);  // the arrow, bound to nothing else, still walks up
  EXPECT_EQ(t.in.GetAxisRaw("Vertical"), 1.0f);
  t.Pulsa(Key::Up, false);

  t.Pulsa(Key::I, true, eng::InputSource::Script);  // a scripted press is a press of that key
  EXPECT_TRUE(t.in.GetKey(Key::Up));
  t.Pulsa(Key::I, false, eng::InputSource::Script);
  EXPECT_FALSE(t.in.GetKey(Key::Up));
}

TEST(KeyBindings, AKeyHeldWhileTheBindingsChangeLetsGoOfWhatItPressed) {
  Teclado t;
  KeyBindings b;
  b[BoundAction::Left] = Key::J;
  t.in.SetBindings(b);
  t.Pulsa(Key::J, true);
  EXPECT_EQ(t.in.GetAxisRaw("Horizontal"), -1.0f);
  t.in.SetBindings(KeyBindings{});
  t.Pulsa(Key::J, false);
  EXPECT_EQ(t.in.GetAxisRaw("Horizontal"), 0.0f) << "no left stuck held";
  EXPECT_FALSE(t.in.GetKey(Key::Left));
}

}  // namespace
