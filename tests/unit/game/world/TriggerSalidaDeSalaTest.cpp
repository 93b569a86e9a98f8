// The exit door: a fence of the room until enough thread reaches it, shut again when the
// player turns back, and open for good once crossed.
#include <gtest/gtest.h>

#include "engine/render/SpriteRenderer.h"
#include "game/world/CrearInfoNiveles.h"
#include "game/world/TriggerSalidaDeSala.h"
#include "tests/helpers/WorldTestScene.h"

using game::SalaActual;
using worldtest::Contiene;
using worldtest::En;
using worldtest::Entrar;
using worldtest::Escena;
using worldtest::Veces;

TEST(TriggerSalidaDeSala, StartsShutAsAFenceOfTheRoom) {
  Escena s;
  Entrar(s, SalaActual::Sala_1);
  eng::Vec3 door{3, 5, 0};
  EXPECT_TRUE(Contiene(s.mapa->infoSalaActual->vallasCerradas, door));
  EXPECT_TRUE(Contiene(s.mapa->infoSalaActual->todasLasVallas, door));
  EXPECT_FALSE(Contiene(s.mapa->infoSalaActual->todasLasVallas, {3, 0, 0}));  // the gate is no exit door
  EXPECT_FALSE(s.mapa->EsPisable(door));
  auto* t = En<game::TriggerSalidaDeSala>(s);
  EXPECT_TRUE(t->puertaAAbrir->activeSelf());
}

TEST(TriggerSalidaDeSala, OpensWithEnoughThreadAndShutsWhenThePlayerTurnsBack) {
  Escena s;
  Entrar(s, SalaActual::Sala_1);
  // Rebuilt with the door shut when it was set up.
  auto* t = En<game::TriggerSalidaDeSala>(s);
  eng::Vec3 door{3, 5, 0};
  s.hilo->hiloActivado = true;

  s.Pisar({3, 3, 0});  // inside the door's volume, too little thread
  EXPECT_FALSE(t->puertaAbierta);
  EXPECT_FALSE(s.mapa->EsPisable(door));

  s.hilo->junto = true;  // the remaining thread collected while still inside
  s.driver.RunFrames(1);
  EXPECT_TRUE(t->puertaAbierta);
  EXPECT_FALSE(t->puertaAAbrir->activeSelf());
  EXPECT_TRUE(s.mapa->EsPisable(door));
  EXPECT_EQ(Veces(s.d, "audio.Puerta"), 1);

  s.Pisar({3, 1, 0});  // steps back out without crossing
  EXPECT_FALSE(t->puertaAbierta);
  EXPECT_TRUE(t->puertaAAbrir->activeSelf());
  EXPECT_FALSE(s.mapa->EsPisable(door));
  EXPECT_EQ(Veces(s.d, "audio.Puerta"), 2);
}

TEST(TriggerSalidaDeSala, AThreadThatDoesNotExistOpensNothing) {
  Escena s;
  Entrar(s, SalaActual::Sala_1);
  s.hilo->junto = true;
  s.hilo->hiloActivado = false;
  s.Pisar({3, 3, 0});
  EXPECT_FALSE(En<game::TriggerSalidaDeSala>(s)->puertaAbierta);
}

TEST(TriggerSalidaDeSala, StaysOpenOnceCrossed) {
  Escena s;
  Entrar(s, SalaActual::Sala_1);
  auto* t = En<game::TriggerSalidaDeSala>(s);
  s.hilo->hiloActivado = true;
  s.hilo->junto = true;
  s.Pisar({3, 4, 0});
  ASSERT_TRUE(t->puertaAbierta);
  s.hilo->cruzado = true;
  s.Pisar({1, 1, 0});
  EXPECT_FALSE(t->gameObject().activeSelf());
  EXPECT_TRUE(s.mapa->EsPisable({3, 5, 0}));
  s.Pisar({3, 3, 0});  // back in: the switched-off door does nothing more
  EXPECT_TRUE(s.mapa->EsPisable({3, 5, 0}));
}
