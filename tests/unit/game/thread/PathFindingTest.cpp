// The route search over a room's tiles: the shortest way, its tie-breaks, z carried
// through, the thread's and Pseudologos' rules, and the same routes as the step-by-step
// search over many random rooms.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/HeadlessDriver.h"
#include "game/core/TempoManager.h"
#include "game/thread/PathFinding.h"
#include "game/world/CrearInfoNiveles.h"
#include "game/world/Mapa.h"
#include "tests/helpers/BusquedaLineal.h"

namespace {

using eng::Vec3;
using game::ReglasPathFinding;

// A room drawn as text, top row first: '.' floor, 'E' exit, 'S' start (floor), 'F' a
// closed fence (floor the player may not enter), '#' or ' ' nothing.
struct Plano {
  std::vector<Vec3> baldosas, salidas, vallas;
  Vec3 inicio;
  Plano(std::vector<std::string> filas, float z = 0) {
    for (size_t r = 0; r < filas.size(); ++r)
      for (size_t c = 0; c < filas[r].size(); ++c) {
        const char ch = filas[r][c];
        const Vec3 p(static_cast<float>(c), static_cast<float>(filas.size() - 1 - r), z);
        if (ch == '#' || ch == ' ') continue;
        baldosas.push_back(p);
        if (ch == 'E') salidas.push_back(p);
        if (ch == 'S') inicio = p;
        if (ch == 'F') vallas.push_back(p);
      }
  }
  ReglasPathFinding Reglas() const {
    return {[this](const Vec3& p) { return threadtest::ContieneExacto(baldosas, p); },
            [this](const Vec3& p) { return threadtest::ContieneExacto(salidas, p); }, nullptr};
  }
  // The same rules as lists: the search lays them on a grid.
  ReglasPathFinding EnRejilla() const { return game::ReglasDeListas({baldosas, vallas, salidas}); }
};

void EsperarRuta(const std::optional<std::vector<Vec3>>& ruta, const std::vector<Vec3>& esperada) {
  ASSERT_TRUE(ruta.has_value());
  ASSERT_EQ(ruta->size(), esperada.size());
  for (size_t i = 0; i < esperada.size(); ++i)
    EXPECT_TRUE((*ruta)[i].ExactlyEqual(esperada[i]))
        << "at " << i << ": " << (*ruta)[i].x << "," << (*ruta)[i].y << "," << (*ruta)[i].z;
}

TEST(PathFinding, ShortestRoutesAndTheirTieBreaks) {
  struct Caso {
    const char* nombre;
    std::vector<std::string> filas;
    std::vector<Vec3> esperada;  // empty: no route
  };
  const Caso casos[] = {
      {"a start on a goal is a route of itself", {"S.E"}, {{0, 0}}},
      {"a straight corridor", {"S..E"}, {{0, 0}, {1, 0}, {2, 0}, {3, 0}}},
      // Up is visited before right, so the record holds S+up then S+right; the walk back
      // from the goal meets S+right first and takes it.
      {"two ways of two steps: the predecessor visited last", {".E", "S."}, {{0, 0}, {1, 0}, {1, 1}}},
      {"two goals at one depth: the branch visited first (up before down)", {"E", "S", "E"}, {{0, 1}, {0, 2}}},
      {"two goals at one depth: down before right", {"S E", "E  "}, {{0, 1}, {0, 0}}},
      {"around a wall", {"S#E", ".#.", "..."}, {{0, 2}, {0, 1}, {0, 0}, {1, 0}, {2, 0}, {2, 1}, {2, 2}}},
      {"a start walled in", {"#E#", "#S#"}, {}},
      {"no goal at all", {"S...", "...."}, {}},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nombre);
    // The start on a goal: mark it as an exit too.
    Plano plano(c.filas);
    if (std::string(c.nombre).rfind("a start on", 0) == 0) plano.salidas.push_back(plano.inicio);
    if (std::string(c.nombre).rfind("a start walled", 0) == 0) plano.baldosas.erase(plano.baldosas.begin());
    auto ruta = game::PathFinding(plano.inicio, plano.Reglas());
    auto lineal = threadtest::BusquedaLineal(plano.inicio, plano.Reglas());
    plano.vallas.clear();
    auto rejilla = game::PathFinding(plano.inicio, plano.EnRejilla());
    if (c.esperada.empty()) {
      EXPECT_FALSE(ruta.has_value());
      EXPECT_FALSE(lineal.has_value());
      EXPECT_FALSE(rejilla.has_value());
    } else {
      EsperarRuta(ruta, c.esperada);
      EsperarRuta(lineal, c.esperada);
      EsperarRuta(rejilla, c.esperada);
    }
  }
}

TEST(PathFinding, AStartWithAnotherZMatchesTheRoomAtThatZAndReturnsZZero) {
  Plano plano({"S.", ".E"}, 7.0f);
  for (const ReglasPathFinding& reglas : {plano.Reglas(), plano.EnRejilla()}) {
    EsperarRuta(game::PathFinding(plano.inicio, reglas), {{0, 1}, {1, 1}, {1, 0}});
    // The same room searched from z = 0 finds no tile to enter.
    EXPECT_FALSE(game::PathFinding({0, 1, 0}, reglas).has_value());
  }
}

TEST(PathFinding, TheBackwardWalkTakesTheLastVisitedNeighbourOfEachLayer) {
  // Record of a search from (0,0): up (0,1) and right (1,0) at depth 1, then (1,1) at 2.
  const std::vector<Vec3> registro = {{0, 0, 0}, {0, 1, 1}, {1, 0, 1}, {1, 1, 2}};
  EsperarRuta(game::ResolverPathFinding(registro, {1, 1, 2}), {{0, 0}, {1, 0}, {1, 1}});
  EXPECT_TRUE(game::SonVecinos({1, 1, 5}, {1, 2, 0}));
  EXPECT_TRUE(game::SonVecinos({0, 1}, {1, 1}));
  EXPECT_FALSE(game::SonVecinos({0, 0}, {1, 1}));
  EXPECT_FALSE(game::SonVecinos({0, 0}, {0, 0}));
}

// The map's two configurations, on a room with a closed fence between the start and
// the exit.
struct MapaConSala {
  eng::Engine e;
  eng::HeadlessDriver driver{e};
  game::CrearInfoNiveles info;
  game::Mapa* mapa = nullptr;
  explicit MapaConSala(const Plano& plano) {
    {
      eng::ConstructionScope scope(e);
      e.CreateObject("TempoManager")->AddComponent<game::TempoManager>();
      mapa = e.CreateObject("Mapa")->AddComponent<game::Mapa>();
    }
    driver.RunFrames(1);
    info.baldosas = plano.baldosas;
    info.baldosasSalida = plano.salidas;
    info.vallasCerradas = plano.vallas;
    mapa->infoSalaActual = &info;
  }
  ~MapaConSala() { mapa->infoSalaActual = nullptr; }
};

TEST(PathFinding, TheThreadCrossesClosedFencesAndPseudologosDoesNot) {
  Plano plano({"..E", "#F#", "S.."});
  MapaConSala m(plano);
  EsperarRuta(game::PathFinding(plano.inicio, game::ReglasDelHilo(*m.mapa)), {{0, 0}, {1, 0}, {1, 1}, {1, 2}, {2, 2}});
  // Pseudologos chases the player: the fence cuts him off, an open way does not.
  EXPECT_FALSE(game::PathFinding(plano.inicio, game::ReglasDelPseudologo(*m.mapa, {2, 2, 0})).has_value());
  EsperarRuta(game::PathFinding(plano.inicio, game::ReglasDelPseudologo(*m.mapa, {2, 0, 0})), {{0, 0}, {1, 0}, {2, 0}});
  m.info.vallasCerradas.clear();
  EsperarRuta(game::PathFinding(plano.inicio, game::ReglasDelPseudologo(*m.mapa, {2, 2, 0})),
              {{0, 0}, {1, 0}, {1, 1}, {1, 2}, {2, 2}});
}

// Random rooms: floor with holes, a few exits, every start (and some off the floor).
// The fast search must return exactly what the step-by-step one does.
TEST(PathFinding, GivesTheSameRoutesAsTheStepByStepSearchInRandomRooms) {
  std::mt19937 rng(1234);
  int rutas = 0, sinRuta = 0;
  for (int sala = 0; sala < 300; ++sala) {
    const int ancho = 3 + static_cast<int>(rng() % 18), alto = 3 + static_cast<int>(rng() % 12);
    const float densidad = 0.5f + static_cast<float>(rng() % 45) / 100.0f;
    const float z = (sala % 5 == 0) ? 3.0f : 0.0f;
    std::vector<Vec3> baldosas, salidas;
    for (int y = 0; y < alto; ++y)
      for (int x = 0; x < ancho; ++x)
        if (static_cast<float>(rng() % 100) / 100.0f < densidad) baldosas.push_back({float(x), float(y), z});
    if (baldosas.empty()) continue;
    const int numSalidas = static_cast<int>(rng() % 4);
    for (int s = 0; s < numSalidas; ++s) salidas.push_back(baldosas[rng() % baldosas.size()]);
    std::vector<Vec3> vallas;
    for (int s = static_cast<int>(rng() % 4); s > 0; --s) vallas.push_back(baldosas[rng() % baldosas.size()]);
    // The grid search (rules as lists) and the search over tests alone, against the
    // step-by-step one.
    const ReglasPathFinding reglas = game::ReglasDeListas({baldosas, vallas, salidas});
    const ReglasPathFinding soloPruebas{reglas.pisable, reglas.meta, nullptr};
    // Up to 30 starts on the floor, and two off it.
    std::vector<Vec3> inicios = baldosas;
    std::shuffle(inicios.begin(), inicios.end(), rng);
    if (inicios.size() > 30) inicios.resize(30);
    inicios.push_back({-1, -1, z});
    inicios.push_back({float(ancho) / 2, float(alto) + 1, z});
    for (const Vec3& inicio : inicios) {
      auto rapida = game::PathFinding(inicio, reglas);
      auto lineal = threadtest::BusquedaLineal(inicio, reglas);
      auto pruebas = game::PathFinding(inicio, soloPruebas);
      ASSERT_EQ(rapida.has_value(), lineal.has_value()) << "room " << sala;
      ASSERT_EQ(pruebas.has_value(), lineal.has_value()) << "room " << sala;
      if (!rapida) {
        ++sinRuta;
        continue;
      }
      ++rutas;
      ASSERT_EQ(rapida->size(), lineal->size()) << "room " << sala;
      ASSERT_EQ(pruebas->size(), lineal->size()) << "room " << sala;
      for (size_t i = 0; i < rapida->size(); ++i) {
        ASSERT_TRUE((*rapida)[i].ExactlyEqual((*lineal)[i])) << "room " << sala << " index " << i;
        ASSERT_TRUE((*pruebas)[i].ExactlyEqual((*lineal)[i])) << "room " << sala << " index " << i;
        if (i > 0) {
          ASSERT_TRUE(game::SonVecinos((*rapida)[i], (*rapida)[i - 1]));
        }
      }
      EXPECT_TRUE(threadtest::ContieneExacto(salidas, {rapida->back().x, rapida->back().y, z}));
    }
  }
  // The rooms are varied enough to exercise both outcomes.
  EXPECT_GT(rutas, 2000);
  EXPECT_GT(sinRuta, 100);
}

}  // namespace
