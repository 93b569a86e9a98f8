// The restarts on the registry, on the real game scene: back to the menu, the replay
// from the last grimoire, the revive at the last corridor and its count, the hand-over
// from the Olympus intro, and what survives a reload.
#include <gtest/gtest.h>

#include "game/core/TempoManager.h"
#include "game/story/DialogController.h"
#include "game/thread/HiloGenerator.h"
#include "game/world/CrearInfoNiveles.h"
#include "tests/helpers/GameSceneFixture.h"

namespace {

using game::PantallaDeJuego;
using game::SalaActual;

TEST(Reinicio, ARestartFromThePauseLeavesTheClockRunningAndOneBeatTimer) {
  GameSceneFixture w;
  w.Load(SalaActual::Sala_2);
  const int64_t antes = w.tm().beatsEjecutados;
  w.Seconds(3);
  const int64_t porSegundo = (w.tm().beatsEjecutados - antes) / 3;
  w.menu().BotonOpcionesInGame();
  ASSERT_FLOAT_EQ(w.engine.time.timeScale, 0.0f);
  w.tm().ReiniciamosJuego();
  w.Frames(3);
  EXPECT_FLOAT_EQ(w.engine.time.timeScale, 1.0f);
  EXPECT_EQ(w.tm().vecesReiniciadaLaApp, 1);
  EXPECT_EQ(w.pantalla(), PantallaDeJuego::Intro);  // no grimoire yet: the intro again
  const int64_t despues = w.tm().beatsEjecutados;
  w.Seconds(3);
  EXPECT_EQ((w.tm().beatsEjecutados - despues) / 3, porSegundo);  // not a second timer
}

TEST(Reinicio, TheReviveStartsAtTheLastCorridorAndCountsInARow) {
  GameSceneFixture w;
  w.store.SetString("GrimoriosDesbloqueados", "-1_1_");
  w.store.SetInt("UltimoGrimorioUsado", 1);
  w.Load(SalaActual::Pasillo_1_2);
  ASSERT_EQ(w.mapa().ultZonaSeguraSala, 3);
  w.store.SetInt("HiloUltimoPasilloUsado", 25);
  for (int vez = 1; vez <= 2; ++vez) {
    w.tm().BotonRevivirPulsado();
    w.Frames(3);
    EXPECT_EQ(w.tm().vecesSeguidasRevividoPorAnuncio, vez);
    EXPECT_EQ(w.mapa().salaActual, SalaActual::Pasillo_1_2);
    // Hades greets him with the line for this count.
    EXPECT_EQ(w.pantalla(), PantallaDeJuego::Cinematica);
    ASSERT_TRUE(w.tm().dialogController);
    EXPECT_EQ(w.tm().dialogController->dialogoActual, game::IDDialogo::Revivir);
    EXPECT_EQ(w.tm().dialogController->indexDialogoHades, vez);
    ASSERT_TRUE(w.tm().hiloGenerator);
    EXPECT_EQ(w.tm().hiloGenerator->hiloRecorrido, 25);
  }
  EXPECT_EQ(w.tm().vecesReiniciadaLaApp, 2);
  // A run from the menu's play starts counting again.
  w.tm().ReiniciamosJuego();
  w.Frames(3);
  w.menu().ActivarAvisoAuriculares(false);
  w.menu().BotonPlay();
  w.Frames(2);
  EXPECT_EQ(w.tm().vecesSeguidasRevividoPorAnuncio, 0);
}

TEST(Reinicio, TheReplayStartsAtTheLastGrimoireWithItsThreadOrInTheIntro) {
  {
    GameSceneFixture w;
    w.store.SetString("GrimoriosDesbloqueados", "-1_3_");
    w.store.SetInt("UltimoGrimorioUsado", 3);
    w.store.SetInt("HiloUltimoGrimorioUsado", 17);
    w.Load(SalaActual::Sala_2);
    w.menu().BotonReplay();
    w.Frames(3);
    EXPECT_EQ(w.mapa().infoSalaActual->numHabitacion, 3);
    EXPECT_EQ(w.pantalla(), PantallaDeJuego::Juego);
    ASSERT_TRUE(w.tm().hiloGenerator);
    EXPECT_EQ(w.tm().hiloGenerator->hiloRecorrido, 17);
  }
  {
    GameSceneFixture w;
    w.Load(SalaActual::Sala_2);
    w.menu().BotonReplay();
    w.Frames(3);
    EXPECT_EQ(w.mapa().salaActual, SalaActual::Olimpo);
    EXPECT_EQ(w.pantalla(), PantallaDeJuego::Intro);
  }
}

TEST(Reinicio, TheEndOfTheIntroHoldsTheWorldForTwoSecondsInTheFirstRoom) {
  GameSceneFixture w;
  w.Load();
  ASSERT_EQ(w.pantalla(), PantallaDeJuego::Intro);
  w.tm().CompletarIntroOlimpo();
  w.Frames(1);
  EXPECT_EQ(w.mapa().salaActual, SalaActual::Sala_0);
  EXPECT_EQ(w.pantalla(), PantallaDeJuego::Cinematica);
  EXPECT_TRUE(w.menu().botonBackDirectoDesdeJuego->activeInHierarchy());
  const int tempo = w.tm().contTempo;
  w.Seconds(1.8);
  EXPECT_EQ(w.tm().contTempo, tempo);  // no beat moves the world meanwhile
  EXPECT_TRUE(w.tm().IsInvoking("EmpezarDialogoTeseoSala0"));
  w.Seconds(0.4);
  EXPECT_FALSE(w.tm().IsInvoking("EmpezarDialogoTeseoSala0"));
  EXPECT_EQ(w.pantalla(), PantallaDeJuego::Cinematica);
}

}  // namespace
