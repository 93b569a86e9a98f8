#pragma once
// The route search written step by step as the game's design first described it: a
// frontier that may hold duplicates, a visited list tested by a linear scan, a visit
// record walked backwards once. Slow on purpose; the game's own search must give the
// very same routes, and the tests and the benchmark hold it to this one.
#include <optional>
#include <vector>

#include "game/thread/PathFinding.h"

namespace threadtest {

inline bool ContieneExacto(const std::vector<eng::Vec3>& lista, const eng::Vec3& p) {
  for (const eng::Vec3& q : lista)
    if (q.ExactlyEqual(p)) return true;
  return false;
}

inline std::optional<std::vector<eng::Vec3>> BusquedaLineal(const eng::Vec3& puntoInicial,
                                                            const game::ReglasPathFinding& reglas) {
  std::vector<eng::Vec3> visitados, frontera{puntoInicial}, siguiente, listaPosibles;
  float capa = 0;
  while (!frontera.empty()) {
    for (size_t i = 0; i < frontera.size(); ++i) {
      const eng::Vec3 t = frontera[i];
      if (ContieneExacto(visitados, t)) continue;
      visitados.push_back(t);
      listaPosibles.push_back({t.x, t.y, capa});
      if (reglas.meta(t)) return game::ResolverPathFinding(listaPosibles, {t.x, t.y, capa});
      for (const eng::Vec3& d : {eng::Vec3(0, 1, 0), eng::Vec3(0, -1, 0), eng::Vec3(1, 0, 0), eng::Vec3(-1, 0, 0)})
        if (reglas.pisable(t + d)) siguiente.push_back(t + d);
    }
    frontera = siguiente;
    siguiente.clear();
    capa += 1;
  }
  return std::nullopt;
}

}  // namespace threadtest
