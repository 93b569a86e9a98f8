// The Olympus intro on its real stage: the bridge's endless loop and the shakes that
// break it, the walk to Hera, the bull's fall and getting up, the playable bull on the
// Olympus tiles with its three spots and the 20 s wait, and the drifting sky.
#include <gtest/gtest.h>

#include <cmath>

#include "content/story/OlimpoBuilder.h"
#include "engine/anim/Animator.h"
#include "game/story/AnimCieloOlimpo.h"
#include "game/story/ControlJaulaIzada.h"
#include "game/story/ControlToro.h"
#include "game/story/IntroManager.h"
#include "tests/helpers/StoryTestScene.h"

namespace {

using game::IDDialogo;
using game::IntroScene;

// Builds the Olympus scene, moves it through its steps with CambiarEscenaIntro and real key
// presses, and reads back positions, animator states and recorded service calls. EmpezarPuente and
// ToroDePie are the two ways in: one stops at the start of the bridge, the other goes on until the
// bull can be walked. Both rebuild the scene, and intro stays null until one of them has run, so
// the tests call one first. After that, time moves only when a test asks for frames, seconds or a
// condition.
class IntroTest : public storytest::StoryScene {
 protected:
  game::IntroManager* intro = nullptr;
  // Filled only by EmpezarPuente. It stays null after ToroDePie, so a test that starts there must
  // not use it.
  game::ControlJaulaIzada* puente = nullptr;

  void EmpezarPuente() {
    Construir(eng::SystemLanguage::English, [this] { intro = content::BuildOlimpo(engine); });
    Frames(2);
    intro->CambiarEscenaIntro(IntroScene::Puente);
    Frames(1);
    puente = intro->herculesConJaula->GetComponent<game::ControlJaulaIzada>();
  }
  float HerculesX() const { return intro->herculesConJaula->position().x; }
  // The conversation up to the bull's turn: it stands up and can be walked.
  game::ControlToro* ToroDePie() {
    Construir(eng::SystemLanguage::English, [this] { intro = content::BuildOlimpo(engine); });
    Frames(2);
    intro->CambiarEscenaIntro(IntroScene::Puente);
    // No frame runs between the two changes, so the conversation starts without the walk over the
    // bridge.
    intro->CambiarEscenaIntro(IntroScene::Charla);
    dc->DialogoConcreto(4);
    // Long enough for the bull to get up: in the cage test it is still locked 1.1 s after step 4
    // and playable at 2.1 s.
    Segundos(2.2);
    return intro->toroJugable->GetComponent<game::ControlToro>();
  }
  eng::Vec3 Toro() const { return intro->toroJugable->position(); }
};

TEST_F(IntroTest, WithoutShakesHerculesWalksTheBridgeLoopForever) {
  EmpezarPuente();
  float minX = 0, maxX = -1000;
  // The extremes occur around the jump back, so the position is read after each single frame; a
  // coarser sample could miss them.
  for (int i = 0; i < 60 * 30; ++i) {
    Frames(1);
    minX = std::min(minX, HerculesX());
    maxX = std::max(maxX, HerculesX());
  }
  EXPECT_EQ(intro->introScene, IntroScene::Puente);
  EXPECT_GE(minX, content::kInicioPuenteOlimpo);
  EXPECT_LE(maxX, content::kInicioPuenteOlimpo + 16 + 0.1f) << "carried back 16 units at the loop's end";
  // Still one call after 1800 frames, so going round the loop does not ask for the zoom again.
  EXPECT_EQ(Veces("cam.ZoomObjeto"), 1) << "the camera follows him from the start";
}

// The right shakes are sent first, then the left ones. restantes is the counter expected
// afterwards: it starts at 3 and loses one per shake in either direction, so five shakes leave -2.
struct Sacudidas {
  int derecha, izquierda;
  int restantes;
};

class IntroSacudidas : public IntroTest, public ::testing::WithParamInterface<Sacudidas> {};

TEST_P(IntroSacudidas, BreakTheLoopAndHerculesStopsBeforeHera) {
  const Sacudidas c = GetParam();
  EmpezarPuente();
  float maxVariante = 0, minVariante = 0;
  for (int i = 0; i < c.derecha + c.izquierda; ++i) {
    Tecla(i < c.derecha ? eng::Key::Right : eng::Key::Left);
    // The peak is kept across presses, because the value after the last one need not be the
    // largest.
    maxVariante = std::max(maxVariante, puente->varianteVelocidad);
    minVariante = std::min(minVariante, puente->varianteVelocidad);
  }
  EXPECT_EQ(puente->buclePuenteRoto, c.restantes);
  // With one shake right and two left neither speed claim is made; that case checks only the
  // counter, the limits of 3 and the arrival.
  if (c.derecha >= 3) {
    EXPECT_GT(maxVariante, 1.0f) << "shaking right speeds him up";
  }
  if (c.izquierda >= 3) {
    EXPECT_LT(minVariante, -1.0f) << "shaking left slows him down";
  }
  EXPECT_LE(maxVariante, 3.0f);
  EXPECT_GE(minVariante, -3.0f);
  // Stops at the first frame of the conversation, so the checks below read the place where he
  // halted.
  ASSERT_TRUE(driver.RunUntil([&] { return intro->introScene == IntroScene::Charla; }, 60 * 30));
  EXPECT_TRUE(puente->columnaSobrePasada);
  EXPECT_FLOAT_EQ(HerculesX(), -93);
  EXPECT_FLOAT_EQ(intro->herculesConJaula->position().y, content::kAlturaPuenteOlimpo - 1.5f);
  EXPECT_EQ(dc->dialogoActual, IDDialogo::Olimpo);
  EXPECT_EQ(Veces("cam.ZoomMap"), 1);
  Frames(1);
  EXPECT_EQ(intro->herculesConJaula->GetComponent<eng::Animator>()->currentStateName(), "Detenerse");
}

// The third case mixes directions to show that both feed the same counter; the second and fourth
// take it below zero.
INSTANTIATE_TEST_SUITE_P(Shakes, IntroSacudidas,
                         ::testing::Values(Sacudidas{3, 0, 0}, Sacudidas{4, 0, -1}, Sacudidas{1, 2, 0},
                                           Sacudidas{0, 5, -2}));

TEST_F(IntroTest, AFourthShakeSkipsTheForwardJumpButTheBridgeStillEndsAtTheColumn) {
  EmpezarPuente();
  for (int i = 0; i < 4; ++i) Tecla(eng::Key::Right);
  // Read after the fourth press, so the next frame measures walking alone: less than 1 unit, where
  // a jump would add 16.
  const float x = HerculesX();
  Frames(1);
  EXPECT_LT(HerculesX() - x, 1.0f) << "no jump of 16 with the counter at -1";
  ASSERT_TRUE(driver.RunUntil([&] { return puente->columnaSobrePasada; }, 60 * 30));
  EXPECT_GE(HerculesX(), -96.5f);
}

TEST_F(IntroTest, TheBullFallsOutOfTheCageAndStandsUp) {
  EmpezarPuente();
  intro->CambiarEscenaIntro(IntroScene::Charla);
  EXPECT_EQ(dc->dialogoActual, IDDialogo::Olimpo);
  Avanzar();  // step 1: the bull falls after 0.75 s
  // The waits add up from the dialogue step: 0.8 s is just past the fall at 0.75 s, and 1.7 s is
  // just past the landing at 1.6 s (0.75 + 0.85).
  Segundos(0.8);
  EXPECT_FALSE(Visible(intro->herculesConJaula));
  EXPECT_TRUE(Visible(intro->herculesDrop));
  EXPECT_FALSE(Visible(intro->minoHera)) << "it lands 0.85 s later";
  Segundos(0.9);
  EXPECT_TRUE(Visible(intro->minoHera));
  EXPECT_EQ(Veces("audio.EnemigoMuerto"), 1);
  EXPECT_EQ(Veces("cam.Shake 0.100000"), 1);
  Segundos(2.0);
  EXPECT_EQ(dc->stringIdDialogo, "herc2") << "Hercules apologises 3.5 s after the fall began";

  dc->DialogoConcreto(4);
  EXPECT_EQ(intro->introScene, IntroScene::ColocateDerecha);
  Segundos(1.1);
  EXPECT_EQ(intro->minoHera->GetComponent<eng::Animator>()->currentStateName(), "Levantandose");
  EXPECT_TRUE(tm->inputManager->controlesInactivosPorDialogo) << "not yet playable";
  Segundos(1.0);
  EXPECT_FALSE(Visible(intro->minoHera));
  EXPECT_TRUE(Visible(intro->toroJugable));
  // Input is released in the middle of the dialogue, so this flag cannot be read as a sign that no
  // dialogue is running.
  EXPECT_FALSE(tm->inputManager->controlesInactivosPorDialogo) << "the bull takes the player's input";
  EXPECT_EQ(dc->dialogoActual, IDDialogo::Olimpo) << "while the dialogue still runs";
}

TEST_F(IntroTest, HoldingRightStepsAtOnceThenEverySixthOfASecondUntilTheTilesEnd) {
  game::ControlToro* toro = ToroDePie();
  ASSERT_TRUE(Visible(intro->toroJugable));
  EXPECT_EQ(toro->baldosasOlimpo.size(), 40u);
  const eng::Vec3 inicio = Toro();
  // The key is pushed down and not released until the end, which is what makes the steps repeat.
  input.PushKey(eng::Key::Right, true);
  Frames(1);
  EXPECT_FLOAT_EQ(Toro().x, inicio.x + 1) << "the first step is taken at once";
  EXPECT_EQ(toro->anim->currentStateName(), "Derecha");
  Frames(4);
  EXPECT_FLOAT_EQ(Toro().x, inicio.x + 1) << "not before 1/6 s";
  Frames(2);
  EXPECT_FLOAT_EQ(Toro().x, inicio.x + 2);
  // Two seconds allow twelve more steps at six a second, enough to reach the edge and keep pushing
  // against it.
  Segundos(2);
  EXPECT_FLOAT_EQ(Toro().x, -88) << "the last Olympus tile stops him";
  Frames(1);
  EXPECT_FALSE(toro->anim->IsTriggerSet("Derecha")) << "no cue for a blocked step";
  EXPECT_EQ(toro->sprTransform->localPosition().x, 0);
  input.PushKey(eng::Key::Right, false);
  Frames(1);
}

// Keys pressed in order from the bull's starting tile, and the id of the line they must bring up.
// An empty list means standing still until the wait runs out.
struct Paseo {
  std::vector<eng::Key> teclas;
  const char* linea;
};

class IntroPaseos : public IntroTest, public ::testing::WithParamInterface<Paseo> {};

TEST_P(IntroPaseos, EachSpotGivesHerasLineAndEachLineLeadsToThePact) {
  const Paseo& c = GetParam();
  ToroDePie();
  for (eng::Key k : c.teclas) Tecla(k);
  if (c.teclas.empty()) {
    // ToroDePie has already spent 2.2 s since step 4, so these waits end at 19.2 s and 20.7 s, on
    // either side of the 20 s limit.
    Segundos(17);
    EXPECT_EQ(dc->indexDialogo, 4) << "Hera waits 20 s";
    Segundos(1.5);
  }
  EXPECT_EQ(dc->stringIdDialogo, c.linea);
  EXPECT_TRUE(tm->inputManager->controlesInactivosPorDialogo) << "the bull's play ends";
  EXPECT_TRUE(Visible(intro->toroJugable)) << "but it stays in sight";
  const eng::Vec3 quieto = Toro();
  Tecla(eng::Key::Up);
  EXPECT_EQ(Toro(), quieto);
  Avanzar();
  EXPECT_EQ(dc->stringIdDialogo, "hera8");
  Avanzar();
  EXPECT_EQ(dc->stringIdDialogo, "toro9");
  EXPECT_EQ(intro->introScene, IntroScene::PactoConHera);
}

using K = eng::Key;
INSTANTIATE_TEST_SUITE_P(Spots, IntroPaseos,
                         ::testing::Values(Paseo{{K::Up, K::Up, K::Right, K::Right, K::Right}, "hera6"},
                                           Paseo{{K::Up, K::Up, K::Left, K::Left}, "hera7"},
                                           Paseo{{K::Right, K::Down, K::Down}, "hera5"}, Paseo{{}, "hera4"}));

TEST_F(IntroTest, TheSkyDriftsLeftAndWrapsEverySixteenUnits) {
  EmpezarPuente();
  auto* cielo = intro->escenaOlimpo->GetComponentInChildren<game::AnimCieloOlimpo>();
  ASSERT_TRUE(cielo && cielo->cielo);
  const float x0 = cielo->posXinicial;
  Segundos(5);
  // The drift is one unit a second; after 20 s the sky would be at x0 - 20, and one wrap of 16
  // puts it at x0 - 4.
  EXPECT_NEAR(cielo->cielo->position().x, x0 - 5, 0.1);
  Segundos(15);
  EXPECT_NEAR(cielo->cielo->position().x, x0 - 4, 0.1) << "20 units drifted, 16 wrapped";
}

TEST_F(IntroTest, TheEndOfTheIntroHidesTheWholeStage) {
  ToroDePie();
  intro->CambiarEscenaIntro(IntroScene::Ninguno);
  Frames(1);
  for (eng::GameObject* g : {intro->escenaOlimpo, intro->bordesNegrosIntro, intro->toroJugable, intro->herculesDrop})
    EXPECT_FALSE(Visible(g)) << g->name;
  const eng::Vec3 antes = Toro();
  // The lock is lifted by hand so that being hidden is the only thing left to stop the bull.
  tm->inputManager->controlesInactivosPorDialogo = false;
  Tecla(eng::Key::Down);
  EXPECT_EQ(Toro(), antes) << "a hidden bull never walks, nor talks to a later dialogue";
}

}  // namespace
