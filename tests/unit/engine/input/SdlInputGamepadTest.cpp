// The gamepad through the real SDL path: a virtual game controller is plugged in, its
// d-pad, left stick, A, B and Start are moved through SDL, SDL's events go through
// SdlInput into the engine's Input, and what the game reads follows: in play the
// walking axes, the action key (A) and back (B, Start), Start's own press for the pause;
// in a menu the focus moves with the d-pad and the stick and A presses the button.
#include <SDL.h>
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/input/SdlInput.h"
#include "engine/ui/Button.h"
#include "engine/ui/FocusNavigator.h"
#include "tests/helpers/MediaFixture.h"

namespace {

// SDL's joystick and controller subsystems with one virtual controller plugged in. Each
// frame of the world its events are pumped through SdlInput.
struct PadVirtual {
  SDL_Joystick* joy = nullptr;
  int index = -1;
  eng::SdlInput sdl;
  int feeder = 0;
  eng::Input* input = nullptr;

  explicit PadVirtual(eng::Input& in) : input(&in) {
    SDL_SetHint(SDL_HINT_JOYSTICK_HIDAPI, "0");
    if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER | SDL_INIT_EVENTS) != 0) return;
    SDL_VirtualJoystickDesc desc;
    SDL_zero(desc);
    desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
    desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
    desc.naxes = SDL_CONTROLLER_AXIS_MAX;
    desc.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
    desc.vendor_id = 0x1209;  // a test device, not any maker's pad
    desc.product_id = 0x0001;
    desc.name = "Laberinto test pad";
    index = SDL_JoystickAttachVirtualEx(&desc);
    if (index < 0) return;
    joy = SDL_JoystickOpen(index);
    feeder = in.AddFeeder([this](eng::Input& i) {
      SDL_Event e;
      while (SDL_PollEvent(&e)) sdl.Handle(e, i, nullptr, 540, 960);
    });
  }
  ~PadVirtual() {
    if (feeder) input->RemoveFeeder(feeder);
    if (joy) SDL_JoystickClose(joy);
    if (index >= 0) SDL_JoystickDetachVirtual(index);
    SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER | SDL_INIT_EVENTS);
  }
  bool ready() const { return joy != nullptr; }
  void Button(SDL_GameControllerButton b, bool down) { SDL_JoystickSetVirtualButton(joy, b, down ? 1 : 0); }
  void Stick(Sint16 x, Sint16 y) {
    SDL_JoystickSetVirtualAxis(joy, SDL_CONTROLLER_AXIS_LEFTX, x);
    SDL_JoystickSetVirtualAxis(joy, SDL_CONTROLLER_AXIS_LEFTY, y);
  }
};

struct Mundo : media_test::UiWorld {
  PadVirtual pad{input};
  Mundo() { Run(2); }  // the plug-in event opens the controller
};

}  // namespace

TEST(SdlGamepad, InPlayTheDpadStickAAndBAndStartReachWhatTheGameReads) {
  Mundo w;
  ASSERT_TRUE(w.pad.ready()) << SDL_GetError();
  struct Caso {
    const char* nombre;
    SDL_GameControllerButton boton;
    float horizontal, vertical;
  };
  const Caso dpad[] = {
      {"d-pad up", SDL_CONTROLLER_BUTTON_DPAD_UP, 0, 1},
      {"d-pad down", SDL_CONTROLLER_BUTTON_DPAD_DOWN, 0, -1},
      {"d-pad left", SDL_CONTROLLER_BUTTON_DPAD_LEFT, -1, 0},
      {"d-pad right", SDL_CONTROLLER_BUTTON_DPAD_RIGHT, 1, 0},
  };
  for (const Caso& c : dpad) {
    w.pad.Button(c.boton, true);
    w.Run(1);
    EXPECT_EQ(w.input.GetAxisRaw("Horizontal"), c.horizontal) << c.nombre;
    EXPECT_EQ(w.input.GetAxisRaw("Vertical"), c.vertical) << c.nombre;
    w.pad.Button(c.boton, false);
    w.Run(1);
    EXPECT_EQ(w.input.GetAxisRaw("Horizontal"), 0.0f) << c.nombre << " released";
    EXPECT_EQ(w.input.GetAxisRaw("Vertical"), 0.0f) << c.nombre << " released";
  }

  // The stick: SDL's y grows down, the game's up; inside the dead zone it reads 0.
  struct Palanca {
    Sint16 x, y;
    float horizontal, vertical;
  };
  const Palanca palancas[] = {
      {32767, 0, 1, 0}, {0, 32767, 0, -1}, {-32768, 0, -1, 0}, {0, -32768, 0, 1}, {3000, -3000, 0, 0}};
  for (const Palanca& p : palancas) {
    w.pad.Stick(p.x, p.y);
    w.Run(1);
    EXPECT_NEAR(w.input.GetAxisRaw("Horizontal"), p.horizontal, 1e-3) << p.x << "," << p.y;
    EXPECT_NEAR(w.input.GetAxisRaw("Vertical"), p.vertical, 1e-3) << p.x << "," << p.y;
  }
  w.pad.Stick(0, 0);
  w.Run(1);

  // A is the action (Space); B and Start are back (Escape), and Start is also its own
  // press, which pauses a run.
  w.pad.Button(SDL_CONTROLLER_BUTTON_A, true);
  w.Run(1);
  EXPECT_TRUE(w.input.GetKeyDown(eng::Key::Space));
  EXPECT_FALSE(w.input.GetKeyDown(eng::Key::Escape));
  w.pad.Button(SDL_CONTROLLER_BUTTON_A, false);
  w.Run(1);
  EXPECT_FALSE(w.input.GetKey(eng::Key::Space));
  for (auto b : {SDL_CONTROLLER_BUTTON_B, SDL_CONTROLLER_BUTTON_START}) {
    w.pad.Button(b, true);
    w.Run(1);
    EXPECT_TRUE(w.input.GetKeyDown(eng::Key::Escape)) << b;
    EXPECT_EQ(w.input.GetGamepadButtonDown(eng::GamepadButton::Start), b == SDL_CONTROLLER_BUTTON_START) << b;
    w.pad.Button(b, false);
    w.Run(1);
    EXPECT_FALSE(w.input.GetKey(eng::Key::Escape)) << b;
  }

  // Unplugged while a direction is held: everything is let go.
  w.pad.Button(SDL_CONTROLLER_BUTTON_DPAD_LEFT, true);
  w.Run(1);
  ASSERT_EQ(w.input.GetAxisRaw("Horizontal"), -1.0f);
  SDL_JoystickClose(w.pad.joy);
  w.pad.joy = nullptr;
  SDL_JoystickDetachVirtual(w.pad.index);
  w.pad.index = -1;
  w.Run(2);
  EXPECT_EQ(w.input.GetAxisRaw("Horizontal"), 0.0f);
}

TEST(SdlGamepad, InAMenuTheDpadAndStickMoveTheFocusAndAPresses) {
  Mundo w;
  ASSERT_TRUE(w.pad.ready()) << SDL_GetError();
  int clicks[3] = {};
  eng::Button* b[3];
  for (int i = 0; i < 3; ++i) b[i] = w.MakeButton("B", {100.0f + 200.0f * static_cast<float>(i), 700.0f}, &clicks[i]);
  auto* nav = eng::FocusNavigator::Create(w.engine, nullptr, 100);
  nav->SetRoot(w.root);
  w.Run(1);
  ASSERT_EQ(nav->focused(), b[0]);

  w.pad.Button(SDL_CONTROLLER_BUTTON_DPAD_RIGHT, true);
  w.Run(1);
  w.pad.Button(SDL_CONTROLLER_BUTTON_DPAD_RIGHT, false);
  w.Run(1);
  EXPECT_EQ(nav->focused(), b[1]);
  w.pad.Stick(32767, 0);
  w.Run(1);
  w.pad.Stick(0, 0);
  w.Run(1);
  EXPECT_EQ(nav->focused(), b[2]);
  w.pad.Stick(-32768, 0);
  w.Run(1);
  w.pad.Stick(0, 0);
  w.Run(1);
  EXPECT_EQ(nav->focused(), b[1]);

  w.pad.Button(SDL_CONTROLLER_BUTTON_A, true);
  w.Run(1);
  w.pad.Button(SDL_CONTROLLER_BUTTON_A, false);
  w.Run(1);
  EXPECT_EQ(clicks[1], 1);
  EXPECT_EQ(clicks[0] + clicks[2], 0);
}
