/*
 * Aims the spider by rebuilding its fire points from a saved copy of their authored layout, so
 * that a later aim starts from the authored places and not from mirrored ones.
 */
#include "game/enemies/IAArana.h"

#include "engine/render/SpriteRenderer.h"

namespace game {

void IAArana::ReposicionarSpawnBalas() {
  pos = gameObject().position();
  if (puntosAutorizados_.size() != balaSpawnpoint.size()) {
    puntosAutorizados_.clear();
    // A missing point still stores a zero entry, which keeps the indexes of both lists matched.
    for (const auto& p : balaSpawnpoint)
      puntosAutorizados_.push_back(p ? std::make_pair(p->localPosition(), p->localRotation())
                                     : std::make_pair(eng::Vec3{}, 0.0f));
  }
  // A turn of 180 degrees about the vertical axis: x and the direction mirror.
  mirandoDerecha = CentroSala().x >= pos.x;
  for (size_t i = 0; i < balaSpawnpoint.size(); ++i) {
    if (!balaSpawnpoint[i]) continue;
    auto [lugar, giro] = puntosAutorizados_[i];
    // A point at local (-1, 0) turned 0 degrees, which fires left, goes to (1, 0) turned 180; one
    // turned 90 degrees, firing down, keeps that turn.
    if (mirandoDerecha) {
      lugar.x = -lugar.x;
      giro = 180.0f - giro;
    }
    balaSpawnpoint[i]->SetLocalPosition(lugar);
    balaSpawnpoint[i]->SetLocalRotation(giro);
  }
  if (spr) spr->flipX = mirandoDerecha;
}

}  // namespace game
