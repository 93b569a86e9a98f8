/*
 * Rebuilds the wall and floor sets from a room's two tile vectors when the room pointer, either
 * vector's storage address or either length differs from the last build; otherwise a call costs a
 * few comparisons.
 */
#include "game/enemies/CasillasDeSala.h"

#include "game/world/CrearInfoNiveles.h"

namespace game {

void CasillasDeSala::Actualizar(const CrearInfoNiveles* info) {
  CasillasDeSala& cache = *this;
  const void* dm = info ? info->muroAntibalas.data() : nullptr;
  const void* ds = info ? info->baldosas.data() : nullptr;
  const size_t tm = info ? info->muroAntibalas.size() : 0;
  const size_t ts = info ? info->baldosas.size() : 0;
  if (info != cache.info_ || dm != cache.datosMuro_ || ds != cache.datosSuelo_ || tm != cache.tamMuro_ ||
      ts != cache.tamSuelo_) {
    cache.muro_.clear();
    cache.suelo_.clear();
    if (info) {
      cache.muro_.insert(info->muroAntibalas.begin(), info->muroAntibalas.end());
      cache.suelo_.insert(info->baldosas.begin(), info->baldosas.end());
    }
    // No room also counts as zero floor tiles, so EsSuelo then answers true.
    cache.sinSuelo_ = ts == 0;
    cache.info_ = info;
    cache.datosMuro_ = dm;
    cache.datosSuelo_ = ds;
    cache.tamMuro_ = tm;
    cache.tamSuelo_ = ts;
  }
}

}  // namespace game
