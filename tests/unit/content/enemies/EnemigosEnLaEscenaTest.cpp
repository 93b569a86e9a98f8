// Enemies in the assembled game scene, run headless as the player would meet them: a
// witch brought in by the spawner fires on her rune, her bullet crosses the room one
// tile per fire beat and stops at a bullet wall, and a minotaur standing in its path
// dies with the witch named in the state dump.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "app/StateDump.h"
#include "engine/render/Camera.h"
#include "game/enemies/IABala.h"
#include "game/enemies/IADisparador.h"
#include "game/enemies/SpawnController.h"
#include "game/world/CrearInfoNiveles.h"
#include "tests/helpers/GameSceneFixture.h"

namespace {

using eng::Vec3;
using game::TempoManager;
using game::TipoSonido;

struct Juego : GameSceneFixture {
  // Sala_1 a second after it loads.
  Juego() : GameSceneFixture(11) {
    conAnuncios = false;
    Load(game::SalaActual::Sala_1, 30);
  }
  game::CrearInfoNiveles& sala() { return *tm().mapa->infoSalaActual; }

  // A witch brought in on slot 0, on the board and aimed.
  game::IABruja* Bruja() {
    tm().spawnController->SpawnearEnemigo(TipoSonido::Fire, 0);
    game::IABruja* b = nullptr;
    for (int f = 0; f < 120 && !(b && b->yaSpawneadoFisicamente); ++f) {
      for (auto& r : tm().listaEnemigos)
        if (auto* x = dynamic_cast<game::IABruja*>(r.get())) b = x;
      Frames(1);
    }
    EXPECT_TRUE(b && b->yaSpawneadoFisicamente);
    return b;
  }
  // Her first bullet, waiting at most `frames` for it.
  game::IABala* PrimeraBala(int frames) {
    for (int f = 0; f < frames; ++f) {
      for (auto& r : tm().listaBalas)
        if (auto* b = dynamic_cast<game::IABala*>(r.get()); b && b->activada && b->idEnemigo == "Bruja") return b;
      Frames(1);
    }
    return nullptr;
  }
  bool Muro(Vec3 t) {
    const auto& m = sala().muroAntibalas;
    return std::any_of(m.begin(), m.end(), [&](const Vec3& q) { return q.ExactlyEqual(t); });
  }
};

TEST(EnemigosEnLaEscena, AWitchsBulletCrossesTheRoomOneTilePerFireBeatAndStopsAtAWall) {
  Juego j;
  j.player().tiempoEscudo = 100000;  // the minotaur is shielded: nothing stops the bullet but a wall
  game::IABruja* bruja = j.Bruja();
  ASSERT_NE(bruja, nullptr);
  const Vec3 paso = game::IAProyectil::DireccionDeAvance(bruja->balaSpawnpoint[0]->rotation());
  game::IABala* bala = j.PrimeraBala(16 * 5 * 5);
  ASSERT_NE(bala, nullptr) << "the witch fired within her first firing stanza";
  Vec3 donde = bala->gameObject().position();
  EXPECT_TRUE(donde.ExactlyEqual(bruja->gameObject().position() + paso)) << "from the tile in front of her";
  int pasos = 0;
  bool contraElMuro = false;
  for (int f = 0; f < 30 * 60 && !contraElMuro; ++f) {
    const int64_t antes = j.tm().beatsEjecutados;
    const size_t libresAntes = j.tm().spawnController->balasInactivas.size();
    j.Frames(1);
    const Vec3 ahora = bala->gameObject().position();
    if (j.tm().beatsEjecutados == antes) {
      ASSERT_TRUE(ahora.ExactlyEqual(donde)) << "it moves only on beats";
      continue;
    }
    const bool actuo =
        j.tm().tempoPausado == 0 && game::TurnoEn(j.tm().tipoTurno, j.tm().contTempo) == TipoSonido::Fire;
    if (actuo && j.Muro(donde + paso)) {
      // Into the wall: back to the pool (and maybe fired again by the witch in the same
      // beat, from her point).
      contraElMuro = true;
      EXPECT_TRUE(!bala->activada || ahora.ExactlyEqual(bruja->balaSpawnpoint[0]->position()));
      EXPECT_TRUE(!bala->activada || j.tm().spawnController->balasInactivas.size() <= libresAntes);
      break;
    }
    ASSERT_TRUE(bala->activada);
    ASSERT_TRUE(ahora.ExactlyEqual(actuo ? donde + paso : donde)) << "beat " << j.tm().contTempo;
    pasos += actuo ? 1 : 0;
    donde = ahora;
  }
  EXPECT_TRUE(contraElMuro) << "stopped by the wall it flew into";
  EXPECT_GE(pasos, 1);
}

TEST(EnemigosEnLaEscena, TheMinotaurInTheBulletsPathDiesAndTheDumpNamesTheWitch) {
  Juego j;
  game::IABruja* bruja = j.Bruja();
  ASSERT_NE(bruja, nullptr);
  const Vec3 paso = game::IAProyectil::DireccionDeAvance(bruja->balaSpawnpoint[0]->rotation());
  // The last free tile before the wall along her line.
  Vec3 blanco = bruja->balaSpawnpoint[0]->position();
  while (!j.Muro(blanco + paso)) blanco += paso;
  j.player().gameObject().SetPosition(blanco);
  j.player().ActualizarPosicion();
  for (int f = 0; f < 30 * 60 && j.tm().pantallaDeJuego != game::PantallaDeJuego::GameOver; ++f) j.Frames(1);
  ASSERT_EQ(j.tm().pantallaDeJuego, game::PantallaDeJuego::GameOver);
  EXPECT_EQ(j.player().idAsesino, "Bruja");

  auto d = laberinto::StateDump::Build(j.engine, {11, "Sala_1"}, {});
  EXPECT_EQ(d["player"]["idAsesino"], "Bruja");
  bool balaEnElMinotauro = false;
  for (const auto& e : d["entidades"])
    if (e["kind"] == "Bala" && e["idEnemigo"] == "Bruja" &&
        e["tile"] == nlohmann::ordered_json::array({blanco.x, blanco.y})) {
      balaEnElMinotauro = true;
      EXPECT_EQ(e["family"], "Fire");
      EXPECT_GT(e["id"].get<int>(), 0);
      EXPECT_EQ(e["salaActual"], "Sala_1");
    }
  EXPECT_TRUE(balaEnElMinotauro) << d["entidades"].dump();
}

TEST(EnemigosEnLaEscena, SteppingOntoTheWitchKillsHerWithTheBreatherAndTheKillZoom) {
  Juego j;
  game::IABruja* bruja = j.Bruja();
  ASSERT_NE(bruja, nullptr);
  eng::Camera* cam = eng::Camera::main(j.engine);
  ASSERT_NE(cam, nullptr);
  const float antes = cam->orthographicSize;
  j.player().gameObject().SetPosition(bruja->gameObject().position());
  j.player().ActualizarPosicion();
  EXPECT_FALSE(bruja->gameObject().activeSelf()) << "into the pool";
  EXPECT_EQ(j.tm().tempoPausado, -4) << "four beats of breather";
  EXPECT_LT(cam->orthographicSize, antes) << "the kill zoom punches in";
  EXPECT_EQ(j.tm().spawnController->listaRespawneo, std::vector<TipoSonido>{TipoSonido::Fire})
      << "Sala_1 brings another witch back later";
  EXPECT_TRUE(j.player().idAsesino.empty());
}

TEST(EnemigosEnLaEscena, TheDumpShowsAWaitingWitchOffTheBoardAndThenOnHerTile) {
  Juego j;
  const int slot = (j.tm().contTempo + 8) % 16;  // half a stanza away
  j.tm().spawnController->SpawnearEnemigo(TipoSonido::Fire, slot);
  auto bruja = [&] {
    auto d = laberinto::StateDump::Build(j.engine, {11, "Sala_1"}, {});
    for (const auto& e : d["entidades"])
      if (e["idEnemigo"] == "Bruja" && e["kind"] == "Enemigo") return e;
    return nlohmann::ordered_json();
  };
  auto esperando = bruja();
  ASSERT_FALSE(esperando.is_null());
  EXPECT_TRUE(esperando["tile"].is_null());
  EXPECT_EQ(esperando["intocable"], true);
  for (int f = 0; f < 200 && j.tm().contTempo != slot; ++f) j.Frames(1);
  j.Frames(1);
  auto encendida = bruja();
  EXPECT_EQ(encendida["id"], esperando["id"]) << "the same witch";
  EXPECT_TRUE(encendida["tile"].is_array());
  EXPECT_EQ(encendida["intocable"], false);
  EXPECT_EQ(encendida["activada"], true);
  EXPECT_EQ(encendida["salaActual"], "Sala_1");
}

}  // namespace
