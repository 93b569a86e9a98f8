// The game-over panel: the killer's message and portrait, the bar's limits, the revive
// button waiting for an advertisement (never in the first room), and the 1 s guard.
#include <gtest/gtest.h>

#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/Slider.h"
#include "game/thread/HiloGenerator.h"
#include "game/ui/PopUpGameOver.h"
#include "tests/helpers/GameSceneFixture.h"

namespace {

using game::PopUpGameOver;
using game::SalaActual;

// Each id goes through ClaveMuerte and the result through IndexRetrato, so the portrait depends on
// the message key and not on the raw id. The key is "muerte_" plus the id in lower case: "Teseo"
// and "TESEO" both give muerte_teseo and portrait 6. An id with no portrait of its own, like
// "Golem" or the empty one, gets index 0.
TEST(PopUpGameOver, KillerIdsChooseMessageAndPortrait) {
  struct Caso {
    const char* id;
    const char* clave;
    int retrato;
  } casos[] = {{"Teseo", "muerte_teseo", 6},
               {"TESEO", "muerte_teseo", 6},
               {"demonio", "muerte_demonio", 1},
               {"Arana", "muerte_arana", 5},
               {"pseudologo", "muerte_pseudologo", 9},
               {"Golem", "muerte_golem", 0},
               {"", "muerte_", 0}};
  for (const auto& c : casos) {
    EXPECT_EQ(PopUpGameOver::ClaveMuerte(c.id), c.clave) << c.id;
    EXPECT_EQ(PopUpGameOver::IndexRetrato(PopUpGameOver::ClaveMuerte(c.id)), c.retrato) << c.id;
  }
}

// The cap depends on what is left to the exit: a full bar with 40 left shows 0.8, and 0.99 with 10
// left shows 0.95, while 0.5 with 10 left is under its cap and stays. Zero or a negative remainder
// lifts the cap. The floor works at the other end: 0.1 is raised to 0.33.
TEST(PopUpGameOver, TheBarShowsAThirdAtLeastAndStopsShortWhenFarFromTheExit) {
  struct Caso {
    float sala;
    int restante;
    float mostrada;
  } casos[] = {{1.0f, 0, 1.0f},  {1.0f, 40, 0.8f}, {1.0f, 90, 0.8f},  {1.0f, -5, 1.0f},
               {0.1f, 0, 0.33f}, {0.5f, 10, 0.5f}, {0.99f, 10, 0.95f}};
  for (const auto& c : casos)
    EXPECT_FLOAT_EQ(PopUpGameOver::FraccionMostrada(c.sala, c.restante), c.mostrada) << c.sala << " " << c.restante;
}

// The panel is reached through a link that is dereferenced unchecked, so each test calls Load
// before pop().
struct Muerte : GameSceneFixture {
  PopUpGameOver& pop() { return *tm().popUpGameOver.get(); }
};

TEST(PopUpGameOver, OpensWithTheKillerAndClosesOnlyAfterASecond) {
  Muerte w;
  w.Load(SalaActual::Sala_2);
  w.tm().hiloGenerator->hiloActivado = false;  // a run that never built its thread
  w.pop().AbrirGameOver(true, "Teseo");
  EXPECT_EQ(w.pantalla(), game::PantallaDeJuego::GameOver);
  EXPECT_TRUE(w.pop().panelAbierto);
  EXPECT_EQ(w.pop().descripcionObjeto->text, w.Texto("muerte_teseo"));
  EXPECT_EQ(w.pop().rndAsesino->sprite, w.pop().spritesAsesinos[6]);
  // Without this check the comparison above would also pass if both sprites were null.
  EXPECT_NE(w.pop().spritesAsesinos[6], nullptr);
  EXPECT_EQ(w.pop().idSiguienteSala->text, w.Texto("Sala") + " " + std::to_string(w.mapa().salasCompletadas + 1));
  w.Frames(1);
  // One frame after opening, this call must leave the panel not yet closable; the flag turns true
  // only once 1.1 s have passed.
  w.pop().AbrirGameOver(false, "");
  EXPECT_FALSE(w.pop().panelDisponibleParaCerrar);
  w.Seconds(1.1);
  EXPECT_TRUE(w.pop().panelDisponibleParaCerrar);
  // A run without thread shows 0 m and an empty bar.
  EXPECT_EQ(w.pop().metrosRecorridos->text, "0m");
  EXPECT_FLOAT_EQ(w.pop().sliderProgresion->value(), 0.0f);
}

TEST(PopUpGameOver, TheMetresCountUpToTheRunsThread) {
  Muerte w;
  w.Load(SalaActual::Sala_2);
  ASSERT_TRUE(w.tm().hiloGenerator);
  // The thread's state is set by hand before the panel opens, so the final figure is known to be
  // 57.
  w.tm().hiloGenerator->hiloActivado = true;
  w.tm().hiloGenerator->hiloRecorrido = 57;
  w.pop().AbrirGameOver(true, "laser");
  w.Seconds(0.5);
  // The count is still running after 0.5 s and has ended by 1.5 s.
  const std::string mitad = w.pop().metrosRecorridos->text;
  EXPECT_NE(mitad, "57m");
  w.Seconds(1);
  EXPECT_EQ(w.pop().metrosRecorridos->text, "57m");
  // Only the floor of the bar is checked, since the exact fraction depends on the room; the small
  // margin absorbs float rounding.
  EXPECT_GE(w.pop().sliderProgresion->value(), 0.33f - 1e-4f);
}

TEST(PopUpGameOver, NoReviveInTheFirstRoomEvenWithAnAdvertisementReady) {
  Muerte w;
  w.ads.loadSeconds = 0;
  w.Load(SalaActual::Sala_0);
  w.Seconds(0.2);
  // Proves that an advertisement is ready, so a hidden button below can only come from the rule
  // for the first room. The 6 s wait also passes the 5 s check at which a button would appear.
  ASSERT_TRUE(w.ads.IsRewardedReady());
  w.pop().AbrirGameOver(true, "teseo");
  w.Seconds(6);
  EXPECT_FALSE(w.pop().BotonRevivirVisible());
}

TEST(PopUpGameOver, TheReviveButtonWaitsForAnAdvertisementAndASkipWaitsAgain) {
  Muerte w;
  w.ads.loadSeconds = 2;
  w.Load(SalaActual::Sala_2);
  w.pop().AbrirGameOver(true, "bruja");
  w.Frames(1);
  EXPECT_FALSE(w.pop().BotonRevivirVisible());
  w.Seconds(5.2);  // ready after 2 s, seen at the 5 s check
  EXPECT_TRUE(w.pop().BotonRevivirVisible());
  w.pop().PulsarBotonRevivir();
  EXPECT_TRUE(w.ads.rewardedShowing());
  // A skipped advertisement gives no revive: the counter stays at 0 and the button goes away until
  // the next load of 2 s is seen by a later check.
  w.ads.Skip();
  w.Frames(2);
  EXPECT_FALSE(w.pop().BotonRevivirVisible());  // the next one is not loaded yet
  EXPECT_EQ(w.tm().vecesSeguidasRevividoPorAnuncio, 0);
  w.Seconds(5.2);
  EXPECT_TRUE(w.pop().BotonRevivirVisible());
}

}  // namespace
