// The input manager: held and down reads from the keyboard and from the on-screen pad,
// the mode chosen one second after start, and the in-game read on menu screens.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <vector>

#include "content/player/CrucetaBuilder.h"
#include "engine/assets/Assets.h"
#include "engine/core/Engine.h"
#include "engine/core/HeadlessDriver.h"
#include "engine/input/Input.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"
#include "game/core/TempoManager.h"
#include "game/player/InputManager.h"
#include "game/player/SprBotonCruceta.h"

namespace {

using eng::Key;
using eng::TouchPhase;
using eng::Vec2;
using game::InputManager;
using game::PantallaDeJuego;

// Runs a function in its Update: a consumer reading input inside the frame, after the
// manager (it is created later).
class Lector : public eng::Behaviour {
 public:
  // May be empty: Update then does nothing, so a test without a reader can still run frames.
  std::function<void()> leer;
  void Update() override {
    if (leer) leer();
  }
};

// Each test calls Construir itself with the pad shown or hidden; until then tm, im, lector, holder
// and pad are null. Members are destroyed in reverse order, so the driver goes before the engine
// it refers to, and the assets outlive the engine that holds their address.
class InputManagerTest : public ::testing::Test {
 protected:
  eng::Assets assets{LAB_SOURCE_ASSETS};
  eng::Engine engine;
  eng::Input input;
  eng::UiSystem ui;
  eng::HeadlessDriver driver{engine};
  game::TempoManager* tm = nullptr;
  InputManager* im = nullptr;
  Lector* lector = nullptr;
  eng::GameObject* holder = nullptr;
  eng::GameObject* pad = nullptr;

  void SetUp() override {
    engine.services.assets = &assets;
    input.Attach(engine);
    ui.Attach(engine);
  }

  // The scene: registry, a canvas with the pad (shown as on a phone, or hidden as on a
  // desktop), the manager, and a reader made after it.
  void Construir(bool padVisible) {
    // The manager is made before the reader, and the pad's visibility is set before either, so
    // both are settled when the first frame runs.
    eng::ConstructionScope scope(engine);
    tm = engine.CreateObject("TempoManager")->AddComponent<game::TempoManager>();
    eng::GameObject* canvas = engine.CreateObject("Canvas");
    canvas->AddComponent<eng::Canvas>();
    holder = content::BuildCruceta(engine, canvas);
    // The pad sits two levels below the holder. Its children 0 to 3 line up with the direction
    // codes, and child 4 is the centre button, so a button index can be compared directly with
    // what the manager returns.
    pad = holder->GetChild(0)->GetChild(0);
    pad->SetActive(padVisible);
    im = engine.CreateObject("InputManager")->AddComponent<InputManager>();
    // The manager receives the holder, not the pad; hiding the pad leaves the holder itself
    // switched on.
    im->crucetaPadre = holder;
    lector = engine.CreateObject("Lector")->AddComponent<Lector>();
  }
  void Frames(int n) { driver.RunFrames(n); }
  // Past the one-second mode check.
  void PasarElPrimerSegundo() { driver.RunSeconds(1.05); }

  // Corners 0 and 2 are opposite, so their midpoint is the centre: (10, 20) and (50, 60) give (30,
  // 40). The result goes straight into PushTouch or PushMouseMove as a screen position.
  Vec2 CentroBoton(int i) {
    eng::Vec2 c[4];
    pad->GetChild(i)->GetComponent<eng::RectTransform>()->ScreenCorners(c);
    return {(c[0].x + c[2].x) / 2, (c[0].y + c[2].y) / 2};
  }
  game::SprBotonCruceta* Boton(int i) { return pad->GetChild(i)->GetComponent<game::SprBotonCruceta>(); }
  // Lit is an exact match with the 0.4 grey tint; a button halfway to that colour would count as
  // dark.
  bool Iluminado(int i) {
    auto* img = pad->GetChild(i)->GetComponent<eng::Image>();
    return img->color == eng::Color(0.4f, 0.4f, 0.4f, 1.0f);
  }
  // The reads of one frame: held then down, by one reader.
  struct Lectura {
    // -2 is a value no test expects from the manager (-1 is nothing, 0 to 5 are codes), so a read
    // that did not take place shows up as a failure.
    int held = -2, down = -2;
  };
  // Runs one frame with a temporary reader, so input pushed just before the call is seen by that
  // frame. It replaces any reader the test had installed and leaves none behind.
  Lectura LeerUnFrame() {
    Lectura l;
    lector->leer = [&] {
      l.held = im->GetInput();
      l.down = im->GetInputDown();
    };
    Frames(1);
    // The lambda refers to the local l, so it has to go before the function returns; a later frame
    // would otherwise write to a dead variable.
    lector->leer = nullptr;
    return l;
  }
};

// ---- Keyboard ------------------------------------------------------------------------

TEST_F(InputManagerTest, TheNewerHeldDirectionWinsAndReleasingReturnsToTheOlder) {
  Construir(false);
  Frames(1);
  input.PushKey(Key::Right, true);
  // Codes used throughout: 0 up, 1 right, 2 down, 3 left, 4 Space, 5 Escape, -1 nothing.
  EXPECT_EQ(LeerUnFrame().held, 1);
  // These frames give Right a clearly longer held time than Up, which is what the choice between
  // them depends on.
  Frames(3);
  input.PushKey(Key::Up, true);
  EXPECT_EQ(LeerUnFrame().held, 0) << "up was pressed later, so its held time is shorter";
  Frames(3);
  EXPECT_EQ(LeerUnFrame().held, 0);
  input.PushKey(Key::Up, false);
  EXPECT_EQ(LeerUnFrame().held, 1) << "releasing up returns to the right still held";
  input.PushKey(Key::Right, false);
  EXPECT_EQ(LeerUnFrame().held, -1);
}

// Every row is pressed, read for one frame and released. A fresh press must show the same code in
// the held and the down read, and the half-pushed stick must show -1 in both.
TEST_F(InputManagerTest, WasdAndTheGamepadFeedTheSameDirections) {
  Construir(false);
  Frames(1);
  struct Caso {
    std::function<void()> pulsar, soltar;
    int codigo;
  };
  std::vector<Caso> casos = {
      {[&] { input.PushKey(Key::W, true); }, [&] { input.PushKey(Key::W, false); }, 0},
      {[&] { input.PushKey(Key::D, true); }, [&] { input.PushKey(Key::D, false); }, 1},
      {[&] { input.PushKey(Key::S, true); }, [&] { input.PushKey(Key::S, false); }, 2},
      {[&] { input.PushKey(Key::A, true); }, [&] { input.PushKey(Key::A, false); }, 3},
      {[&] { input.PushGamepadButton(eng::GamepadButton::DpadLeft, true); },
       [&] { input.PushGamepadButton(eng::GamepadButton::DpadLeft, false); }, 3},
      {[&] { input.PushGamepadStick(0, -1); }, [&] { input.PushGamepadStick(0, 0); }, 2},
      {[&] { input.PushGamepadStick(0.5f, 0); }, [&] { input.PushGamepadStick(0, 0); }, -1},  // under 0.75
  };
  for (const Caso& c : casos) {
    c.pulsar();
    Lectura l = LeerUnFrame();
    EXPECT_EQ(l.held, c.codigo);
    EXPECT_EQ(l.down, c.codigo);
    c.soltar();
    // The released frame separates the rows. A and the D-pad both mean 3, so the second has to
    // arrive as a new press rather than as the first one continued.
    Frames(1);
  }
}

TEST_F(InputManagerTest, KeyboardDownReadGoesToTheFirstReaderOncePerPress) {
  Construir(false);
  Frames(1);
  int primero = -2, segundo = -2;
  // Two reads in one Update stand for two consumers in the same frame: the first takes the press,
  // the second finds it gone.
  lector->leer = [&] {
    primero = im->GetInputDown();
    segundo = im->GetInputDown();
  };
  input.PushKey(Key::Left, true);
  Frames(1);
  EXPECT_EQ(primero, 3);
  EXPECT_EQ(segundo, -1) << "the second reader of the frame gets nothing";
  Frames(1);
  EXPECT_EQ(primero, -1) << "still held: not reported again";
  // Called between frames, after the reader's turn: the held read still answers 3 although the
  // down read has already been used up.
  EXPECT_EQ(im->GetInput(), 3);
  input.PushKey(Key::Left, false);
  // The manager needs a frame with the key up; without it the next push would not be seen as a new
  // press.
  Frames(1);
  input.PushKey(Key::Left, true);
  Frames(1);
  EXPECT_EQ(primero, 3) << "a new press is reported again";
}

TEST_F(InputManagerTest, SpaceAndEscapeAreReportedOncePerPressEveryPress) {
  Construir(false);
  Frames(1);
  int primero = -2, segundo = -2;
  lector->leer = [&] {
    primero = im->GetInputDown();
    segundo = im->GetInputDown();
  };
  // Three rounds show that a press that was consumed does not block the next one.
  for (int vez = 0; vez < 3; ++vez) {
    input.PushKey(Key::Space, true);
    Frames(1);
    EXPECT_EQ(primero, 4) << "press " << vez;
    EXPECT_EQ(segundo, -1);
    input.PushKey(Key::Space, false);
    Frames(1);
    // The reader runs every frame and overwrites primero, so this is the released frame's answer
    // and not a leftover 4.
    EXPECT_EQ(primero, -1);
  }
  input.PushKey(Key::Escape, true);
  Frames(1);
  EXPECT_EQ(primero, 5);
  input.PushKey(Key::Escape, false);
  Frames(1);
  input.PushKey(Key::Escape, true);
  Frames(1);
  EXPECT_EQ(primero, 5);
}

TEST_F(InputManagerTest, SpaceOutranksAHeldDirectionForTheFrameItGoesDown) {
  Construir(false);
  Frames(1);
  input.PushKey(Key::Up, true);
  // Up is already an old press by the time Space goes down, so the 4 comes from Space's rank, and
  // the 0 after it from Up still being held.
  Frames(2);
  input.PushKey(Key::Space, true);
  EXPECT_EQ(LeerUnFrame().held, 4);
  EXPECT_EQ(LeerUnFrame().held, 0) << "Space counts only in the frame it went down";
}

TEST_F(InputManagerTest, InGameReadIsBlockedOnMenuScreensAndByADialogue) {
  Construir(false);
  Frames(1);
  // Down stays pressed for the whole test, so any -1 comes from the screen or the dialogue switch
  // and not from the key.
  input.PushKey(Key::Down, true);
  Frames(1);
  struct Caso {
    PantallaDeJuego pantalla;
    int esperado;
  };
  // Four screens let the in-game read through and five block it; ConfirmarSalir is on the open
  // side although it is not play itself.
  const Caso casos[] = {
      {PantallaDeJuego::Juego, 2},          {PantallaDeJuego::Intro, 2},        {PantallaDeJuego::Cinematica, 2},
      {PantallaDeJuego::ConfirmarSalir, 2}, {PantallaDeJuego::MenuInicial, -1}, {PantallaDeJuego::PopUpObjeto, -1},
      {PantallaDeJuego::Pausa, -1},         {PantallaDeJuego::RuneSwap, -1},    {PantallaDeJuego::GameOver, -1},
  };
  for (const Caso& c : casos) {
    tm->pantallaDeJuego = c.pantalla;
    int leido = -2, bruto = -2;
    lector->leer = [&] {
      leido = im->GetInputInGame();
      bruto = im->GetInput();
    };
    Frames(1);
    EXPECT_EQ(leido, c.esperado) << "screen " << static_cast<int>(c.pantalla);
    EXPECT_EQ(bruto, 2) << "the plain read ignores the screen";
  }
  // The last row left the screen on GameOver, which already blocks the read. Back on Juego, the -1
  // below can only come from the dialogue switch.
  tm->pantallaDeJuego = PantallaDeJuego::Juego;
  im->ActivarControlesPorDialogo(false);
  // Replaces the loop's reader before another frame runs, since that one refers to variables that
  // ended with the loop.
  lector->leer = [&] { EXPECT_EQ(im->GetInputInGame(), -1); };
  Frames(1);
  im->ActivarControlesPorDialogo(true);
  lector->leer = [&] { EXPECT_EQ(im->GetInputInGame(), 2); };
  Frames(1);
}

// No reader is installed and the test does not call GetInput, so ultimoInput has to be filled by
// the manager in its own turn.
TEST_F(InputManagerTest, TheHeldReadIsKeptAfterEveryFrame) {
  Construir(false);
  Frames(1);
  EXPECT_EQ(im->ultimoInput, -1);
  input.PushKey(Key::Right, true);
  Frames(1);
  EXPECT_EQ(im->ultimoInput, 1);
  input.PushKey(Key::Right, false);
  Frames(1);
  EXPECT_EQ(im->ultimoInput, -1);
}

// ---- Mode ----------------------------------------------------------------------------

TEST_F(InputManagerTest, TheFirstSecondAnswersFromTheKeyboardEvenWithThePadShowing) {
  Construir(true);
  // Three frames are about 0.1 s, well before the mode is chosen.
  Frames(3);
  EXPECT_FALSE(im->controlesEnCruceta);
  input.PushKey(Key::Right, true);
  EXPECT_EQ(LeerUnFrame().held, 1);
  PasarElPrimerSegundo();
  EXPECT_TRUE(im->controlesEnCruceta);
  // Right has not been released since the first read, so the change from 1 to -1 is due to the
  // mode alone.
  EXPECT_EQ(LeerUnFrame().held, -1) << "in pad mode the keyboard is not read";
}

TEST_F(InputManagerTest, ADesktopWithThePadHiddenStaysOnTheKeyboard) {
  Construir(false);
  PasarElPrimerSegundo();
  EXPECT_FALSE(im->controlesEnCruceta);
  EXPECT_FALSE(pad->GetChild(4)->activeSelf()) << "the centre button starts hidden";
}

// ---- Pad -----------------------------------------------------------------------------

TEST_F(InputManagerTest, PadDownReadGivesTheButtonToEveryReaderOfTheFrameItIsTouched) {
  Construir(true);
  PasarElPrimerSegundo();
  int a = -2, b = -2, held = -2;
  // Unlike the keyboard test, both down reads of the frame must return the button: nothing is
  // consumed.
  lector->leer = [&] {
    held = im->GetInput();
    a = im->GetInputDown();
    b = im->GetInputDown();
  };
  input.PushTouch(0, TouchPhase::Began, CentroBoton(1));
  Frames(1);
  EXPECT_EQ(a, 1);
  EXPECT_EQ(b, 1) << "the pad's down read only looks at the touch phase";
  EXPECT_EQ(held, 1) << "a touch is held from the frame it begins";
  // No new touch event is pushed, so the finger rests: held goes on and down falls back to -1.
  Frames(1);
  EXPECT_EQ(held, 1);
  EXPECT_EQ(a, -1);
  EXPECT_TRUE(Iluminado(1));
}

TEST_F(InputManagerTest, ATouchThatSlidesOntoAButtonCountsAsHeldButNeverAsDown) {
  Construir(true);
  PasarElPrimerSegundo();
  // One entry per frame, so the position in the vector is the frame: started away from the pad,
  // moved onto the button, resting there.
  std::vector<int> held, down;
  lector->leer = [&] {
    held.push_back(im->GetInput());
    down.push_back(im->GetInputDown());
  };
  input.PushTouch(0, TouchPhase::Began, {20, 900});  // far from the pad
  Frames(1);
  input.PushTouch(0, TouchPhase::Moved, CentroBoton(2));
  Frames(1);
  Frames(1);  // resting on the button
  EXPECT_EQ(held, (std::vector<int>{-1, 2, 2}));
  EXPECT_EQ(down, (std::vector<int>{-1, -1, -1}));
}

TEST_F(InputManagerTest, OnTheRuneSwapScreenATouchReturnsTheButtonButLightsNothing) {
  Construir(true);
  PasarElPrimerSegundo();
  // The mode is settled first; the plain reads still answer on this screen, and only the highlight
  // is held back.
  tm->pantallaDeJuego = PantallaDeJuego::RuneSwap;
  input.PushTouch(0, TouchPhase::Began, CentroBoton(0));
  Lectura l = LeerUnFrame();
  EXPECT_EQ(l.down, 0);
  EXPECT_EQ(LeerUnFrame().held, 0);
  for (int i = 0; i < 4; ++i) EXPECT_FALSE(Iluminado(i)) << i;
}

TEST_F(InputManagerTest, ATapLightsAtOnceAndGoesDarkTwoTenthsAfterTheFingerLeaves) {
  Construir(true);
  PasarElPrimerSegundo();
  input.PushTouch(0, TouchPhase::Began, CentroBoton(3));
  LeerUnFrame();
  EXPECT_TRUE(Iluminado(3)) << "lit in the frame the finger lands";
  input.PushTouch(0, TouchPhase::Ended, CentroBoton(3));
  // This frame takes in the release. Four more make 4/30 = 0.13 s, still under 0.2, and three more
  // make 7/30 = 0.23 s, past it.
  Frames(1);
  Frames(4);  // 0.13 s after the finger left
  EXPECT_TRUE(Iluminado(3));
  Frames(3);  // 0.23 s
  EXPECT_FALSE(Iluminado(3));
  EXPECT_FALSE(Boton(3)->actualmentePulsado);
}

TEST_F(InputManagerTest, ReleasingThePrimaryButtonReadsNothingThatFrame) {
  Construir(true);
  PasarElPrimerSegundo();
  input.mouseAsTouch = true;
  input.PushMouseMove(CentroBoton(1));
  input.PushMouseButton(0, true);
  Frames(2);
  EXPECT_EQ(LeerUnFrame().held, 1);
  // The pointer stays over button 1, so the -1 in both reads comes from the release and not from
  // leaving the button.
  input.PushMouseButton(0, false);
  Lectura l = LeerUnFrame();
  EXPECT_EQ(l.held, -1);
  EXPECT_EQ(l.down, -1);
}

TEST_F(InputManagerTest, APadTapOfAnyLengthIsReadOnceAsDownAndAtLeastOnceAsHeld) {
  // The mouse as the finger, as the phone mode drives the pad: taps whose button comes
  // up in the frame it went down, one frame later, two, and a press held a while.
  Construir(true);
  PasarElPrimerSegundo();
  input.mouseAsTouch = true;
  input.PushMouseMove(CentroBoton(1));
  // Expected held counts are 1, 1, 2 and 8: a tap that goes down and up within a frame still
  // counts for one, hence max(1, marcos).
  for (int marcos : {0, 1, 2, 8}) {
    std::vector<int> held, down;
    lector->leer = [&] {
      held.push_back(im->GetInput());
      down.push_back(im->GetInputDown());
    };
    input.PushMouseButton(0, true);
    // With 0, down and up are both queued before a frame runs, so the manager meets them together.
    if (marcos == 0) input.PushMouseButton(0, false);
    Frames(1);
    // Starts at 1 because the first frame has already run; the button is down for marcos frames in
    // all.
    for (int i = 1; i < marcos; ++i) Frames(1);
    if (marcos > 0) {
      input.PushMouseButton(0, false);
      Frames(1);
    }
    // Two quiet frames let the last held entry settle at -1 and keep this tap apart from the next.
    Frames(2);
    lector->leer = nullptr;
    EXPECT_EQ(std::count(down.begin(), down.end(), 1), 1) << "tap of " << marcos << " frames";
    EXPECT_EQ(std::count(held.begin(), held.end(), 1), std::max(1, marcos)) << "tap of " << marcos << " frames";
    EXPECT_EQ(held.back(), -1) << "tap of " << marcos << " frames";
  }
}

// Needs no engine, as the function is called without an instance. Flecha_3_izq gives 3, so what
// follows the number is ignored; Boton__2 gives -1, because the digits must come directly after
// the first underscore. No number at all is also -1.
TEST(InputManagerNombres, TheButtonNumberIsThePartAfterTheFirstUnderscore) {
  struct Caso {
    const char* nombre;
    int numero;
  };
  const Caso casos[] = {{"Boton_0", 0}, {"Boton_4", 4}, {"Flecha_3_izq", 3}, {"Boton_12", 12},
                        {"Boton", -1},  {"Boton_", -1}, {"Boton_x", -1},     {"Boton__2", -1}};
  for (const Caso& c : casos) EXPECT_EQ(InputManager::NumeroDeBoton(c.nombre), c.numero) << c.nombre;
}

}  // namespace
