#pragma once
// A room with the real enemy code on it, for the enemies' tests: the registry (whose
// beat the test hands out itself, one FakeUpdate at a time, with the real dispatch
// order), the real map with rooms written in the test, the real player, the real
// spawner filled from the game's enemy catalogue, and the game's enemy pictures.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "content/enemies/CatalogoEnemigos.h"
#include "content/world/RoomCatalogue.h"
#include "content/world/RoomFileReader.h"
#include "engine/assets/Assets.h"
#include "engine/core/Engine.h"
#include "engine/core/HeadlessDriver.h"
#include "game/core/TempoManager.h"
#include "game/enemies/EntidadEnemiga.h"
#include "game/enemies/SpawnController.h"
#include "game/player/PlayerControl.h"
#include "game/world/CrearInfoNiveles.h"
#include "game/world/Mapa.h"

namespace enemytest {

// A room file's text with the given header lines and grid; its area is `sala`.
inline std::string Sala(const std::string& sala, const std::string& cabecera, const std::vector<std::string>& plano,
                        int numHabitacion = 2, const std::string& tipo = "Sala") {
  std::string t = "idSala: " + sala + "\ntipoSala: " + tipo + "\nnumHabitacion: " + std::to_string(numHabitacion) +
                  "\n" + cabecera + "\nplano:\n";
  for (const std::string& fila : plano) t += fila + "\n";
  return t;
}

struct Escena {
  eng::Engine e;
  eng::HeadlessDriver driver{e};
  eng::Assets assets{LAB_SOURCE_ASSETS};
  game::TempoManager* tm = nullptr;
  game::Mapa* mapa = nullptr;
  game::PlayerControl* player = nullptr;
  game::SpawnController* spawner = nullptr;
  content::CatalogoEnemigos catalogo = content::CatalogoEnemigos::Juego();

  // `salas` are room files; the first is entered at once.
  explicit Escena(const std::vector<std::string>& salas, uint64_t seed = 7) : e(seed) {
    e.services.assets = &assets;
    EXPECT_TRUE(content::CargarSpritesEnemigos(e));
    std::vector<content::RoomFile> rooms;
    for (const std::string& t : salas) {
      content::RoomError err;
      auto r = content::RoomFileReader::Parse(t, "test", &err);
      EXPECT_TRUE(r) << err.ToString();
      if (r) rooms.push_back(*r);
    }
    {
      eng::ConstructionScope scope(e);
      tm = e.CreateObject("TempoManager")->AddComponent<game::TempoManager>();
      eng::GameObject* p = e.CreateObject("Player");
      p->tag = "Player";
      player = p->AddComponent<game::PlayerControl>();
      spawner = e.CreateObject("SpawnController")->AddComponent<game::SpawnController>();
      spawner->torretaContainer = e.CreateObject("TorretaContainer");
      spawner->balaContainer = e.CreateObject("BalaContainer");
      catalogo.LlenarSpawner(*spawner);
      eng::GameObject* m = e.CreateObject("Mapa");
      mapa = m->AddComponent<game::Mapa>();
      mapa->mapaContainer = e.CreateObject("MapaContainer", m);
      mapa->listaSalas = content::RoomCatalogue::Build(rooms, catalogo.Constructor());
    }
    // The test hands out the beats: the registry never starts its timer.
    tm->SetEnabled(false);
    driver.RunFrames(1);
    tm->pantallaDeJuego = game::PantallaDeJuego::Juego;
    if (!mapa->listaSalas.empty()) Entrar(mapa->listaSalas.front()->idSala);
  }

  void Entrar(game::SalaActual sala) {
    mapa->CambiarSalaActual(sala);
    driver.RunFrames(1);  // hand-placed enemies start up
  }

  // The track: 16 runes, `Empty` where not given.
  void Pista(const std::vector<std::pair<int, game::TipoSonido>>& runas) {
    tm->tipoTurno->assign(16, game::TipoSonido::Empty);
    for (auto [i, t] : runas) (*tm->tipoTurno)[static_cast<size_t>(i)] = t;
  }

  // One beat of the real beat step, then a frame for the sequences.
  void Beat() {
    tm->FakeUpdate();
    driver.RunFrames(1);
  }
  // Beats until the counter reads `tempo` (at least one).
  void BeatHasta(int tempo) {
    do Beat();
    while (tm->contTempo != tempo);
  }

  // The player on a tile, touching what stands there, as a step does.
  void Pisar(eng::Vec3 tile) {
    player->gameObject().SetPosition(tile);
    player->ActualizarPosicion();
  }
  bool Muerto() const { return !player->idAsesino.empty(); }

  // A projectile of the family's shooter, fired from a point at `tile` turned `giro`
  // on beat `tempo`, as the shooter fires it.
  template <class T>
  T* Disparar(game::TipoSonido familia, eng::Vec3 tile, float giro, int tempo, const std::string& id) {
    const eng::Template* plantilla = catalogo.PlantillaBala(familia);
    EXPECT_NE(plantilla, nullptr);
    if (!plantilla) return nullptr;
    eng::GameObject* punto = e.CreateObject("BalaSpawnpoint");
    punto->SetPosition(tile);
    punto->SetRotation(giro);
    T* bala = e.Instantiate(*plantilla, nullptr, tile)->template GetComponent<T>();
    bala->SpawnBala(punto, tempo, id);
    spawner->CrearEntidadEnemiga(bala);
    e.Destroy(punto);
    return bala;
  }

  template <class T = game::EntidadEnemiga>
  std::vector<T*> Activas(const std::vector<eng::Ref<game::EntidadEnemiga>>& lista) const {
    std::vector<T*> out;
    for (const auto& r : lista)
      if (auto* t = dynamic_cast<T*>(r.get()); t && t->gameObject().activeInHierarchy()) out.push_back(t);
    return out;
  }
  template <class T>
  T* Primera(const std::vector<eng::Ref<game::EntidadEnemiga>>& lista) const {
    auto v = Activas<T>(lista);
    return v.empty() ? nullptr : v.front();
  }
};

}  // namespace enemytest
