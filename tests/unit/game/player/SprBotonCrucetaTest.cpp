// The pad's buttons: lighting, the delayed release, the centre button's half turn and
// nothing lit on the game-over screen.
#include <gtest/gtest.h>

#include "content/player/CrucetaBuilder.h"
#include "engine/assets/Assets.h"
#include "engine/core/Engine.h"
#include "engine/core/HeadlessDriver.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "game/core/TempoManager.h"
#include "game/player/SprBotonCruceta.h"

namespace {

using game::PantallaDeJuego;
using game::SprBotonCruceta;

// Compared with exact equality against colorPulsado and the image's tint, so it must hold the very
// floats the built pad carries.
const eng::Color kGris(0.4f, 0.4f, 0.4f, 1.0f);

// Each test gets its own engine and pad, so presses never carry over. Member order matters: driver
// takes a reference to engine, and assets, declared first, outlives the engine that points to it.
class CrucetaTest : public ::testing::Test {
 protected:
  eng::Assets assets{LAB_SOURCE_ASSETS};
  eng::Engine engine;
  eng::HeadlessDriver driver{engine};
  game::TempoManager* tm = nullptr;
  eng::GameObject* pad = nullptr;

  // No frame has run when this returns. Tests that rely on Start run one frame first; the last one
  // reads only what the builder set.
  void SetUp() override {
    engine.services.assets = &assets;
    eng::ConstructionScope scope(engine);
    tm = engine.CreateObject("TempoManager")->AddComponent<game::TempoManager>();
    eng::GameObject* canvas = engine.CreateObject("Canvas");
    canvas->AddComponent<eng::Canvas>();
    // The five buttons hang two levels below the object BuildCruceta returns, so a change in that
    // nesting breaks every test here.
    pad = content::BuildCruceta(engine, canvas)->GetChild(0)->GetChild(0);
  }
  SprBotonCruceta* Boton(int i) { return pad->GetChild(i)->GetComponent<SprBotonCruceta>(); }
  eng::Image* Imagen(int i) { return pad->GetChild(i)->GetComponent<eng::Image>(); }
};

TEST_F(CrucetaTest, StartReadsTheButtonFromTheSceneAndOnlyTheCentreIsCentral) {
  driver.RunFrames(1);
  for (int i = 0; i < 5; ++i) {
    SprBotonCruceta* b = Boton(i);
    EXPECT_EQ(b->esBotonCentral, i == 4) << i;
    EXPECT_EQ(b->boton.get(), Imagen(i));
    EXPECT_EQ(b->colorDespulsado, eng::Color::White());
    EXPECT_EQ(b->colorPulsado, kGris);
  }
}

TEST_F(CrucetaTest, AnArrowShowsItsPressedPictureAndComesBackAfterTheDelay) {
  driver.RunFrames(1);
  SprBotonCruceta* b = Boton(0);
  b->PulsarBoton(true);
  EXPECT_EQ(Imagen(0)->sprite, b->botonPulsado);
  EXPECT_EQ(Imagen(0)->color, kGris);
  b->PulsarBoton(false);
  EXPECT_EQ(Imagen(0)->sprite, b->botonPulsado) << "the release waits 0.2 s";
  driver.RunSeconds(0.1);
  b->PulsarBoton(true);  // the finger comes back in time: the release is cancelled
  // By now 0.4 s have passed since the release, twice the delay, so a release still pending would
  // have shown.
  driver.RunSeconds(0.3);
  EXPECT_EQ(Imagen(0)->sprite, b->botonPulsado);
  b->PulsarBoton(false);
  driver.RunSeconds(0.25);
  EXPECT_EQ(Imagen(0)->sprite, b->botonDespulsado);
  EXPECT_EQ(Imagen(0)->color, eng::Color::White());
}

TEST_F(CrucetaTest, TheCentreButtonTurnsHalfRoundAndKeepsItsPicture) {
  pad->GetChild(4)->SetActive(true);
  driver.RunFrames(1);
  SprBotonCruceta* b = Boton(4);
  // Taken before the press, to prove that the centre button signals with rotation and tint alone.
  const eng::Sprite* antes = Imagen(4)->sprite;
  b->MarcarBoton(true);
  EXPECT_FLOAT_EQ(pad->GetChild(4)->localRotation(), 180.0f);
  EXPECT_EQ(Imagen(4)->sprite, antes);
  EXPECT_EQ(Imagen(4)->color, kGris);
  // No frame runs between this call and the checks: unlike PulsarBoton(false), it takes effect at
  // once.
  b->DesmarcarBoton();
  EXPECT_FLOAT_EQ(pad->GetChild(4)->localRotation(), 0.0f);
  EXPECT_EQ(Imagen(4)->color, eng::Color::White());
}

TEST_F(CrucetaTest, NoPressLightsOnTheGameOverScreenButAReleaseStillDarkens) {
  driver.RunFrames(1);
  SprBotonCruceta* b = Boton(2);
  // Lit while presses still work, so the release on the game-over screen has something to darken.
  b->MarcarBoton(true);
  tm->pantallaDeJuego = PantallaDeJuego::GameOver;
  b->MarcarBoton(false);
  EXPECT_EQ(Imagen(2)->sprite, b->botonDespulsado);
  b->PulsarBoton(true);
  // The press is still recorded; only the picture and the tint ignore it.
  EXPECT_TRUE(b->actualmentePulsado);
  EXPECT_EQ(Imagen(2)->sprite, b->botonDespulsado);
  EXPECT_EQ(Imagen(2)->color, eng::Color::White());
}

TEST_F(CrucetaTest, ThePadHasFiveTaggedButtonsWithBothLooks) {
  ASSERT_EQ(pad->childCount(), 5);
  for (int i = 0; i < 5; ++i) {
    eng::GameObject* o = pad->GetChild(i);
    EXPECT_TRUE(o->CompareTag("Cruceta"));
    EXPECT_EQ(o->name, "Boton_" + std::to_string(i));
    EXPECT_NE(Boton(i)->botonDespulsado, nullptr);
    EXPECT_NE(Boton(i)->botonPulsado, nullptr);
    // If both looks shared one sprite, the picture checks in the arrow test could not tell pressed
    // from released.
    EXPECT_NE(Boton(i)->botonDespulsado, Boton(i)->botonPulsado);
  }
}

}  // namespace
