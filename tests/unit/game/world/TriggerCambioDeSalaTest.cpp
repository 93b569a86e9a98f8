// The room-change trigger: leaving a room counts it and moves on, a corridor counts
// nothing, it fires once, and only the player sets it off.
#include <gtest/gtest.h>

#include "game/world/CrearInfoNiveles.h"
#include "game/world/TriggerCambioDeSala.h"
#include "tests/helpers/WorldTestScene.h"

using game::SalaActual;
using worldtest::En;
using worldtest::Entrar;
using worldtest::Escena;
using worldtest::Veces;

TEST(TriggerCambioDeSala, LeavingARoomCountsItAndMovesOn) {
  Escena s;
  Entrar(s, SalaActual::Sala_1);
  // Starts from 2 and not 0, so 3 shows that one was added to the count and that the count
  // survives the change of room.
  s.mapa->salasCompletadas = 2;
  s.mapa->AbrirValla({3, 5, 0}, true);
  s.Pisar({3, 6, 0});  // the exit tile with its trigger
  EXPECT_EQ(s.mapa->salaActual, SalaActual::Pasillo_1_2);
  EXPECT_EQ(s.mapa->salasCompletadas, 3);
  EXPECT_EQ(s.tm->tempoPausado, -8);  // the room-change hold
  EXPECT_EQ(s.tm->tempoPlayerPausado, -8);
  EXPECT_FALSE(s.player->controlActivo);
  EXPECT_EQ(Veces(s.d, "audio.Puerta"), 1);
  // The expected line is built with std::to_string, which prints six decimals, so the text is
  // "cam.Shake 0.075000".
  EXPECT_EQ(Veces(s.d, "cam.Shake " + std::to_string(0.075f)), 1);
}

TEST(TriggerCambioDeSala, LeavingACorridorCountsNothing) {
  Escena s;
  Entrar(s, SalaActual::Pasillo_1_2);
  s.mapa->salasCompletadas = 2;
  s.Pisar({25, 0, 0});
  EXPECT_EQ(s.mapa->salaActual, SalaActual::Sala_2);
  EXPECT_EQ(s.mapa->salasCompletadas, 2);
}

TEST(TriggerCambioDeSala, FiresOnceWhenEnteredTwice) {
  Escena s;
  Entrar(s, SalaActual::Pasillo_1_2);
  auto* t = En<game::TriggerCambioDeSala>(s);
  auto* volumenJugador = s.player->GetComponent<eng::Collider>();
  // Calls the handler directly, twice, with no frame in between. The guard against a second change
  // must therefore take effect inside the first call. Entering a room writes "spawn.Desactivar",
  // so one such line stands for one change.
  t->OnTriggerEnter(*volumenJugador);
  t->OnTriggerEnter(*volumenJugador);
  EXPECT_EQ(Veces(s.d, "spawn.Desactivar"), 1);
  EXPECT_EQ(s.mapa->salaActual, SalaActual::Sala_2);
  // The trigger belongs to the room just left, which goes away once a frame runs. Its pointer can
  // be read here only because none has.
  EXPECT_FALSE(t->gameObject().activeSelf());
}

TEST(TriggerCambioDeSala, OnlyThePlayerTriggersIt) {
  Escena s;
  Entrar(s, SalaActual::Pasillo_1_2);
  eng::GameObject* otro = s.e.CreateObject("Murcielago");
  // With a collider on the trigger's tile, the object meets the same conditions as the player
  // except for being the player. The frames give the trigger time to react.
  otro->AddComponent<eng::Collider>();
  otro->SetPosition({25, 0, 0});
  s.driver.RunFrames(2);
  EXPECT_EQ(s.mapa->salaActual, SalaActual::Pasillo_1_2);
}
