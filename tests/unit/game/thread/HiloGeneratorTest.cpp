// The thread in a room: the wander walk, collecting and giving back, the per-room
// events, the quota's route to the exit and the door queries, rebuilds around closed
// doors, corridors, the visible front and the root, and the run flag.
#include <gtest/gtest.h>

#include <set>
#include <tuple>

#include "engine/core/Log.h"
#include "engine/render/LineRenderer.h"
#include "game/thread/HiloGenerator.h"
#include "game/thread/PathFinding.h"
#include "tests/helpers/ThreadTestScene.h"

namespace {

using eng::Vec3;
using game::SalaActual;
using threadtest::EscenaHilo;

bool Igual(const Vec3& a, const Vec3& b) { return a.ExactlyEqual(b); }

bool EnSala(const game::CrearInfoNiveles& sala, const Vec3& p) {
  for (const Vec3& b : sala.baldosas)
    if (b.ExactlyEqual(p)) return true;
  return false;
}

TEST(HiloGenerator, AFreshWanderWalkSpreadsOverTheRoomFromThePlayerAndAvoidsTheShutDoor) {
  for (uint64_t semilla : {1u, 2u, 3u, 4u, 5u}) {
    SCOPED_TRACE(semilla);
    EscenaHilo s;
    s.e.random.Seed(semilla);
    s.Entrar(SalaActual::Sala_1);
    const auto l = s.Linea();
    ASSERT_EQ(l.size(), 50u) << "the exit lies behind the shut door, so the walk never stops";
    EXPECT_TRUE(Igual(l[0], s.Pos()));
    EXPECT_TRUE(threadtest::Contigua(l));
    std::set<std::pair<float, float>> distintas;
    const game::CrearInfoNiveles& sala = *s.mapa->infoSalaActual;
    for (size_t i = 1; i < l.size(); ++i) {
      EXPECT_TRUE(EnSala(sala, l[i])) << i;
      EXPECT_FALSE(Igual(l[i], sala.vallasCerradas.at(0))) << i;
      EXPECT_FALSE(Igual(l[i], l[i >= 2 ? i - 2 : 0]) && i >= 2) << "turned straight back at " << i;
      distintas.insert({l[i].x, l[i].y});
    }
    // Least-used tiles first: 50 units over a room of 35 tiles cover most of it.
    EXPECT_GE(distintas.size(), 25u);
    EXPECT_FALSE(s.hilo->modoPathFinding);
    EXPECT_EQ(s.banner->Texto(), "Display_SigueElHilo");
  }
}

TEST(HiloGenerator, ForwardBackForwardCollectsGivesBackAndCollectsAgain) {
  EscenaHilo s;
  s.Entrar(SalaActual::Sala_1);
  const Vec3 inicio = s.Pos();
  const auto antes = s.Linea();
  s.Seguir(1);
  EXPECT_EQ(s.hilo->hiloRecorrido, 1);
  EXPECT_EQ(s.Linea().size(), 50u);
  EXPECT_TRUE(Igual(s.Linea()[1], antes[2])) << "the next unit";
  // Back to where he came from: one unit given back and laid again under him.
  s.Pisar(inicio);
  EXPECT_EQ(s.hilo->hiloRecorrido, 0);
  EXPECT_TRUE(Igual(s.Linea()[0], inicio));
  EXPECT_TRUE(Igual(s.Linea()[1], antes[1])) << "the tile just left";
  s.Seguir(1);
  EXPECT_EQ(s.hilo->hiloRecorrido, 1);
  EXPECT_EQ(s.hilo->hiloRecorridoEnEstaSala, 1);
  EXPECT_TRUE(threadtest::Contigua(s.Linea()));
  EXPECT_EQ(s.banner->Texto(), "Display_HiloRecorrido: 1m");
}

TEST(HiloGenerator, LeavingTheThreadGivesBackOneUnitPerStepBelowZero) {
  EscenaHilo s;
  s.Entrar(SalaActual::Sala_1);
  s.PasoFuera();
  s.PasoFuera();
  s.PasoFuera();
  EXPECT_EQ(s.hilo->hiloRecorrido, -3);
  EXPECT_EQ(s.hilo->hiloRecorridoEnEstaSala, -3);
  EXPECT_EQ(s.Linea().size(), 50u);
  EXPECT_TRUE(Igual(s.Linea()[0], s.Pos()));
  EXPECT_TRUE(threadtest::Contigua(s.Linea())) << "every unit given back is laid where he walked";
  EXPECT_EQ(s.banner->Texto(), "Display_SigueElHilo");
  EXPECT_FALSE(s.hilo->haHackeado);
}

TEST(HiloGenerator, NewHighestCountsAddRunesAndEnemiesByTheRoomsThresholds) {
  // Runes every 5 from 5, enemies every 10 from 10.
  EscenaHilo s;
  s.Entrar(SalaActual::Sala_1);
  s.mapa->infoSalaActual->hiloNecesarioParaCompletarse = -1;
  const int base = s.RunasEnPista();
  struct Hito {
    int cuenta, runas, enemigos;
  };
  const Hito hitos[] = {{4, 0, 0}, {5, 1, 0}, {9, 1, 0}, {10, 2, 1}, {15, 3, 1}, {20, 4, 2}};
  int hechos = 0;
  for (const Hito& h : hitos) {
    s.Seguir(h.cuenta - hechos);
    hechos = h.cuenta;
    SCOPED_TRACE(h.cuenta);
    EXPECT_EQ(s.RunasEnPista() - base, h.runas);
    EXPECT_EQ(static_cast<int>(s.spawn->pedidos.size()), h.enemigos);
    if (h.cuenta == 10) {
      // A rune with its enemy: the enemy is of the new rune's family, for its slot.
      ASSERT_EQ(s.spawn->pedidos.size(), 1u);
      EXPECT_NE(s.spawn->pedidos[0].index, -1);
      // Back one step and onto 10 again: nothing new.
      s.PasoFuera();
      s.Seguir(1);
      EXPECT_EQ(s.hilo->hiloRecorrido, 10);
      EXPECT_EQ(s.spawn->pedidos.size(), 1u);
      EXPECT_EQ(s.RunasEnPista() - base, 2);
    }
  }
  // An enemy alone: no rune due at that count.
  s.mapa->infoSalaActual->hiloEntreNuevosSonidos = 0;
  s.mapa->infoSalaActual->hiloEntreSpawneos = 1;
  s.Seguir(1);
  ASSERT_EQ(s.spawn->pedidos.size(), 3u);
  EXPECT_EQ(s.spawn->pedidos[2].tipo, game::TipoSonido::Random);
  EXPECT_EQ(s.spawn->pedidos[2].index, -1);
  EXPECT_EQ(s.RunasEnPista() - base, 4);
}

TEST(HiloGenerator, TheQuotaLaysTheShortestRouteToTheExitJoinedSixUnitsAhead) {
  EscenaHilo s;
  s.Entrar(SalaActual::Sala_1);
  s.Seguir(17);
  EXPECT_FALSE(s.hilo->salaYaCompleta);
  const auto antes = s.Linea();
  s.Seguir(1);
  ASSERT_TRUE(s.hilo->salaYaCompleta);
  EXPECT_TRUE(s.hilo->modoPathFinding);
  EXPECT_EQ(s.hilo->distEmpezarPathfinding, 6);
  const auto l = s.Linea();
  // The first six units ahead of him stay as they were.
  for (int i = 0; i <= 6; ++i) EXPECT_TRUE(Igual(l[i], antes[i + 1])) << i;
  // The rest is the shortest way from P[6] to the exit, through the shut door.
  auto ruta = game::PathFinding(l[6], game::ReglasDelHilo(*s.mapa));
  ASSERT_TRUE(ruta.has_value());
  ASSERT_EQ(l.size(), 6 + ruta->size());
  EXPECT_TRUE(s.mapa->EsSalidaDeSala(l.back()));
  EXPECT_TRUE(threadtest::Contigua(l));
  const int d = s.hilo->distanciaFinalPathFinding;
  EXPECT_EQ(d, 18 + static_cast<int>(l.size()) - 1);
  EXPECT_EQ(s.hilo->HiloNecesarioParaAbrirPuerta(), d - 3);
  // After the quota the route shows as a trail to the exit.
  EXPECT_GT(s.hilo->LineaHilo()->color.a, 0.0f);

  // Path-finding mode: one unit shorter per collected step, one longer per other step.
  while (s.hilo->hiloRecorrido < d - 4) {
    const size_t n = s.Linea().size();
    s.Seguir(1);
    ASSERT_EQ(s.Linea().size(), n - 1);
  }
  EXPECT_FALSE(s.hilo->EstamosJuntoAPuertaDeSalida());
  s.Seguir(1);
  EXPECT_EQ(s.hilo->hiloRecorrido, d - 3);
  EXPECT_TRUE(s.hilo->EstamosJuntoAPuertaDeSalida());
  EXPECT_FALSE(s.hilo->YaHemosCruzadoLaPuertaDeSalida());
  const Vec3 aqui = s.Pos();
  const Vec3 siguiente = s.Linea()[1];
  for (int dir = 0; dir < 4; ++dir) {
    const Vec3 t = aqui + game::PlayerControl::Direccion(dir);
    if (Igual(t, siguiente) || !s.mapa->EsPisable(t)) continue;
    const size_t n = s.Linea().size();
    s.Pisar(t);
    EXPECT_EQ(s.Linea().size(), n + 1);
    EXPECT_FALSE(s.hilo->EstamosJuntoAPuertaDeSalida());
    s.Pisar(aqui);
    break;
  }
  s.mapa->AbrirValla(s.mapa->infoSalaActual->vallasCerradas.at(0), true);
  s.Seguir(3);
  EXPECT_EQ(s.hilo->hiloRecorrido, d);
  EXPECT_TRUE(s.hilo->YaHemosCruzadoLaPuertaDeSalida());
  EXPECT_EQ(s.Linea().size(), 1u);
  EXPECT_TRUE(s.mapa->EsSalidaDeSala(s.Pos()));
}

TEST(HiloGenerator, QuotasOfMinusOneAndZero) {
  {
    EscenaHilo s;
    s.Entrar(SalaActual::Sala_2);  // quota -1
    s.Seguir(40);
    EXPECT_FALSE(s.hilo->salaYaCompleta);
    EXPECT_FALSE(s.hilo->modoPathFinding);
  }
  {
    // Quota 0 in a room: completes at the first step after which the room count is 0 or
    // more, so not after a step off the thread.
    EscenaHilo s;
    s.Entrar(SalaActual::Sala_1);
    s.mapa->infoSalaActual->hiloNecesarioParaCompletarse = 0;
    s.PasoFuera();
    EXPECT_EQ(s.hilo->hiloRecorridoEnEstaSala, -1);
    EXPECT_FALSE(s.hilo->salaYaCompleta);
    s.Seguir(1);
    EXPECT_TRUE(s.hilo->salaYaCompleta);
  }
}

TEST(HiloGenerator, ACorridorIsWalkedInPathFindingModeAndRemembersTheSafeZone) {
  EscenaHilo s;
  s.Entrar(SalaActual::Sala_1);
  s.Seguir(7);
  s.Entrar(SalaActual::Pasillo_1_2);
  EXPECT_EQ(s.hilo->ultZonaSeguraHiloRecorrido, 7);
  EXPECT_EQ(s.hilo->hiloRecorridoEnEstaSala, 0);
  EXPECT_TRUE(s.hilo->modoPathFinding);
  // The walk stops on the exit: S and six tiles, the exit, and the exit again in the
  // position after it (never a stale tile of the room before).
  const auto l = s.Linea();
  ASSERT_EQ(l.size(), 9u);
  EXPECT_TRUE(s.mapa->EsSalidaDeSala(l[7]));
  EXPECT_TRUE(Igual(l[8], l[7]));
  EXPECT_TRUE(threadtest::Contigua(l));
  // Quota 0: the first collected unit lays the route; the exit door opens at once.
  s.Seguir(1);
  EXPECT_TRUE(s.hilo->salaYaCompleta);
  EXPECT_EQ(s.hilo->hiloRecorrido, 8);
  EXPECT_TRUE(s.mapa->EsSalidaDeSala(s.Linea().back()));
  EXPECT_EQ(s.hilo->distanciaFinalPathFinding, 14);
  s.Seguir(6);
  EXPECT_TRUE(s.hilo->YaHemosCruzadoLaPuertaDeSalida());
}

TEST(HiloGenerator, ADoorShutOnTheThreadRebuildsItAroundTheDoor) {
  EscenaHilo s;
  s.Entrar(SalaActual::Sala_1);
  s.Seguir(3);
  EXPECT_EQ(s.hilo->hiloRecorridoEnEstaSala, 3);
  const Vec3 valla = s.Linea()[2];
  s.mapa->infoSalaActual->AddValla(valla);
  s.hilo->SiHiloPasaPorPuertaReformulamos();
  const auto l = s.Linea();
  EXPECT_TRUE(Igual(l[0], s.Pos()));
  for (size_t i = 1; i < l.size(); ++i) EXPECT_FALSE(Igual(l[i], valla)) << i;
  EXPECT_EQ(s.hilo->hiloRecorridoEnEstaSala, 0) << "a wander rebuild restarts the room count";
  EXPECT_EQ(s.hilo->hiloRecorrido, 3);
  // A door shut on a tile the thread does not pass leaves it alone.
  const auto antes = s.Linea();
  for (const Vec3& b : s.mapa->infoSalaActual->baldosas) {
    bool enHilo = false;
    for (size_t i = 1; i < antes.size(); ++i) enHilo = enHilo || Igual(antes[i], b);
    if (enHilo) continue;
    s.mapa->infoSalaActual->AddValla(b);
    break;
  }
  s.hilo->SiHiloPasaPorPuertaReformulamos();
  ASSERT_EQ(s.Linea().size(), antes.size());
  for (size_t i = 0; i < antes.size(); ++i) EXPECT_TRUE(Igual(s.Linea()[i], antes[i]));
}

TEST(HiloGenerator, TheFrontShowsSixTilesAndStartsAtTheTileJustLeftAfterAStepOff) {
  EscenaHilo s;
  s.Entrar(SalaActual::Sala_1);
  s.Seguir(1);
  auto l = s.Linea();
  auto f = s.hilo->Frente();
  ASSERT_EQ(f.size(), 6u);
  for (int i = 0; i < 6; ++i) EXPECT_TRUE(Igual(f[i], l[i]));
  s.driver.RunFrames(1);
  auto r = s.hilo->Raiz();
  ASSERT_EQ(r.size(), 2u);
  EXPECT_TRUE(Igual(r[1], l[0]));
  // A step off: the front begins at the tile just left, the root reaches there.
  s.PasoFuera();
  l = s.Linea();
  f = s.hilo->Frente();
  EXPECT_TRUE(Igual(f[0], l[1]));
  EXPECT_TRUE(Igual(f[1], l[1]));
  s.driver.RunFrames(1);
  r = s.hilo->Raiz();
  EXPECT_TRUE(Igual(r[1], l[1]));
}

TEST(HiloGenerator, ACountChangedOutsidePlayFlagsTheRunOnceAndNoRoomCompletes) {
  EscenaHilo s;
  // A restored count written before the first step is play's own.
  s.hilo->hiloRecorrido = 120;
  s.Entrar(SalaActual::Sala_1);
  s.Seguir(2);
  EXPECT_FALSE(s.hilo->haHackeado);
  EXPECT_EQ(s.hilo->hiloRecorrido, 122);
  s.hilo->hiloRecorrido += 40;
  s.Seguir(1);
  EXPECT_TRUE(s.hilo->haHackeado);
  EXPECT_EQ(s.spawn->pseudologos, 1);
  s.hilo->hiloRecorrido -= 3;
  s.Seguir(20);
  EXPECT_EQ(s.spawn->pseudologos, 1) << "one Pseudologos only";
  EXPECT_GE(s.hilo->hiloRecorridoEnEstaSala, 18);
  EXPECT_FALSE(s.hilo->salaYaCompleta) << "a flagged run never completes a room";
}

TEST(HiloGenerator, TheThreadFromTheseusIsTheDirectRouteAndTheArrowLeadsToTheNextRoom) {
  EscenaHilo s;
  s.Entrar(SalaActual::Sala_0);
  EXPECT_FALSE(s.hilo->hiloActivado);
  EXPECT_EQ(s.banner->Texto(), "Display_DerrotaATeseo");
  eng::LogCapture log;
  s.hilo->ObtenerNuevoHilo();
  EXPECT_TRUE(log.Contains("Crear hilo con ruta directa"));
  EXPECT_TRUE(s.hilo->hiloActivado);
  EXPECT_TRUE(s.hilo->modoPathFinding);
  const auto l = s.Linea();
  auto ruta = game::PathFinding(s.Pos(), game::ReglasDelHilo(*s.mapa));
  ASSERT_TRUE(ruta.has_value());
  ASSERT_EQ(l.size(), ruta->size());
  EXPECT_TRUE(s.mapa->EsSalidaDeSala(l.back()));
  EXPECT_EQ(s.banner->Texto(), "Display_SigueElHilo");
  EXPECT_EQ(s.popUp->objetoActual, game::ListaObjetosObtenibles::Hilo) << "the new-item panel shows the thread";
  // The exit is two tiles above him: a line of 3 positions hides the arrow.
  eng::GameObject* flecha = s.hilo->flechaDireccional.get();
  ASSERT_NE(flecha, nullptr);
  EXPECT_EQ(l.size(), 3u);
  EXPECT_FALSE(flecha->activeSelf());
  // Once is enough: a second hand-over does nothing.
  s.hilo->ObtenerNuevoHilo();
  EXPECT_EQ(s.Linea().size(), 3u);

  // Into the corridor: a walk east. P[3] = P[2] + right points the arrow right.
  s.Entrar(SalaActual::Pasillo_0_1);
  s.Seguir(1);
  ASSERT_GE(s.Linea().size(), 4u);
  EXPECT_TRUE(flecha->activeSelf());
  EXPECT_TRUE(Igual(flecha->position(), s.Linea()[2]));
  EXPECT_FLOAT_EQ(flecha->localRotation(), -90.0f);
  EXPECT_FALSE(s.hilo->desvaneciendoFlechaDireccional) << "a corridor does not start the fade";
  // The next room: the arrow fades over 1.1 s and is gone.
  s.Entrar(SalaActual::Sala_1);
  s.Seguir(1);
  EXPECT_TRUE(s.hilo->desvaneciendoFlechaDireccional);
  s.driver.RunFrames(45);
  EXPECT_FALSE(s.hilo->mostrandoFlechaDireccional);
  EXPECT_FALSE(flecha->activeSelf());
}

}  // namespace

namespace {

// A thread laid while every way from the player is shut has no tile behind its first
// unit: it waits on his tile instead of running to the world's origin, and grows again
// once he can walk.
TEST(HiloGenerator, AThreadWithNowhereToGoWaitsOnThePlayerNeverAtTheOrigin) {
  EscenaHilo s;
  s.Entrar(SalaActual::Sala_1);
  const Vec3 aqui = s.Pos();
  for (int dir = 0; dir < 4; ++dir) s.mapa->infoSalaActual->AddValla(aqui + game::PlayerControl::Direccion(dir));
  s.hilo->CrearHilo();
  auto l = s.Linea();
  ASSERT_EQ(l.size(), 2u);
  EXPECT_TRUE(Igual(l[0], aqui));
  EXPECT_TRUE(Igual(l[1], aqui));
  // The fences open; a step off and back lays the walk again from him.
  s.mapa->infoSalaActual->vallasCerradas.clear();
  s.PasoFuera();
  s.Pisar(aqui);
  l = s.Linea();
  EXPECT_TRUE(Igual(l[0], aqui));
  for (const Vec3& p : l) EXPECT_FALSE(Igual(p, Vec3::Zero()));
  EXPECT_TRUE(threadtest::Contigua(l));
  EXPECT_EQ(s.hilo->hiloRecorrido, 0);
}

}  // namespace
