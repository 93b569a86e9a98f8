// What the state dump tells of the dangers on a real room, for a player reading it from
// outside: how many beats until each shooter fires (checked against the beats it does
// fire on), where its shots start and which way they fly (checked against the shots that
// come), and the floor around the minotaur.
#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "app/StateDump.h"
#include "game/enemies/IADisparador.h"
#include "tests/helpers/EnemyTestScene.h"

namespace {

using enemytest::Escena;
using enemytest::Sala;
using game::TipoSonido;
using Json = nlohmann::ordered_json;

// A walled hall, x 0..12 and y 0..10, centred on (6, 5); the player on (6, 2); a wall
// block on (9, 8).
std::string Salon() {
  std::vector<std::string> plano;
  for (int y = 10; y >= 0; --y) {
    std::string fila;
    for (int x = 0; x <= 12; ++x) {
      char c = (x == 0 || x == 12 || y == 0 || y == 10 || (x == 9 && y == 8)) ? '#' : '.';
      if (x == 6 && y == 2) c = 'S';
      fila += c;
    }
    plano.push_back(fila);
  }
  return Sala("Sala_1", "origen: 0 10\ncentroSala: 6 5\nestrofasParaRespawn: 0\n", plano);
}

Json Dump(Escena& s) { return laberinto::StateDump::Build(s.e, {}, {}); }

std::optional<Json> EntidadPorId(const Json& d, int id) {
  for (const Json& e : d["entidades"])
    if (e["id"] == id) return e;
  return std::nullopt;
}

TEST(StateDumpDangers, EachShootersNextShotIsForeseenToTheBeat) {
  struct Caso {
    TipoSonido familia;
    int slot, desde;  // spawned for `slot` while the counter reads `desde`
    std::vector<std::pair<int, TipoSonido>> pista;
  };
  const Caso casos[] = {
      {TipoSonido::Fire, 12, 5, {{3, TipoSonido::Fire}, {12, TipoSonido::Fire}}},  // holds its first half
      {TipoSonido::Fatuo, 2, 15, {{2, TipoSonido::Fatuo}, {10, TipoSonido::Fatuo}}},
      {TipoSonido::Laser, 12, 11, {{3, TipoSonido::Laser}}},                              // no first-stanza hold
      {TipoSonido::Vampiro, 4, 1, {{4, TipoSonido::Vampiro}, {9, TipoSonido::Vampiro}}},  // two bats at most
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(game::Nombre(c.familia));
    Escena s({Salon()});
    s.Pista(c.pista);
    s.tm->contTempo = c.desde;
    s.spawner->SpawnearEnemigo(c.familia, c.slot);
    auto* d = s.Primera<game::IADisparador>(s.tm->listaEnemigos);
    ASSERT_NE(d, nullptr);
    // Beat by beat: what the dump foresaw before each beat, and whether it fired.
    std::vector<Json> previsto;
    std::vector<int> disparos;
    for (int b = 1; b <= 16 * 6; ++b) {
      std::optional<Json> e = EntidadPorId(Dump(s), d->idEntidad);
      previsto.push_back(e ? (*e)["proximoDisparo"] : Json());
      s.Beat();
      if (d->entidadIntensificada) disparos.push_back(b);
    }
    ASSERT_GE(disparos.size(), 2u);
    // (the last stanza watched is only the horizon of the ones before it)
    for (int b = 1; b + 16 <= static_cast<int>(previsto.size()); ++b) {
      int siguiente = 0;
      for (int f : disparos)
        if (f >= b) {
          siguiente = f;
          break;
        }
      const Json& p = previsto[static_cast<size_t>(b - 1)];
      // Foreseen within a stanza ahead; nothing said beyond it.
      if (siguiente && siguiente - b < 16)
        EXPECT_EQ(p, siguiente - b + 1) << "before beat " << b;
      else
        EXPECT_TRUE(p.is_null()) << "before beat " << b << ": " << p.dump();
    }
  }
}

TEST(StateDumpDangers, ShotsStartOnTheFirePointsAndFlyTheWayTheDumpSays) {
  for (TipoSonido familia : {TipoSonido::Fire, TipoSonido::Fatuo, TipoSonido::Arana, TipoSonido::Slime}) {
    SCOPED_TRACE(game::Nombre(familia));
    Escena s({Salon()});
    s.Pista({{2, familia}});
    s.tm->contTempo = 15;
    s.spawner->SpawnearEnemigo(familia, 2);
    auto* d = s.Primera<game::IADisparador>(s.tm->listaEnemigos);
    ASSERT_NE(d, nullptr);
    std::optional<Json> tirador = EntidadPorId(Dump(s), d->idEntidad);
    // Up to a stanza before its first shot comes in sight.
    for (int b = 0; b < 16 && tirador && !(*tirador)["proximoDisparo"].is_number(); ++b) {
      s.Beat();
      tirador = EntidadPorId(Dump(s), d->idEntidad);
    }
    ASSERT_TRUE(tirador);
    std::map<std::pair<float, float>, Json> puntos;
    for (const Json& p : (*tirador)["disparos"]) puntos[{p["tile"][0], p["tile"][1]}] = p["paso"];
    ASSERT_FALSE(puntos.empty());
    // Its first shot, as many beats ahead as the dump says; then its rune's next beat.
    ASSERT_TRUE((*tirador)["proximoDisparo"].is_number());
    for (int k = (*tirador)["proximoDisparo"]; k > 0; --k) s.Beat();
    Json d1 = Dump(s);
    int balas = 0;
    for (const Json& e : d1["entidades"]) {
      if (e["kind"] != "Bala" || e["idEnemigo"] != d->idEnemigo) continue;
      ++balas;
      auto it = puntos.find({e["tile"][0], e["tile"][1]});
      ASSERT_NE(it, puntos.end()) << e.dump();
      EXPECT_EQ(e["paso"], it->second);
      s.BeatHasta(2);
      std::optional<Json> luego = EntidadPorId(Dump(s), e["id"]);
      if (luego && (*luego)["tile"].is_array()) {
        EXPECT_EQ((*luego)["tile"][0].get<float>(), e["tile"][0].get<float>() + e["paso"][0].get<float>());
        EXPECT_EQ((*luego)["tile"][1].get<float>(), e["tile"][1].get<float>() + e["paso"][1].get<float>());
      }
      break;
    }
    EXPECT_GT(balas, 0);
  }
}

TEST(StateDumpDangers, TheBoardAroundTheMinotaurShowsHisFloorAndWalls) {
  Escena s({Salon()});
  s.Pisar({7, 7, 0});
  Json t = Dump(s)["tablero"];
  ASSERT_TRUE(t.is_object());
  const int x0 = t["origen"][0], y1 = t["origen"][1];
  auto at = [&](int x, int y) {
    return t["filas"][static_cast<size_t>(y1 - y)].get<std::string>()[static_cast<size_t>(x - x0)];
  };
  EXPECT_EQ(at(7, 7), '.');
  EXPECT_EQ(at(1, 1), '.');
  EXPECT_EQ(at(9, 8), '#');   // the block
  EXPECT_EQ(at(0, 5), '#');   // the wall
  EXPECT_EQ(at(13, 5), '#');  // nothing
  EXPECT_EQ(t["filas"].size(), t["filas"][0].get<std::string>().size());
}

}  // namespace
