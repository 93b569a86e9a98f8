#include "game/thread/PathFinding.h"

#include <memory>
#include <unordered_map>
#include <unordered_set>

#include "game/core/TempoManager.h"
#include "game/thread/HiloGenerator.h"
#include "game/world/CrearInfoNiveles.h"
#include "game/world/Mapa.h"

namespace game {

namespace {

using Conjunto = std::unordered_set<eng::Vec3, eng::Vec3ExactHash, eng::Vec3ExactEq>;

std::shared_ptr<Conjunto> ConjuntoDe(const std::vector<eng::Vec3>& lista) {
  auto c = std::make_shared<Conjunto>(lista.begin(), lista.end());
  return c;
}

// Where a visited tile sits in the visit record, and at what depth.
struct Visita {
  int indice;
  int capa;
};

const eng::Vec3 kVecinos[4] = {{0, 1, 0}, {0, -1, 0}, {1, 0, 0}, {-1, 0, 0}};

}  // namespace

std::optional<std::vector<eng::Vec3>> PathFinding(const eng::Vec3& puntoInicial, const ReglasPathFinding& reglas) {
  // A tile joins the record when it is first taken out of the frontier. Marking tiles as
  // they are queued (instead of testing the visited tiles as they are taken out) keeps
  // exactly the same order of first visits: a later copy of a queued tile would be
  // skipped when taken out anyway, and the tests are pure.
  std::unordered_map<eng::Vec3, Visita, eng::Vec3ExactHash, eng::Vec3ExactEq> visitados;
  Conjunto enCola;
  std::vector<eng::Vec3> capa{puntoInicial};
  std::vector<eng::Vec3> siguiente;
  enCola.insert(puntoInicial);
  int numCapa = 0;
  int orden = 0;
  while (!capa.empty()) {
    for (const eng::Vec3& t : capa) {
      visitados.emplace(t, Visita{orden++, numCapa});
      if (reglas.meta && reglas.meta(t)) {
        // The backward walk: from the goal, the neighbour one layer shallower that was
        // visited last, down to the start.
        std::vector<eng::Vec3> ruta{t};
        eng::Vec3 actual = t;
        for (int c = numCapa; c > 0; --c) {
          int mejor = -1;
          eng::Vec3 elegido;
          for (const eng::Vec3& d : kVecinos) {
            const eng::Vec3 v = actual + d;
            auto it = visitados.find(v);
            if (it != visitados.end() && it->second.capa == c - 1 && it->second.indice > mejor) {
              mejor = it->second.indice;
              elegido = v;
            }
          }
          actual = elegido;
          ruta.push_back(actual);
        }
        std::vector<eng::Vec3> salida(ruta.rbegin(), ruta.rend());
        for (eng::Vec3& p : salida) p.z = 0;
        return salida;
      }
      for (const eng::Vec3& d : kVecinos) {
        const eng::Vec3 v = t + d;
        if (enCola.count(v)) continue;
        if (!reglas.pisable || !reglas.pisable(v)) continue;
        enCola.insert(v);
        siguiente.push_back(v);
      }
    }
    capa.swap(siguiente);
    siguiente.clear();
    ++numCapa;
  }
  return std::nullopt;
}

std::vector<eng::Vec3> ResolverPathFinding(const std::vector<eng::Vec3>& listaPosibles, const eng::Vec3& puntoFinal) {
  std::vector<eng::Vec3> ruta{puntoFinal};
  for (auto it = listaPosibles.rbegin(); it != listaPosibles.rend(); ++it)
    if (it->z + 1 == ruta.back().z && SonVecinos(*it, ruta.back())) ruta.push_back(*it);
  for (eng::Vec3& p : ruta) p.z = 0;
  return std::vector<eng::Vec3>(ruta.rbegin(), ruta.rend());
}

bool SonVecinos(const eng::Vec3& a, const eng::Vec3& b) {
  for (const eng::Vec3& d : kVecinos)
    if (a.x == b.x + d.x && a.y == b.y + d.y) return true;
  return false;
}

ReglasPathFinding ReglasDelHilo(const Mapa& mapa) {
  const CrearInfoNiveles* sala = mapa.infoSalaActual;
  if (!sala) return {[](const eng::Vec3&) { return false; }, [](const eng::Vec3&) { return false; }};
  auto baldosas = ConjuntoDe(sala->baldosas);
  auto vallas = ConjuntoDe(sala->vallasCerradas);
  auto salidas = ConjuntoDe(sala->baldosasSalida);
  // As the map's threadable test: closed fences count only in path-finding mode, which
  // the thread switches on before each of its searches.
  HiloGenerator* hilo = TempoManager::instance ? TempoManager::instance->hiloGenerator.get() : nullptr;
  const bool cruzaVallas = !hilo || hilo->modoPathFinding;
  return {[baldosas, vallas, cruzaVallas](const eng::Vec3& p) {
            return baldosas->count(p) && (cruzaVallas || !vallas->count(p));
          },
          [salidas](const eng::Vec3& p) { return salidas->count(p) > 0; }};
}

ReglasPathFinding ReglasDelPseudologo(const Mapa& mapa, const eng::Vec3& posPlayer) {
  const CrearInfoNiveles* sala = mapa.infoSalaActual;
  if (!sala) return {[](const eng::Vec3&) { return false; }, [](const eng::Vec3&) { return false; }};
  auto baldosas = ConjuntoDe(sala->baldosas);
  auto vallas = ConjuntoDe(sala->vallasCerradas);
  return {[baldosas, vallas](const eng::Vec3& p) { return baldosas->count(p) && !vallas->count(p); },
          [posPlayer](const eng::Vec3& p) { return p.ExactlyEqual(posPlayer); }};
}

}  // namespace game
