// The JSON state dump read through the registry: the player, the entities and the saved
// keys by name, and a clear error when the file cannot be written.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "app/GameOptions.h"
#include "app/StateDump.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/input/ScriptedInput.h"
#include "engine/platform/HeadlessPlatform.h"
#include "engine/store/MemoryKeyValueStore.h"
#include "game/bosses/IAPseudologo.h"
#include "game/bosses/IATeseo.h"
#include "game/core/TempoManager.h"
#include "game/enemies/EntidadEnemiga.h"
#include "game/player/PlayerControl.h"
#include "game/ui/SaveManager.h"
#include "tests/helpers/TempFolder.h"

namespace {

using laberinto::GameOptions;
using laberinto::StateDump;

// Sets up a small scene by hand, changes the game's state field by field and checks the JSON
// document built from it. The fixture loads one scene and keeps a pointer to its tempo manager,
// through which the tests reach the player, the saved values and the entity lists. Saved values go
// through the memory store that the engine's services point to, so the dump reads back what the
// setters wrote. No test runs a frame, so a field stays as it was set until the document is built.
// The last test writes a document to a file and parses it again.
class StateDumpTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The services are filled in before the scene loads, so the objects made by the load already
    // find the store and the platform.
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
    // A fatal failure in SetUp keeps the test body from running, so the tests can use tm without
    // checking it.
    ASSERT_NE(tm, nullptr);
    // The manager stays registered and readable while switched off; the tests set its counters
    // themselves.
    tm->SetEnabled(false);
  }
  // Makes an entity and lists it under its kind, as the dump finds entities through the manager's
  // lists. The pointer returned is borrowed: the object belongs to the engine's scene.
  game::EntidadEnemiga* Entidad(const char* nombre, game::TipoEntidadEnemiga kind, game::TipoSonido family,
                                eng::Vec3 pos) {
    auto* ent = e.CreateObject(nombre)->AddComponent<game::EntidadEnemiga>();
    ent->tipoEntidadEnemiga = kind;
    ent->tipoSonido = family;
    ent->idEnemigo = std::string("id_") + nombre;
    // Taken before the entity is added, so the first of a list gets 40 and the second 41. Ids
    // start again at 40 in another list, so they tell entities apart only within one kind.
    ent->idEntidad = static_cast<int>(tm->ListaDe(kind)->size()) + 40;
    ent->pos = pos;
    ent->activada = true;
    tm->ListaDe(kind)->push_back(ent);
    return ent;
  }
  // The store and the platform are declared before the engine, which holds pointers to them:
  // members are destroyed in reverse order, so the engine goes first.
  eng::MemoryKeyValueStore store;
  eng::HeadlessPlatform platform;
  eng::Engine e{5};
  game::TempoManager* tm = nullptr;
};

TEST_F(StateDumpTest, ShowsTheRegistryThePlayerTheEntitiesAndTheSavedKeysByName) {
  // Has to exist before the warning below is logged, or the line would not be among those it
  // captured.
  eng::LogCapture log;
  tm->pantallaDeJuego = game::PantallaDeJuego::RuneSwap;
  tm->contTempo = 9;
  tm->tempoPausado = -2;
  tm->tempoPlayerPausado = -1;
  // Sized to 16 first, so that the writes to slots 0 and 3 fall inside the vector.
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
  // The tile is x and y without z. The JSON library compares numbers by value, so 2 equals 2.0
  // here.
  EXPECT_EQ(d["player"]["tile"], nlohmann::ordered_json::array({2, -3}));
  EXPECT_EQ(d["player"]["controlActivo"], false);
  EXPECT_TRUE(d["salaActual"].is_null()) << "no map in this scene";
  EXPECT_TRUE(d["hilo"].is_null());

  // Three entities were listed, but the inactive one is left out. The size check is fatal because
  // the lines below index both entries.
  ASSERT_EQ(d["entidades"].size(), 2u) << d["entidades"].dump();
  EXPECT_EQ(d["entidades"][0]["lista"], "listaBats");
  EXPECT_EQ(d["entidades"][0]["kind"], "Bat");
  EXPECT_EQ(d["entidades"][0]["family"], "Vampiro");
  EXPECT_EQ(d["entidades"][0]["idEnemigo"], "id_Murcielago");
  EXPECT_EQ(d["entidades"][0]["id"], 40);
  EXPECT_EQ(d["entidades"][0]["salaActual"], "Ninguna");
  // contains() tells an absent key from a null one; reading with [] would add the key to this
  // document, which is not const.
  EXPECT_FALSE(d["entidades"][0].contains("pinchosFuera")) << "only traps say whether their spikes are out";
  EXPECT_EQ(d["entidades"][1]["lista"], "listaTrampas");
  // Half tiles are kept, not rounded; 0.5 is exact in a float, so plain equality holds.
  EXPECT_EQ(d["entidades"][1]["tile"], nlohmann::ordered_json::array({4, 0.5}));

  EXPECT_EQ(d["guardado"]["record"], 42);
  // Saved as "ariadna": the name comes back with its first letter in upper case.
  EXPECT_EQ(d["guardado"]["nickname"], "Ariadna");
  EXPECT_TRUE(d["guardado"]["UltimoPasilloPisado"].is_null()) << "never saved";
  EXPECT_EQ(d["guardado"].size(), game::SaveManager::kClavesGuardadas.size());

  bool found = false;
  // Looks through the whole log, since loading or saving may have logged other lines too.
  for (const auto& l : d["log"]) found |= l["kind"] == "Warning" && l["text"] == "una línea del registro";
  EXPECT_TRUE(found) << d["log"].dump();
}

// Fields that belong to one boss appear on that boss's entry alone, so each entry is also checked
// for the absence of the other's. The two are listed directly, and their order in the list gives
// the indexes 0 and 1 used below.
TEST_F(StateDumpTest, ShowsTheBossesStateBesideTheirEntities) {
  // Made without starting them: the dump reads their fields as they stand.
  auto* teseo = e.CreateObject("Teseo")->AddComponent<game::IATeseo>();
  auto* pseudologo = e.CreateObject("Pseudologo")->AddComponent<game::IAPseudologo>();
  teseo->tipoSonido = game::TipoSonido::Teseo;
  pseudologo->tipoSonido = game::TipoSonido::Pseudologo;
  teseo->saltosTeseo = 1;
  teseo->saltando = true;
  teseo->enRitmoTeseo2 = true;
  pseudologo->ruta = {{3, 4, 0}, {3, 5, 0}, {4, 5, 0}};
  tm->listaEnemigos.push_back(teseo);
  tm->listaEnemigos.push_back(pseudologo);

  auto d = StateDump::Build(e, {7, "Sala_0"}, {});
  ASSERT_EQ(d["entidades"].size(), 2u) << d["entidades"].dump();
  EXPECT_EQ(d["entidades"][0]["saltosTeseo"], 1);
  EXPECT_EQ(d["entidades"][0]["saltando"], true);
  EXPECT_EQ(d["entidades"][0]["ritmo"], "ritmoTeseo2");
  EXPECT_FALSE(d["entidades"][0].contains("ruta"));
  // The route is given as a count, here 3 for three tiles, not as a list of positions.
  EXPECT_EQ(d["entidades"][1]["ruta"], 3) << "the tiles of his walk still to go";
  EXPECT_FALSE(d["entidades"][1].contains("saltosTeseo"));
  teseo->enRitmoTeseo2 = false;
  // A document is a snapshot, so the changed flag shows only in one built anew.
  EXPECT_EQ(StateDump::Build(e, {7, "Sala_0"}, {})["entidades"][0]["ritmo"], "sala") << "the room's own track";
}

// The counts a long run watches: the scene's objects, each kind's entities in the
// registry and how many of them are switched on, and the log lines kept beside all the
// lines logged.
TEST_F(StateDumpTest, CountsTheObjectsTheEntitiesAndTheLogLines) {
  // The scene has objects of its own, so the test compares with this starting count. Plain auto
  // copies the counts out of the temporary document, which is gone after this statement.
  const auto antes = StateDump::Build(e, {}, {})["counts"];
  Entidad("Bala", game::TipoEntidadEnemiga::Bala, game::TipoSonido::Fire, {1, 1, 0});
  // Switched off but still listed: it counts in "listed" (2) and not in "active" (1), and its
  // object still counts in the scene's total.
  Entidad("Otra", game::TipoEntidadEnemiga::Bala, game::TipoSonido::Fire, {2, 1, 0})->gameObject().SetActive(false);
  StateDump::RunInfo run;
  run.logTotal = 1500;
  std::vector<eng::LogCapture::Line> kept(2, {eng::LogKind::Log, "x"});
  const auto c = StateDump::Build(e, run, kept)["counts"];
  // Each helper call makes one object with one component, so both counts rise by 2.
  EXPECT_EQ(c["objects"], antes["objects"].get<int>() + 2);
  EXPECT_EQ(c["components"], antes["components"].get<int>() + 2);
  EXPECT_EQ(c["entities"]["Bala"]["listed"], 2);
  EXPECT_EQ(c["entities"]["Bala"]["active"], 1);
  EXPECT_TRUE(c["entities"]["Bala"]["pooled"].is_null()) << "no spawner in this scene";
  // A kind with no entities still has its entry, with zero.
  EXPECT_EQ(c["entities"]["Enemigo"]["listed"], 0);
  EXPECT_EQ(c["log"]["kept"], 2);
  EXPECT_EQ(c["log"]["total"], 1500);
  EXPECT_EQ(StateDump::Build(e, {}, kept)["counts"]["log"]["total"], 2) << "no total given: the lines given";
}

// Every key of the saved state's list, once the game has written it, reads back
// through the store with the kind the list gives it.
TEST_F(StateDumpTest, EverySavedKeyReadsBackWithItsKind) {
  // A key added to the saved list needs its setter called here too: a key never written is dumped
  // as null, which fails either check in the loop.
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
  for (const auto& k : game::SaveManager::kClavesGuardadas) {
    const auto& v = d["guardado"][k.clave];
    if (k.tipo == game::SaveManager::TipoClave::Entero)
      EXPECT_TRUE(v.is_number_integer()) << k.clave << " " << v;
    else
      EXPECT_TRUE(v.is_string() && !v.get<std::string>().empty()) << k.clave << " " << v;
  }
  EXPECT_EQ(d["guardado"]["PackSonido"], "PackJazz");
  // The expected day is fixed, so the date must come from the platform in the services and not
  // from the computer's clock.
  EXPECT_EQ(d["guardado"]["FechaInicio"], "20240305");
}

TEST_F(StateDumpTest, WritesTheWholeDocumentOrSaysWhyNot) {
  TempFolder dir;
  auto d = StateDump::Build(e, {1, "Sala_1"}, {});
  std::string path = dir.path() + "/state.json";
  std::string err;
  ASSERT_TRUE(StateDump::Write(d, path, &err)) << err;
  std::ifstream f(path);
  auto back = nlohmann::ordered_json::parse(f);
  // Parsed into the same ordered type the dump uses, so the comparison covers the whole document.
  EXPECT_EQ(back, d);
  // The partial file must not stay behind once the write has succeeded.
  EXPECT_FALSE(std::filesystem::exists(path + ".part"));

  // Writing does not create missing folders; it fails and names the path.
  EXPECT_FALSE(StateDump::Write(d, dir.path() + "/missing/state.json", &err));
  EXPECT_NE(err.find("missing/state.json: the state file cannot be created"), std::string::npos) << err;
}

}  // namespace
