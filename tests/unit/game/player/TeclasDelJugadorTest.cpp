// The player's keys kept with the saved settings: a binding is saved and used again by
// the next run, a key taken from another action swaps with it, the reset brings the
// defaults back, and a saved text that does not read gives the defaults and one line.
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/store/MemoryKeyValueStore.h"
#include "game/player/TeclasDelJugador.h"

namespace {

using eng::BoundAction;
using eng::Key;
using game::TeclasDelJugador;

// One run of the game: its engine and input over the store that outlives it.
struct Partida {
  eng::Engine engine;
  eng::Input input;
  explicit Partida(eng::KeyValueStore& store) {
    engine.services.store = &store;
    engine.services.input = &input;
    TeclasDelJugador::Cargar(engine);
  }
};

TEST(TeclasDelJugador, ABindingIsSavedUsedByTheNextRunAndReset) {
  eng::MemoryKeyValueStore store;
  {
    Partida p(store);
    EXPECT_EQ(p.input.bindings(), eng::KeyBindings{});
    ASSERT_TRUE(TeclasDelJugador::Asignar(p.engine, BoundAction::Up, Key::I));
    EXPECT_FALSE(TeclasDelJugador::Asignar(p.engine, BoundAction::Down, Key::F11)) << "the window's own key";
  }
  {
    Partida p(store);  // the next start
    EXPECT_EQ(p.input.bindings()[BoundAction::Up], Key::I);
    p.input.PushKey(Key::I, true);
    p.input.BeginFrame();
    EXPECT_EQ(p.input.GetAxisRaw("Vertical"), 1.0f);
    // Taking the action's key for back swaps the two.
    ASSERT_TRUE(TeclasDelJugador::Asignar(p.engine, BoundAction::Back, Key::I));
    EXPECT_EQ(p.input.bindings()[BoundAction::Back], Key::I);
    EXPECT_EQ(p.input.bindings()[BoundAction::Up], Key::Escape);
    TeclasDelJugador::Restablecer(p.engine);
  }
  Partida p(store);
  EXPECT_EQ(p.input.bindings(), eng::KeyBindings{});
  EXPECT_EQ(store.GetString(TeclasDelJugador::kClave), "Up Right Down Left Space Escape");
}

TEST(TeclasDelJugador, ASavedTextThatDoesNotReadGivesTheDefaultsAndOneLine) {
  for (const char* malo : {"Up Right Down Left Space Nope", "garbage", "I I I I I I"}) {
    eng::MemoryKeyValueStore store;
    store.SetString(TeclasDelJugador::kClave, malo);
    eng::LogCapture log;
    Partida p(store);
    EXPECT_EQ(p.input.bindings(), eng::KeyBindings{}) << malo;
    ASSERT_EQ(log.Lines().size(), 1u) << malo;
    EXPECT_NE(log.Lines()[0].text.find(std::string("\"") + malo + "\" do not read"), std::string::npos)
        << log.Lines()[0].text;
    EXPECT_EQ(store.GetString(TeclasDelJugador::kClave), malo) << "kept until the player binds again";
  }
}

}  // namespace
