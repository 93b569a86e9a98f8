// The game binary's black-box pieces: the command line, the input file of key presses
// and the JSON state dump read through the registry.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "app/GameOptions.h"
#include "app/InputScript.h"
#include "app/StateDump.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/input/ScriptedInput.h"
#include "engine/platform/HeadlessPlatform.h"
#include "engine/store/MemoryKeyValueStore.h"
#include "game/core/TempoManager.h"
#include "game/enemies/EntidadEnemiga.h"
#include "game/player/PlayerControl.h"
#include "game/ui/SaveManager.h"
#include "tests/helpers/TempFolder.h"

namespace {

using laberinto::GameOptions;
using laberinto::InputScript;
using laberinto::StateDump;

// ---- command line ---------------------------------------------------------------------

TEST(GameOptions, ReadsTheBlackBoxRunAndTheEngineOptions) {
  GameOptions o;
  std::string err;
  // Covers the headless options in one run. --screenshot-at is left for the second object below,
  // because it needs a window and is refused with --headless.
  ASSERT_TRUE(o.Parse(
      {"--headless", "--frames", "300", "--input", "keys.txt", "--seed", "7", "--dump-state", "out.json", "--room",
       "Pasillo_1_2", "--audio-out", "mix.wav", "--data-dir", "/tmp/x", "--lang", "fr", "--platform", "android"},
      &err))
      << err;
  EXPECT_TRUE(o.headless);
  EXPECT_EQ(o.frames, 300);
  EXPECT_EQ(o.inputFile, "keys.txt");
  EXPECT_EQ(o.dumpState, "out.json");
  EXPECT_EQ(o.room, "Pasillo_1_2");
  EXPECT_EQ(o.audioOut, "mix.wav");
  // The seed is optional, so its presence is checked fatally before it is dereferenced.
  ASSERT_TRUE(o.services.seed.has_value());
  EXPECT_EQ(*o.services.seed, 7u);
  EXPECT_EQ(o.services.dataDir, "/tmp/x");
  EXPECT_EQ(o.services.lang, "fr");
  EXPECT_EQ(o.services.platform, eng::RuntimePlatform::Android);

  // A fresh object, so that the room checked below is the default and not the one given above.
  GameOptions w;
  ASSERT_TRUE(w.Parse({"--fullscreen", "--screenshot-at", "12", "shot.png", "--windowed"}, &err)) << err;
  EXPECT_FALSE(w.fullscreen);  // the later flag wins
  EXPECT_EQ(w.screenshotFrame, 12);
  EXPECT_EQ(w.screenshotPath, "shot.png");
  EXPECT_EQ(w.room, "Sala_1");
  // The same two flags the other way round, which shows that the order decides and not a fixed
  // preference for one of them.
  ASSERT_TRUE(w.Parse({"--windowed", "--fullscreen"}, &err));
  EXPECT_TRUE(w.fullscreen);
}

// Each case is refused for one reason, either a single bad argument or a combination that doesn't
// go together, and the message must name it. Only a part of the message is compared, so the
// wording around it can change without breaking the test.
TEST(GameOptions, NamesTheArgumentThatIsWrong) {
  struct Case {
    std::vector<std::string> args;
    std::string message;
  };
  // Some cases rest on how values are taken. After "--screenshot-at 3" the next argument is
  // "--headless", which is read as an option and not as a file name, so the name is missing.
  // "--room" at the end has no value at all, while "--dump-state" gets an empty one, and both are
  // refused.
  const Case cases[] = {
      {{"--headless"}, "--headless needs --frames N"},
      {{"--frames", "0"}, "--frames 0"},
      {{"--frames", "ten"}, "--frames ten"},
      {{"--audio-out", "a.wav"}, "--audio-out works with --headless"},
      {{"--headless", "--frames", "3", "--screenshot-at", "2", "a.png"}, "--screenshot-at needs a window"},
      {{"--screenshot-at", "2"}, "--screenshot-at needs a frame number and a file name"},
      {{"--screenshot-at", "x", "a.png"}, "--screenshot-at: \"x\" is not a frame number"},
      {{"--screenshot-at", "3", "--headless", "b"}, "the file name is missing"},
      {{"--room", "Sala_99"}, "--room Sala_99: not a room"},
      {{"--room", "Olimpo"}, "--room Olimpo: not a room"},
      {{"--room"}, "--room needs a value"},
      {{"--dump-state", ""}, "--dump-state"},
      {{"--bogus"}, "unknown option --bogus"},
      {{"stray"}, "unexpected argument 'stray'"},
  };
  for (const auto& c : cases) {
    GameOptions o;
    std::string err;
    // Printing the first argument relies on every case having at least one.
    EXPECT_FALSE(o.Parse(c.args, &err)) << c.args[0];
    EXPECT_NE(err.find(c.message), std::string::npos) << "got: " << err;
  }
}

// The list here is kept by hand: an option added to the parser is checked in the help only once it
// is added here too. Some entries include the names of their values, so those must appear in the
// help as well.
TEST(GameOptions, HelpListsEveryOption) {
  std::string help = GameOptions::Help();
  for (const char* o : {"--help", "--version", "--fullscreen", "--windowed", "--platform", "--lang", "--data-dir",
                        "--seed", "--ads", "--data-path", "--screenshot-at FRAME FILE", "--audio-out", "--room NAME",
                        "--headless", "--frames N", "--input FILE", "--dump-state FILE"})
    EXPECT_NE(help.find(o), std::string::npos) << o;
}

// ---- input file -------------------------------------------------------------------------

TEST(InputScript, ReadsKeysInFrameOrder) {
  InputScript s;
  std::string err;
  ASSERT_TRUE(
      s.Parse("# walk right, then swap runes\r\n"
              "\n"
              "40 tap space      # a comment after an event\n"
              "  30 down Right\n"
              "36 up RIGHT\n"
              "50 hold Up 4\n",
              "keys.txt", &err))
      << err;
  struct Want {
    int64_t frame;
    eng::Key key;
    bool down;
    int line;
  };
  // Four event lines give six events: down and up give one each, tap and hold give two. The tap at
  // 40 releases at 41, and the hold of 4 frames at 50 releases at 54.
  const Want want[] = {{30, eng::Key::Right, true, 4},  {36, eng::Key::Right, false, 5}, {40, eng::Key::Space, true, 3},
                       {41, eng::Key::Space, false, 3}, {50, eng::Key::Up, true, 6},     {54, eng::Key::Up, false, 6}};
  // Stops the test if the counts differ, since the loop reads both lists by the same index.
  ASSERT_EQ(s.events().size(), std::size(want));
  for (size_t i = 0; i < std::size(want); ++i) {
    EXPECT_EQ(s.events()[i].frame, want[i].frame) << i;
    EXPECT_EQ(s.events()[i].key, want[i].key) << i;
    EXPECT_EQ(s.events()[i].down, want[i].down) << i;
    EXPECT_EQ(s.events()[i].line, want[i].line) << i;
  }
  // The last frame counts releases too: the hold begins at 50 but ends at 54.
  EXPECT_EQ(s.lastFrame(), 54);
}

// A parse either replaces the whole script or leaves it as it was. Each case therefore starts with
// a good script and checks that it survives the bad one.
TEST(InputScript, ABadLineIsNamedAndNothingOfTheFileIsKept) {
  struct Case {
    std::string text;
    std::string message;
  };
  // The first cases fail on reading a single line, the last ones on how presses and releases pair
  // up across lines. In the final case the hold keeps Up down from frame 5 to 15, so the tap at 8
  // presses a key that is already down; the line blamed is the tap's.
  const Case cases[] = {
      {"x down Right", "keys.txt:1: 'x' is not a frame number"},
      {"-3 down Right", "keys.txt:1: '-3' is not a frame number"},
      {"\n5 press Right", "keys.txt:2: unknown action 'press'"},
      {"5 down Rigth", "keys.txt:1: unknown key 'Rigth'"},
      {"5 down", "keys.txt:1: expected"},
      {"5 down Right now", "keys.txt:1: unexpected 'now' after the key"},
      {"5 hold Right", "keys.txt:1: hold needs the number of frames"},
      {"5 hold Right 0", "keys.txt:1: '0' is not a number of frames"},
      {"5 down Right\n9 down Right",
       "keys.txt:2: Right goes down at frame 9 but is already down since frame 5 (line 1)"},
      {"5 up Left", "keys.txt:1: Left comes up at frame 5 but is not down then"},
      // In frame order the release comes first, whatever the order of the lines.
      {"9 down A\n4 up A", "keys.txt:2: A comes up at frame 4"},
      {"5 hold Up 10\n8 tap Up", "keys.txt:2: Up goes down at frame 8"},
  };
  for (const auto& c : cases) {
    InputScript s;
    // The error pointer may be null, at least when the parse succeeds. The one tap leaves the two
    // events counted below.
    ASSERT_TRUE(s.Parse("1 tap Space", "ok", nullptr));
    std::string err;
    EXPECT_FALSE(s.Parse(c.text, "keys.txt", &err)) << c.text;
    EXPECT_NE(err.find(c.message), std::string::npos) << "got: " << err;
    EXPECT_EQ(s.events().size(), 2u) << "the earlier script stays whole";
  }
  // An unreadable file is reported by its path alone, without a line number, as no line was
  // reached.
  InputScript s;
  std::string err;
  EXPECT_FALSE(s.LoadFile("/nonexistent/keys.txt", &err));
  EXPECT_NE(err.find("/nonexistent/keys.txt: the input file cannot be read"), std::string::npos) << err;
}

// Follows the whole path from text to key state: the parser makes events, the backend receives
// them, and the input answers after each frame.
TEST(InputScript, DrivesTheScriptedBackendFrameByFrame) {
  eng::Engine e(1);
  eng::Input input;
  input.Attach(e);
  eng::ScriptedInput scripted(e, input);
  InputScript s;
  std::string err;
  ASSERT_TRUE(s.Parse("0 down Left\n2 up Left\n3 tap Space\n", "k", &err)) << err;
  // Given before the loop, because the script already has an event on frame 0.
  s.ApplyTo(scripted);
  std::vector<std::string> seen;
  for (int f = 0; f < 5; ++f) {
    e.Frame(1.0 / 30);
    // GetKey is true while the key is held, GetKeyDown only on the frame it goes down. Left down
    // at 0 and up at 2 gives "L" twice; Space tapped at 3 gives a single "S".
    seen.push_back(std::string(input.GetKey(eng::Key::Left) ? "L" : "-") +
                   (input.GetKeyDown(eng::Key::Space) ? "S" : "-"));
  }
  EXPECT_EQ(seen, (std::vector<std::string>{"L-", "L-", "--", "-S", "--"}));
}

// ---- state dump ---------------------------------------------------------------------------

class StateDumpTest : public ::testing::Test {
 protected:
  // Builds the smallest scene the dump is read from here: manager, saved state and player, with no
  // map and no spawner. The services come first because the scene's objects are made during the
  // load.
  void SetUp() override {
    e.services.store = &store;
    e.services.platform = &platform;
    e.scenes.Add({"Juego",
                  [](eng::Engine& en) {
                    en.CreateObject("TempoManager")->AddComponent<game::TempoManager>();
                    en.CreateObject("SaveManager")->AddComponent<game::SaveManager>();
                    en.CreateObject("Player")->AddComponent<game::PlayerControl>();
                  },
                  {}});
    e.scenes.LoadNow(0);
    tm = game::TempoManager::instance.get();
    // If this fails, the test body is skipped, so no test runs with a null manager.
    ASSERT_NE(tm, nullptr);
    tm->SetEnabled(false);
  }
  // Adds an entity to the scene and to the manager's list for its kind. Both steps matter: the
  // list is where the dump finds it, and the engine's scene owns the object, so the pointer is
  // only borrowed.
  game::EntidadEnemiga* Entidad(const char* nombre, game::TipoEntidadEnemiga kind, game::TipoSonido family,
                                eng::Vec3 pos) {
    auto* ent = e.CreateObject(nombre)->AddComponent<game::EntidadEnemiga>();
    ent->tipoEntidadEnemiga = kind;
    ent->tipoSonido = family;
    ent->idEnemigo = std::string("id_") + nombre;
    ent->pos = pos;
    ent->activada = true;
    tm->ListaDe(kind)->push_back(ent);
    return ent;
  }
  // Order matters: the engine keeps the addresses of the store and the platform, and being
  // declared after them it is destroyed before them.
  eng::MemoryKeyValueStore store;
  eng::HeadlessPlatform platform;
  eng::Engine e{5};
  game::TempoManager* tm = nullptr;
};

TEST_F(StateDumpTest, ShowsTheRegistryThePlayerTheEntitiesAndTheSavedKeysByName) {
  // Starts capturing before anything is logged in this test; the warning below must fall within
  // its lifetime.
  eng::LogCapture log;
  tm->pantallaDeJuego = game::PantallaDeJuego::RuneSwap;
  tm->contTempo = 9;
  tm->tempoPausado = -2;
  tm->tempoPlayerPausado = -1;
  // Gives the vector its 16 slots before two are overwritten by index. The value 99 has no name in
  // the enum, so it tests what the dump does with a stray one.
  tm->tipoTurno->assign(16, game::TipoSonido::Empty);
  (*tm->tipoTurno)[0] = game::TipoSonido::Fire;
  (*tm->tipoTurno)[3] = static_cast<game::TipoSonido>(99);
  tm->player->pos = {2, -3, 0};
  tm->player->controlActivo = false;
  Entidad("Murcielago", game::TipoEntidadEnemiga::Bat, game::TipoSonido::Vampiro, {1, 1, 0});
  Entidad("Pinchos", game::TipoEntidadEnemiga::Trampa, game::TipoSonido::Pinchos, {4, 0.5f, 0});
  Entidad("Guardado", game::TipoEntidadEnemiga::Enemigo, game::TipoSonido::Fire, {0, 0, -100})
      ->gameObject()
      .SetActive(false);  // pooled: not on the board
  tm->saveManager->SetRecord(42);
  tm->saveManager->SetName("ariadna");
  eng::Log::Warning("una línea del registro");

  // The lines are passed in by the caller; the dump doesn't collect the log itself.
  auto d = StateDump::Build(e, {7, "Sala_2"}, log.Lines());
  EXPECT_EQ(d["seed"], 7);
  EXPECT_EQ(d["room"], "Sala_2");
  EXPECT_EQ(d["pantallaDeJuego"], "RuneSwap");
  EXPECT_EQ(d["contTempo"], 9);
  EXPECT_EQ(d["tempoPausado"], -2);
  EXPECT_EQ(d["tempoPlayerPausado"], -1);
  ASSERT_EQ(d["tipoTurno"].size(), 16u);
  EXPECT_EQ(d["tipoTurno"][0], "Fire");
  EXPECT_EQ(d["tipoTurno"][1], "Empty");
  EXPECT_EQ(d["tipoTurno"][3], 99) << "a stray value shows as its number";
  EXPECT_EQ(d["player"]["tile"], nlohmann::json::array({2, -3}));
  EXPECT_EQ(d["player"]["controlActivo"], false);
  EXPECT_TRUE(d["salaActual"].is_null()) << "no map in this scene";
  EXPECT_TRUE(d["hilo"].is_null());

  // The pooled entity is in its list but inactive, so only the bat and the trap remain, in that
  // order.
  ASSERT_EQ(d["entidades"].size(), 2u) << d["entidades"].dump();
  EXPECT_EQ(d["entidades"][0]["lista"], "listaBats");
  EXPECT_EQ(d["entidades"][0]["kind"], "Bat");
  EXPECT_EQ(d["entidades"][0]["family"], "Vampiro");
  EXPECT_EQ(d["entidades"][0]["id"], "id_Murcielago");
  EXPECT_EQ(d["entidades"][1]["lista"], "listaTrampas");
  EXPECT_EQ(d["entidades"][1]["tile"], nlohmann::json::array({4, 0.5}));

  EXPECT_EQ(d["guardado"]["record"], 42);
  // The name was given in lower case; saving and reading it back raises the first letter.
  EXPECT_EQ(d["guardado"]["nickname"], "Ariadna");
  EXPECT_TRUE(d["guardado"]["UltimoPasilloPisado"].is_null()) << "never saved";
  EXPECT_EQ(d["guardado"].size(), game::SaveManager::kClavesGuardadas.size());

  bool found = false;
  // Any matching line will do, so other lines in the log don't disturb the test.
  for (const auto& l : d["log"]) found |= l["kind"] == "Warning" && l["text"] == "una línea del registro";
  EXPECT_TRUE(found) << d["log"].dump();
}

// Every key of the saved state's list, once the game has written it, reads back
// through the store with the kind the list gives it.
TEST_F(StateDumpTest, EverySavedKeyReadsBackWithItsKind) {
  // Every key needs a write before the dump, since one never saved reads as null and matches
  // neither kind below. A new entry in the list of saved keys therefore needs its setter here.
  auto* sm = tm->saveManager.get();
  sm->SetName("teseo");
  sm->SetRecord(5);
  sm->SetPackSonidos(game::PackSonidos::PackJazz);
  sm->SetVolumen(7);
  sm->SetTiempoJugado(3);
  sm->SetMaxTiempoSesion(9);
  sm->SetFechaInicio();
  sm->SetGrimorioDesbloqueado(3);
  sm->SetUltimoGrimorioUsado(3);
  sm->SetHiloEnUltimoGrimorioUsado(10);
  sm->SetUltimoPasilloPisado(5);
  sm->SetHiloEnUltimoPasilloUsado(11);
  sm->SetPermiteContinuarEntreSesiones(true);
  sm->SetBannerActivo(true);
  sm->SetPosCruceta(1);
  auto d = StateDump::Build(e, {}, {});
  // Goes through the game's own list, so the key names and their kinds are not copied into the
  // test.
  for (const auto& k : game::SaveManager::kClavesGuardadas) {
    const auto& v = d["guardado"][k.clave];
    if (k.tipo == game::SaveManager::TipoClave::Entero)
      EXPECT_TRUE(v.is_number_integer()) << k.clave << " " << v;
    else
      EXPECT_TRUE(v.is_string() && !v.get<std::string>().empty()) << k.clave << " " << v;
  }
  // An enum is saved by its name, not its number.
  EXPECT_EQ(d["guardado"]["PackSonido"], "PackJazz");
  EXPECT_EQ(d["guardado"]["FechaInicio"], "20240305");
}

// Checks the round trip through a file and then a write that can't succeed. The temporary folder
// keeps both away from other tests.
TEST_F(StateDumpTest, WritesTheWholeDocumentOrSaysWhyNot) {
  TempFolder dir;
  auto d = StateDump::Build(e, {1, "Sala_1"}, {});
  std::string path = dir.path() + "/state.json";
  std::string err;
  ASSERT_TRUE(StateDump::Write(d, path, &err)) << err;
  std::ifstream f(path);
  auto back = nlohmann::ordered_json::parse(f);
  EXPECT_EQ(back, d);
  // No partial file may be left beside the finished one.
  EXPECT_FALSE(std::filesystem::exists(path + ".part"));

  // The parent folder doesn't exist and is not created, so the write fails and the message gives
  // the path and the reason.
  EXPECT_FALSE(StateDump::Write(d, dir.path() + "/missing/state.json", &err));
  EXPECT_NE(err.find("missing/state.json: the state file cannot be created"), std::string::npos) << err;
}

}  // namespace
