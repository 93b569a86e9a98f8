#include "game/thread/PathFinding.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <unordered_map>
#include <unordered_set>

#include "game/core/ExtensionMethods.h"
#include "game/core/TempoManager.h"
#include "game/thread/HiloGenerator.h"
#include "game/world/CrearInfoNiveles.h"
#include "game/world/Mapa.h"

namespace game {

namespace {

// Up, down, right, left: the order in which every tile's neighbours are taken.
const eng::Vec3 kVecinos[4] = {{0, 1, 0}, {0, -1, 0}, {1, 0, 0}, {-1, 0, 0}};

using ExtensionMethods::Contiene;

bool Entero(float v) { return std::isfinite(v) && std::fabs(v) < (1 << 22) && v == std::round(v); }

std::vector<eng::Vec3> ConZCero(std::vector<eng::Vec3> ruta) {
  for (eng::Vec3& p : ruta) p.z = 0;
  return ruta;
}

// The search over any tests. A tile joins the record when it is first taken out of the
// frontier. Marking tiles as they are queued (instead of testing the visited tiles as
// they are taken out) keeps exactly the same order of first visits: a later copy of a
// queued tile would be skipped when taken out anyway, and the tests are pure.
std::optional<std::vector<eng::Vec3>> BuscarConPruebas(const eng::Vec3& inicio, const ReglasPathFinding& reglas) {
  struct Visita {
    int orden, capa;
  };
  std::unordered_map<eng::Vec3, Visita, eng::Vec3ExactHash, eng::Vec3ExactEq> visitados;
  std::unordered_set<eng::Vec3, eng::Vec3ExactHash, eng::Vec3ExactEq> enCola{inicio};
  std::vector<eng::Vec3> capa{inicio}, siguiente;
  int orden = 0;
  for (int numCapa = 0; !capa.empty(); ++numCapa) {
    for (const eng::Vec3& t : capa) {
      visitados.emplace(t, Visita{orden++, numCapa});
      if (reglas.meta && reglas.meta(t)) {
        // Back from the goal: each time the neighbour one layer shallower visited last.
        std::vector<eng::Vec3> ruta{t};
        for (int c = numCapa; c > 0; --c) {
          int mejor = -1;
          eng::Vec3 elegido;
          for (const eng::Vec3& d : kVecinos) {
            auto it = visitados.find(ruta.back() + d);
            if (it != visitados.end() && it->second.capa == c - 1 && it->second.orden > mejor) {
              mejor = it->second.orden;
              elegido = it->first;
            }
          }
          ruta.push_back(elegido);
        }
        std::reverse(ruta.begin(), ruta.end());
        return ConZCero(std::move(ruta));
      }
      for (const eng::Vec3& d : kVecinos) {
        const eng::Vec3 v = t + d;
        if (enCola.count(v) || !reglas.pisable || !reglas.pisable(v)) continue;
        enCola.insert(v);
        siguiente.push_back(v);
      }
    }
    capa.swap(siguiente);
    siguiente.clear();
  }
  return std::nullopt;
}

// The same search on a grid over the room's bounds (and the start), when every tile lies
// at whole-number x and y. Tiles of another z than the start's are not in the room the
// search sees. Nothing when the lists do not fit a grid.
std::optional<std::optional<std::vector<eng::Vec3>>> BuscarEnRejilla(const eng::Vec3& inicio,
                                                                     const ListasPathFinding& l) {
  if (!Entero(inicio.x) || !Entero(inicio.y)) return std::nullopt;
  const float z = inicio.z;
  int x0 = static_cast<int>(inicio.x), x1 = x0, y0 = static_cast<int>(inicio.y), y1 = y0;
  for (const eng::Vec3& p : l.baldosas) {
    if (p.z != z) continue;
    if (!Entero(p.x) || !Entero(p.y)) return std::nullopt;
    x0 = std::min(x0, static_cast<int>(p.x));
    x1 = std::max(x1, static_cast<int>(p.x));
    y0 = std::min(y0, static_cast<int>(p.y));
    y1 = std::max(y1, static_cast<int>(p.y));
  }
  // One cell of margin all round, so a neighbour never leaves the grid.
  --x0, --y0, ++x1, ++y1;
  const int ancho = x1 - x0 + 1, alto = y1 - y0 + 1;
  if (static_cast<int64_t>(ancho) * alto > (1 << 22)) return std::nullopt;
  enum : uint8_t { kPisable = 1, kMeta = 2 };
  std::vector<uint8_t> celda(static_cast<size_t>(ancho) * alto, 0);
  auto indice = [&](const eng::Vec3& p, int* i) {
    if (p.z != z || !Entero(p.x) || !Entero(p.y)) return false;
    const int x = static_cast<int>(p.x), y = static_cast<int>(p.y);
    if (x < x0 || x > x1 || y < y0 || y > y1) return false;
    *i = (y - y0) * ancho + (x - x0);
    return true;
  };
  int i = 0;
  for (const eng::Vec3& p : l.baldosas)
    if (indice(p, &i)) celda[i] |= kPisable;
  for (const eng::Vec3& p : l.bloqueadas)
    if (indice(p, &i)) celda[i] &= static_cast<uint8_t>(~kPisable);
  for (const eng::Vec3& p : l.metas)
    if (indice(p, &i)) celda[i] |= kMeta;
  // The margin is never entered.
  for (int x = 0; x < ancho; ++x) celda[x] = celda[(alto - 1) * ancho + x] = 0;
  for (int y = 0; y < alto; ++y) celda[y * ancho] = celda[y * ancho + ancho - 1] = 0;

  const int paso[4] = {ancho, -ancho, 1, -1};
  std::vector<int> orden(celda.size(), -1), capaDe(celda.size(), -1);
  std::vector<int> capa, siguiente;
  int inicioI = 0;
  indice(inicio, &inicioI);
  capa.push_back(inicioI);
  capaDe[inicioI] = 0;  // queued
  int n = 0;
  for (int numCapa = 0; !capa.empty(); ++numCapa) {
    for (int t : capa) {
      orden[t] = n++;
      if (celda[t] & kMeta) {
        std::vector<int> ruta{t};
        for (int c = numCapa; c > 0; --c) {
          int mejor = -1, elegido = -1;
          for (int d : paso) {
            const int v = ruta.back() + d;
            if (v >= 0 && v < static_cast<int>(celda.size()) && capaDe[v] == c - 1 && orden[v] > mejor) {
              mejor = orden[v];
              elegido = v;
            }
          }
          ruta.push_back(elegido);
        }
        std::vector<eng::Vec3> salida;
        salida.reserve(ruta.size());
        for (auto it = ruta.rbegin(); it != ruta.rend(); ++it)
          salida.emplace_back(static_cast<float>(x0 + *it % ancho), static_cast<float>(y0 + *it / ancho), 0.0f);
        return std::optional<std::vector<eng::Vec3>>(std::move(salida));
      }
      // A cell on the margin (the start off the room) has neighbours outside the grid:
      // none of them can be entered.
      const int tx = t % ancho, ty = t / ancho;
      for (int k = 0; k < 4; ++k) {
        if ((k == 0 && ty == alto - 1) || (k == 1 && ty == 0) || (k == 2 && tx == ancho - 1) || (k == 3 && tx == 0))
          continue;
        const int v = t + paso[k];
        if (capaDe[v] != -1 || !(celda[v] & kPisable)) continue;
        capaDe[v] = numCapa + 1;
        siguiente.push_back(v);
      }
    }
    capa.swap(siguiente);
    siguiente.clear();
  }
  return std::optional<std::vector<eng::Vec3>>(std::nullopt);
}

}  // namespace

std::optional<std::vector<eng::Vec3>> PathFinding(const eng::Vec3& puntoInicial, const ReglasPathFinding& reglas) {
  if (reglas.listas)
    if (auto r = BuscarEnRejilla(puntoInicial, *reglas.listas)) return *r;
  return BuscarConPruebas(puntoInicial, reglas);
}

std::vector<eng::Vec3> ResolverPathFinding(const std::vector<eng::Vec3>& listaPosibles, const eng::Vec3& puntoFinal) {
  std::vector<eng::Vec3> ruta{puntoFinal};
  for (auto it = listaPosibles.rbegin(); it != listaPosibles.rend(); ++it)
    if (it->z + 1 == ruta.back().z && SonVecinos(*it, ruta.back())) ruta.push_back(*it);
  std::reverse(ruta.begin(), ruta.end());
  return ConZCero(std::move(ruta));
}

bool SonVecinos(const eng::Vec3& a, const eng::Vec3& b) {
  for (const eng::Vec3& d : kVecinos)
    if (a.x == b.x + d.x && a.y == b.y + d.y) return true;
  return false;
}

ReglasPathFinding ReglasDeListas(ListasPathFinding listas) {
  auto l = std::make_shared<const ListasPathFinding>(std::move(listas));
  return {[l](const eng::Vec3& p) { return Contiene(l->baldosas, p) && !Contiene(l->bloqueadas, p); },
          [l](const eng::Vec3& p) { return Contiene(l->metas, p); }, l};
}

ReglasPathFinding ReglasDelHilo(const Mapa& mapa) {
  const CrearInfoNiveles* sala = mapa.infoSalaActual;
  if (!sala) return ReglasDeListas({});
  // As the map's threadable test: closed fences count only in path-finding mode, which
  // the thread switches on before each of its searches.
  HiloGenerator* hilo = TempoManager::instance ? TempoManager::instance->hiloGenerator.get() : nullptr;
  const bool cruzaVallas = !hilo || hilo->modoPathFinding;
  return ReglasDeListas(
      {sala->baldosas, cruzaVallas ? std::vector<eng::Vec3>{} : sala->vallasCerradas, sala->baldosasSalida});
}

ReglasPathFinding ReglasDelPseudologo(const Mapa& mapa, const eng::Vec3& posPlayer) {
  const CrearInfoNiveles* sala = mapa.infoSalaActual;
  if (!sala) return ReglasDeListas({});
  return ReglasDeListas({sala->baldosas, sala->vallasCerradas, {posPlayer}});
}

}  // namespace game
