// The minotaur: stepping on a small room at 30 frames per second, facing and the step
// cues, contact with the four entity lists, his beat, the shield and the death sequence.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "content/player/PlayerBuilder.h"
#include "engine/anim/Animator.h"
#include "engine/assets/Assets.h"
#include "engine/core/Engine.h"
#include "engine/core/HeadlessDriver.h"
#include "engine/input/Input.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/store/MemoryKeyValueStore.h"
#include "game/core/TempoManager.h"
#include "game/enemies/EntidadEnemiga.h"
#include "game/player/InputManager.h"
#include "game/player/PlayerControl.h"
#include "game/rhythm/AudioControl.h"
#include "game/services/AdsManager.h"
#include "game/thread/HiloGenerator.h"
#include "game/ui/PopUpGameOver.h"
#include "game/ui/SaveManager.h"
#include "game/world/CrearInfoNiveles.h"
#include "game/world/Mapa.h"
#include "tests/helpers/ManagerDoubles.h"

namespace {

using eng::Key;
using eng::Vec3;
using game::PantallaDeJuego;
using game::PlayerControl;

// A room drawn as text, top row first: '.' floor, 'S' floor and the spawn, 'P' a
// closed entrance door (floor that may not be entered), '#' wall.
eng::Template Sala(std::vector<std::string> filas) {
  // The rows are copied into the returned function, so it can build the room later, when the
  // caller's vector is gone. It must be given rows that form the whole room: anything not drawn
  // has no tile.
  return [filas](eng::Engine& e, eng::GameObject* padre) {
    eng::GameObject* sala = e.CreateObject("SalaDePrueba", padre);
    // All six groups are created even when they stay empty, and marca looks them up by name. Only
    // Baldosas, Spawnpoints and PuertasDeEntrada receive marks here.
    const char* grupos[] = {"Baldosas",        "TriggersSalida",   "Antibalas",
                            "BaldosasReorder", "PuertasDeEntrada", "Spawnpoints"};
    for (const char* g : grupos) e.CreateObject(g, sala);
    const int alto = static_cast<int>(filas.size());
    for (int r = 0; r < alto; ++r)
      for (int c = 0; c < static_cast<int>(filas[r].size()); ++c) {
        const char ch = filas[r][c];
        // The text runs downwards and y runs upwards, so the last row is y = 0. In {"#.", "S."}
        // the S is row 1 and lands on (0, 0), and the dot of row 0 lands on (1, 1).
        const Vec3 p(static_cast<float>(c), static_cast<float>(alto - 1 - r), 0);
        auto marca = [&](const char* grupo) { e.CreateObject("t", sala->Find(grupo))->SetPosition(p); };
        // A wall is simply a missing floor tile, the same as the space outside the room.
        if (ch == '#') continue;
        // Spawn and door tiles get this floor mark as well as their own, which is why a door can
        // be walked on once it opens.
        marca("Baldosas");
        if (ch == 'S') marca("Spawnpoints");
        if (ch == 'P') marca("PuertasDeEntrada");
      }
    return sala;
  };
}

// The game-over panel, where the player's calls are the point.
class PopUpDePrueba : public game::PopUpGameOver {
 public:
  // Killer ids, one for each call that asks to show the panel; the length tells how often it
  // opened.
  std::vector<std::string> aperturas;
  // Engine time of the latest call, whether it shows or not; -1 until there is one.
  double momento = -1;
  void AbrirGameOver(bool mostrar, const std::string& idAsesino) override {
    if (mostrar) aperturas.push_back(idAsesino);
    momento = engine().time.time;
  }
};
// Entities have no link to the fixture, so they report through this pointer. It is set in SetUp
// and cleared in TearDown, before the vector it points to is destroyed.
std::vector<std::string>* gToques = nullptr;
// Registered by hand on its tile: it never puts itself on the board.
class EntidadDePrueba : public game::EntidadEnemiga {
 public:
  void Start() override {}
  // Ignores the beat, so an entity stays on the tile the test gave it.
  void CallUpdate(int, game::TipoSonido) override {}
  // Writes its name down in call order, which is what the contact tests compare.
  void TocadoPorPlayer() override {
    if (gToques) gToques->push_back(gameObject().name);
  }
};

// Each test calls Construir with its own room before using the pointers. Assets and store are
// declared before the engine, so they outlive it. The thread and audio doubles write to the same
// diario, and Veces counts a line in it.
class PlayerControlTest : public ::testing::Test {
 protected:
  eng::Assets assets{LAB_SOURCE_ASSETS};
  eng::MemoryKeyValueStore store;
  eng::Engine engine;
  eng::Input input;
  eng::HeadlessDriver driver{engine};
  game::TempoManager* tm = nullptr;
  game::Mapa* mapa = nullptr;
  PlayerControl* player = nullptr;
  dobles::HiloDoble* hilo = nullptr;
  dobles::AudioDoble* audio = nullptr;
  dobles::Diario diario;  // what the thread and the rune track were asked to do
  PopUpDePrueba* popUp = nullptr;
  game::SaveManager* save = nullptr;
  std::vector<std::string> toques;

  void SetUp() override {
    engine.services.assets = &assets;
    engine.services.store = &store;
    input.Attach(engine);
    gToques = &toques;
  }
  void TearDown() override { gToques = nullptr; }

  // Builds the scene, runs one frame, and only then switches to Juego and spawns the player. Tests
  // therefore start with one frame already elapsed and the minotaur standing on the S.
  void Construir(std::vector<std::string> filas) {
    {
      // The inner braces end this scope before the first frame is run.
      eng::ConstructionScope scope(engine);
      tm = engine.CreateObject("TempoManager")->AddComponent<game::TempoManager>();
      eng::GameObject* m = engine.CreateObject("Mapa");
      mapa = m->AddComponent<game::Mapa>();
      mapa->mapaContainer = engine.CreateObject("MapaContainer");
      auto info = std::make_shared<game::CrearInfoNiveles>();
      // Must be the same id that SpawnearPlayer receives below, since this is the only room in the
      // list.
      info->idSala = game::SalaActual::Pasillo_0_1;
      info->tipoSala = game::CrearInfoNiveles::TipoSala::Pasillo;
      info->plantillaSala = Sala(std::move(filas));
      mapa->listaSalas.push_back(info);
      engine.CreateObject("InputManager")->AddComponent<game::InputManager>();
      hilo = engine.CreateObject("Hilo")->AddComponent<dobles::HiloDoble>();
      hilo->diario = &diario;
      audio = engine.CreateObject("Audio")->AddComponent<dobles::AudioDoble>();
      audio->diario = &diario;
      popUp = engine.CreateObject("PopUp")->AddComponent<PopUpDePrueba>();
      save = engine.CreateObject("Save")->AddComponent<game::SaveManager>();
      player = content::BuildPlayer(engine, nullptr)->GetComponent<PlayerControl>();
    }
    // The doubles that do not register themselves yet.
    tm->popUpGameOver = popUp;
    Frames(1);
    tm->pantallaDeJuego = PantallaDeJuego::Juego;
    player->SpawnearPlayer(game::SalaActual::Pasillo_0_1);
  }
  void Frames(int n) { driver.RunFrames(n); }
  int Veces(const std::string& linea) const { return dobles::Veces(diario, linea); }
  // The tile the player stands on. The picture is a separate transform that lags behind during the
  // glide, so it is not the one to ask for the position.
  Vec3 Casilla() const { return player->gameObject().position(); }
  eng::SpriteRenderer* Spr() const { return player->spr.get(); }
  // Puts the entity on the board by hand, in the list for its type. Only pos is set and the
  // object's transform is left alone, so contact has to be judged by pos. The scene must exist
  // already, because tm is used.
  eng::GameObject* Entidad(const char* nombre, game::TipoEntidadEnemiga tipo, Vec3 pos, bool activa = true) {
    auto* e = engine.CreateObject(nombre)->AddComponent<EntidadDePrueba>();
    e->tipoEntidadEnemiga = tipo;
    e->pos = pos;
    e->activada = activa;
    tm->ListaDe(tipo)->push_back(e);
    return &e->gameObject();
  }
};

// ---- Stepping ------------------------------------------------------------------------

TEST_F(PlayerControlTest, HoldingADirectionStepsEveryFiveOrSixFramesAndEachStepCollects) {
  // Long enough for the whole run: 60 frames at five frames a step allow 12 steps at most, so the
  // end of the corridor is not reached.
  Construir({"S..............................."});
  ASSERT_EQ(Casilla(), Vec3(0, 0, 0));
  std::vector<int64_t> pasos;
  float x = 0;
  input.PushKey(Key::Right, true);
  for (int f = 0; f < 60; ++f) {
    Frames(1);
    if (Casilla().x != x) {
      EXPECT_EQ(Casilla().x, x + 1) << "one tile per step";
      x = Casilla().x;
      pasos.push_back(f);
    }
  }
  // The slowest accepted pace, a step every six frames, gives frames 0, 6, ... 54, which is ten
  // steps.
  ASSERT_GE(pasos.size(), 10u);
  EXPECT_EQ(pasos.front(), 0) << "a newly pressed direction steps at once";
  for (size_t i = 1; i < pasos.size(); ++i) {
    const int64_t d = pasos[i] - pasos[i - 1];
    // The wait of 1/6 s is exactly five frames of 1/30 s, so a tiny rounding difference decides
    // between the fifth frame and the sixth.
    EXPECT_TRUE(d == 5 || d == 6) << "step " << i << " came " << d << " frames after the last";
  }
  // The thread is collected once per step, not once per frame the key is held.
  EXPECT_EQ(Veces("hilo.Recoger"), static_cast<int>(pasos.size()));
  EXPECT_EQ(player->pos, Casilla());
}

TEST_F(PlayerControlTest, AWallCostsNoStepNoFacingAndTheWaitKeepsGrowing) {
  Construir({"#.", "S."});
  input.PushKey(Key::Right, true);
  Frames(1);
  input.PushKey(Key::Right, false);
  // The room's floor is (0, 0), (1, 0) and (1, 1). From here down and right are both closed and up
  // is the one way not yet tried.
  ASSERT_EQ(Casilla(), Vec3(1, 0, 0));
  EXPECT_FALSE(Spr()->flipX);
  Frames(1);
  input.PushKey(Key::Down, true);  // a wall below
  Frames(1);
  // A refused direction must not reset the time since the last step, so it has to rise on every
  // frame the key is held against the wall.
  float antes = player->tiempoDesdeUltimoMove;
  for (int f = 0; f < 4; ++f) {
    Frames(1);
    EXPECT_GT(player->tiempoDesdeUltimoMove, antes);
    antes = player->tiempoDesdeUltimoMove;
  }
  input.PushKey(Key::Down, false);
  input.PushKey(Key::Right, true);  // the room's edge
  Frames(3);
  input.PushKey(Key::Right, false);
  EXPECT_EQ(Casilla(), Vec3(1, 0, 0));
  EXPECT_FALSE(Spr()->flipX);
  // Still the first step's direction: neither refused push was recorded as a move.
  EXPECT_EQ(player->ultDirMovida, 1);
  // The wait has grown past a step's time: the next legal direction steps at once,
  // even the one already stepped.
  Frames(6);
  // Sets the direction and calls Move directly, without the keyboard, so the step depends only on
  // the accumulated wait and the tile above.
  player->dirPulsada = 0;
  player->Move();
  EXPECT_EQ(Casilla(), Vec3(1, 1, 0));
}

TEST_F(PlayerControlTest, AClosedDoorBlocksUntilItOpens) {
  Construir({"SP."});
  input.PushKey(Key::Right, true);
  // Far longer than a step's wait, so it is the door that stops him and not the timing.
  Frames(10);
  EXPECT_EQ(Casilla(), Vec3(0, 0, 0));
  mapa->AbrirValla(Vec3(1, 0, 0), true);
  // Right is still held and the wait has grown, so he enters the door tile on the first frame and
  // the tile beyond it five frames later: x goes 0, 1, 2.
  Frames(6);
  EXPECT_EQ(Casilla().x, 2);
}

TEST_F(PlayerControlTest, ANewDirectionStepsAtOnceButTappingTheSameOneWaits) {
  Construir({".....", ".....", "..S..", ".....", "....."});
  input.PushKey(Key::Right, true);
  Frames(1);
  input.PushKey(Key::Right, false);
  ASSERT_EQ(Casilla(), Vec3(3, 2, 0));
  input.PushKey(Key::Up, true);
  Frames(1);
  EXPECT_EQ(Casilla(), Vec3(3, 3, 0)) << "another direction pressed: a step at once";
  input.PushKey(Key::Up, false);
  Frames(1);
  input.PushKey(Key::Up, true);  // the same direction tapped again, 2 frames later
  Frames(1);
  EXPECT_EQ(Casilla(), Vec3(3, 3, 0)) << "the same direction waits for 1/6 s after the last step";
  // Counted from the step up, the release is frame 1, the new press frame 2 and these end on frame
  // 6, enough whether the wait ends on the fifth or the sixth.
  Frames(4);
  EXPECT_EQ(Casilla(), Vec3(3, 4, 0));
}

TEST_F(PlayerControlTest, EachStepFacesTheWayAndGlidesHomeFromTheTileLeft) {
  Construir({".....", ".....", "..S..", ".....", "....."});
  struct Caso {
    Key tecla;
    const char* cue;
    // Where the picture starts relative to the new tile, so it is the step reversed: moving left
    // by one starts at +1 in x.
    Vec3 desfase;
    bool espejo;
  };
  // The order matters. Up follows Left and must stay mirrored, Down follows Right and must stay
  // unmirrored. Together the four steps go around a square and end on the spawn, away from the
  // edges.
  const Caso casos[] = {{Key::Left, "Izquierda", {1, 0, 0}, true},
                        {Key::Up, "Arriba", {0, -1, 0}, true},  // up and down keep the facing
                        {Key::Right, "Derecha", {-1, 0, 0}, false},
                        {Key::Down, "Abajo", {0, 1, 0}, false}};
  for (const Caso& c : casos) {
    Frames(6);
    input.PushKey(c.tecla, true);
    // One frame takes the step, and the offset is checked in that same frame, before the glide has
    // moved the picture.
    Frames(1);
    input.PushKey(c.tecla, false);
    EXPECT_EQ(Spr()->flipX, c.espejo) << c.cue;
    EXPECT_EQ(player->anim->currentStateName(), c.cue);
    EXPECT_EQ(player->sprTransform->localPosition(), c.desfase) << c.cue << ": the picture starts on the tile left";
    Frames(6);
    EXPECT_EQ(player->sprTransform->localPosition(), Vec3(0, 0, 0)) << c.cue << ": and is home after the glide";
  }
}

// ---- Contact -------------------------------------------------------------------------

TEST_F(PlayerControlTest, ContactWalksBulletsBatsTrapsEnemiesAndATrapEndsIt) {
  Construir({"S.."});
  using T = game::TipoEntidadEnemiga;
  const Vec3 destino(1, 0, 0);
  // Created in a different order from the one expected, so the result shows the order in which the
  // lists are walked and not the order of creation.
  Entidad("enemigo", T::Enemigo, destino);
  Entidad("trampa1", T::Trampa, destino);
  Entidad("trampa2", T::Trampa, destino);
  Entidad("bat", T::Bat, destino);
  // On the right tile but switched off, so it must not appear among the touched.
  Entidad("balaDormida", T::Bala, destino, false);
  Entidad("bala", T::Bala, destino);
  Entidad("lejos", T::Bala, Vec3(2, 0, 0));
  input.PushKey(Key::Right, true);
  Frames(1);
  // The step and the contact happen in the same frame. The sleeping bullet and the one on (2, 0)
  // are passed over, then trampa1 matches and ends the walk, so trampa2 and enemigo are not
  // reached.
  EXPECT_EQ(toques, (std::vector<std::string>{"bala", "bat", "trampa1"}))
      << "the bullet is touched before the trap; a trap match skips the rest";
}

TEST_F(PlayerControlTest, WithoutTrapsTheEnemyIsTouchedAndAnUntouchablePlayerTouchesNothing) {
  Construir({"S.."});
  using T = game::TipoEntidadEnemiga;
  // Keeps the trap list from being empty: a trap on another tile must not end the walk before the
  // enemies.
  Entidad("trampaLejos", T::Trampa, Vec3(2, 0, 0));
  Entidad("enemigo", T::Enemigo, Vec3(1, 0, 0));
  // Moves only the pos field and asks for the contact directly, so no step is involved.
  player->pos = Vec3(1, 0, 0);
  player->DetectarColision();
  EXPECT_EQ(toques, (std::vector<std::string>{"enemigo"}));
  toques.clear();
  player->intocable = true;
  player->DetectarColision();
  EXPECT_TRUE(toques.empty());
}

// ---- The beat and the shield ---------------------------------------------------------

TEST_F(PlayerControlTest, TheIdleCounterStartsAtMinusFourAfterAStepAndWrapsAfterFifteen) {
  Construir({"S."});
  tm->pantallaDeJuego = PantallaDeJuego::Cinematica;  // no beat reaches the player by itself
  // Any value other than -4 would do; it makes the reset by Move visible.
  player->contTempoAnim = 9;
  player->dirPulsada = 1;
  // One second is well past the 1/6 s wait, so Move is free to step.
  player->tiempoDesdeUltimoMove = 1;
  player->Move();
  ASSERT_EQ(Casilla(), Vec3(1, 0, 0));
  EXPECT_EQ(player->contTempoAnim, -4) << "a step restarts the idle counter";
  tm->pantallaDeJuego = PantallaDeJuego::Juego;
  std::vector<int> vistos;
  // No frames run in this loop, so only these calls advance the counter. It goes from -4 to -3 on
  // call 0, reaches 15 on call 18 and wraps to 0 on call 19.
  for (int i = 0; i < 21; ++i) {
    player->FakeUpdate(i % 16);
    vistos.push_back(player->contTempoAnim);
  }
  EXPECT_EQ(vistos.front(), -3);
  EXPECT_EQ(vistos[18], 15);
  EXPECT_EQ(vistos[19], 0);
  EXPECT_TRUE(player->controlActivo);
  // The idle pose swings: frame 1 on counter 4 and 12, frame 0 on 8 and at or below 0.
  player->contTempoAnim = 3;
  player->FakeUpdate(0);
  EXPECT_EQ(Spr()->sprite, player->sprites[1]);
  player->contTempoAnim = 7;
  player->FakeUpdate(0);
  EXPECT_EQ(Spr()->sprite, player->sprites[0]);
}

TEST_F(PlayerControlTest, TheShieldShowsItsPictureAndLeavesTwoBeatsBeforeItEnds) {
  Construir({"S."});
  tm->pantallaDeJuego = PantallaDeJuego::Cinematica;  // the test counts the shield's beats itself
  eng::GameObject* escudo = player->escudoBanner.get();
  ASSERT_NE(escudo, nullptr);
  EXPECT_FALSE(escudo->activeSelf());
  player->ActivarEscudo(8);
  Frames(1);
  EXPECT_EQ(Veces("audio.PlaySonido"), 1);
  EXPECT_TRUE(player->escudoActivo);
  EXPECT_TRUE(escudo->activeInHierarchy());
  EXPECT_EQ(player->animEscudo->currentStateName(), "EscudoIn");
  // 8 - 5 = 3, still active. The next count leaves 2, and there escudoActivo goes off while the
  // remaining time is not yet used up.
  for (int i = 0; i < 5; ++i) player->DescontarTiempoEscudo();
  EXPECT_EQ(player->tiempoEscudo, 3);
  EXPECT_TRUE(player->escudoActivo);
  player->DescontarTiempoEscudo();
  EXPECT_EQ(player->tiempoEscudo, 2);
  EXPECT_FALSE(player->escudoActivo);
  Frames(1);
  EXPECT_EQ(player->animEscudo->currentStateName(), "EscudoOut");
  // Twelve frames are 0.4 s, time for the EscudoOut animation to finish and the object to be
  // switched off.
  Frames(12);
  EXPECT_FALSE(escudo->activeSelf()) << "the ring fades out and switches itself off";
  player->DescontarTiempoEscudo();
  ASSERT_EQ(player->tiempoEscudo, 1);
  // The ring is gone and escudoActivo is false, but one beat is left: the hit is judged by
  // tiempoEscudo, not by what is on screen.
  player->RecibirGolpe("demonio");
  Frames(1);
  EXPECT_EQ(tm->pantallaDeJuego, PantallaDeJuego::Cinematica) << "protected while tiempoEscudo is above 0";
  EXPECT_EQ(Veces("audio.GameOver"), 0);
}

TEST_F(PlayerControlTest, TheShieldCountsDownOnTheBeatOnlyWhileTheGameIsPlayed) {
  Construir({"S."});
  player->ActivarEscudo(6);
  tm->pantallaDeJuego = PantallaDeJuego::Intro;
  driver.RunSeconds(0.6);
  EXPECT_EQ(player->tiempoEscudo, 6) << "the beat gives the player no turn on Intro";
  tm->pantallaDeJuego = PantallaDeJuego::Juego;
  // The beats that really ran are taken as a difference, so the check does not depend on how many
  // fit into 0.62 s.
  const int64_t antes = tm->beatsEjecutados;
  driver.RunSeconds(0.62);
  const int beats = static_cast<int>(tm->beatsEjecutados - antes);
  ASSERT_GE(beats, 4);
  EXPECT_EQ(player->tiempoEscudo, 6 - beats) << "one count per player beat";
  // Zero ends the protection at once; the banner test uses the same call to clear the shield
  // between cases.
  player->ActivarEscudo(0);
  EXPECT_EQ(player->tiempoEscudo, 0);
}

// ---- Hits and death ------------------------------------------------------------------

TEST_F(PlayerControlTest, AHitStartsTheDeathSequenceThatOpensThePanelAfterTwoAndAHalfSeconds) {
  Construir({"S."});
  // The distance walked is what the death must store as the record, checked as 37 below.
  hilo->hiloRecorrido = 37;
  const double inicio = engine.time.time;
  // Called between frames, so everything checked up to the second hit has to happen inside the
  // call itself, before the sequence has waited at all.
  player->RecibirGolpe("Teseo");
  EXPECT_EQ(tm->pantallaDeJuego, PantallaDeJuego::GameOver);
  EXPECT_FALSE(player->controlActivo);
  EXPECT_EQ(Veces("audio.GameOver"), 1);
  EXPECT_EQ(save->GetRecord(), 37);
  EXPECT_EQ(Spr()->sortingOrder, 100);
  EXPECT_EQ(Spr()->color, eng::Color(1, 0, 0, 1));
  player->RecibirGolpe("demonio");  // a second hit during the sequence is ignored
  EXPECT_EQ(Veces("audio.GameOver"), 1);

  // 16 waits of 0.125 s: shown after the odd ones, hidden after the even ones (each
  // wait ends on the first frame past it), then 0.5 s to the panel.
  const double frame = 1.0 / 30;
  std::vector<double> cambios;
  // Starts from the present state, so only real changes of visibility are written down and showing
  // a picture already shown adds nothing.
  bool ultimo = Spr()->enabled();
  // Nominally 16 x 0.125 + 0.5 = 2.5 s, somewhat more because waits end on whole frames. The limit
  // of 4 s ends the loop if the panel does not open.
  while (popUp->aperturas.empty() && engine.time.time - inicio < 4) {
    Frames(1);
    if (Spr()->enabled() != ultimo) {
      ultimo = Spr()->enabled();
      cambios.push_back(engine.time.time);
    }
  }
  ASSERT_EQ(cambios.size(), 15u) << "it starts shown, so the first change is the second wait's";
  EXPECT_FALSE(Spr()->enabled()) << "8 blinks, ending hidden";
  // The first change is the end of the second wait, 2 x 0.125 = 0.25 s after the hit. Each of the
  // two waits may run over by up to a frame.
  EXPECT_GE(cambios[0] - inicio, 0.25);
  EXPECT_LE(cambios[0] - inicio, 0.25 + 2 * frame + 1e-6);
  for (size_t i = 1; i < cambios.size(); ++i) {
    EXPECT_GE(cambios[i] - cambios[i - 1], 0.125 - 1e-6);
    EXPECT_LE(cambios[i] - cambios[i - 1], 0.125 + frame + 1e-6);
  }
  // A single opening, with the first killer's id: the ignored second hit must not replace it with
  // its own.
  ASSERT_EQ(popUp->aperturas, (std::vector<std::string>{"Teseo"}));
  // The last change is the end of the sixteenth wait, so the half second to the panel is measured
  // from there.
  EXPECT_GE(popUp->momento - cambios.back(), 0.5 - 1e-6);
  EXPECT_LE(popUp->momento - cambios.back(), 0.5 + frame + 1e-6);
  input.PushKey(Key::Right, true);
  Frames(10);
  EXPECT_EQ(Casilla(), Vec3(0, 0, 0)) << "no control after death";
}

// The engine's random source predicts its next draw from a copy.
int ProximaTirada(eng::Random copia) { return copia.Range(0, 100); }

TEST_F(PlayerControlTest, OnlyADrawOfElevenOrLessWhileTheBannerShowsAbsorbsTheHit) {
  Construir({"S."});
  auto* ads = engine.CreateObject("Ads")->AddComponent<game::AdsManager>();
  tm->adsManager = ads;
  // Seeds whose first draw is low (11 or less) and high.
  uint64_t semillaBaja = 0, semillaAlta = 0;
  // Zero stands for not found yet, so the search starts at seed 1 and stops as soon as both kinds
  // are known.
  for (uint64_t s = 1; s < 1000 && (!semillaBaja || !semillaAlta); ++s) {
    // The temporary generator is seeded as the engine's will be later, so its first draw tells
    // what the hit is going to get.
    const int t = ProximaTirada(eng::Random(s));
    if (t <= 11 && !semillaBaja) semillaBaja = s;
    if (t > 11 && !semillaAlta) semillaAlta = s;
  }
  ASSERT_TRUE(semillaBaja && semillaAlta);
  struct Caso {
    bool banner;
    uint64_t semilla;
    bool escudo;
  };
  // The first two rows differ only in the draw, the first and third only in the banner, so each
  // condition is shown to be needed by itself.
  const Caso casos[] = {{true, semillaBaja, true}, {true, semillaAlta, false}, {false, semillaBaja, false}};
  for (const Caso& c : casos) {
    tm->pantallaDeJuego = PantallaDeJuego::Juego;
    // Ends a death sequence left by the previous row, so that it cannot carry on into this one.
    player->StopAllSequences();
    // The first row leaves a shield of 8, which would protect him in the second and hide the
    // result of the draw.
    player->ActivarEscudo(0);
    ads->bannerMostrandose = c.banner;
    // Seeded right before the hit with no frame in between, so that the hit takes the first draw,
    // the one the search looked at.
    engine.random.Seed(c.semilla);
    player->RecibirGolpe("bruja");
    // An absorbed hit gives a shield of 8 and leaves the screen on Juego; otherwise the shield
    // stays at 0 and the game is over.
    EXPECT_EQ(player->tiempoEscudo, c.escudo ? 8 : 0) << "banner " << c.banner << " seed " << c.semilla;
    EXPECT_EQ(tm->pantallaDeJuego, c.escudo ? PantallaDeJuego::Juego : PantallaDeJuego::GameOver);
  }
}

}  // namespace
