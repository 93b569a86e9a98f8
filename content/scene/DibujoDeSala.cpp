/*
 * Watches the room container and, when its last child changes, adds sprite renderers to the new
 * room's tiles by group name. The rune-swap tiles are remembered with their pictures, whose
 * visibility is then brought up to date each frame.
 */
#include "content/scene/DibujoDeSala.h"

#include <cmath>
#include <string>

#include "engine/assets/Assets.h"
#include "engine/core/Engine.h"
#include "engine/render/SpriteRenderer.h"
#include "game/rhythm/BaldosaCambiarRunas.h"

namespace content {

namespace {

eng::SpriteRenderer* Poner(eng::GameObject* o, const eng::Sprite* s, int orden) {
  auto* r = o->AddComponent<eng::SpriteRenderer>();
  r->sprite = s;
  r->sortingOrder = orden;
  return r;
}

// The same tile always gets the same flagstone, so rooms look laid by hand, not noisy.
int Variante(const eng::Vec3& p) {
  int x = static_cast<int>(std::lround(p.x)), y = static_cast<int>(std::lround(p.y));
  // In C++ the remainder of a negative number is negative, so 4 is added before the second
  // remainder. For x = -1, y = 0: -7 % 4 = -3, then 1, a valid index into the four flagstones.
  return ((x * 7 + y * 13) % 4 + 4) % 4;
}

}  // namespace

void DibujoDeSala::LateUpdate() {
  eng::GameObject* sala =
      gameObject().childCount() > 0 ? gameObject().GetChild(gameObject().childCount() - 1) : nullptr;
  // A room must be dressed once only, since each pass adds new renderers to its tiles.
  if (sala && sala != vestida_.get()) Vestir(sala);
  for (Runa& r : runas_)
    if (r.baldosa && r.dibujo) r.dibujo->SetEnabled(r.baldosa->baldosaDisponible);
}

void DibujoDeSala::Vestir(eng::GameObject* sala) {
  // Recorded before the asset check, so without a store the room is not tried again every frame.
  vestida_ = sala;
  runas_.clear();
  eng::Assets* assets = engine().services.assets;
  if (!assets || !sala) return;
  const eng::Sprite* suelo[4];
  for (int i = 0; i < 4; ++i) suelo[i] = assets->GetSprite("baldosa_suelo_" + std::to_string(i));
  auto cada = [&](const char* grupo, auto&& fn) {
    // A room without this group is simply skipped.
    if (eng::GameObject* g = sala->Find(grupo))
      for (eng::GameObject* c : g->children()) fn(c);
  };
  cada("Baldosas", [&](eng::GameObject* c) { Poner(c, suelo[Variante(c->position())], kOrdenSuelo); });
  cada("Antibalas", [&](eng::GameObject* c) { Poner(c, assets->GetSprite("muro"), kOrdenSuelo); });
  cada("PuertasDeEntrada", [&](eng::GameObject* c) { Poner(c, assets->GetSprite("reja"), kOrdenEncima); });
  cada("TriggersSalida", [&](eng::GameObject* c) { Poner(c, assets->GetSprite("salida"), kOrdenEncima); });
  cada("PuertasDeSalida", [&](eng::GameObject* c) {
    if (eng::GameObject* puerta = c->Find("Puerta")) Poner(puerta, assets->GetSprite("puerta_cerrada"), kOrdenEncima);
  });
  cada("BaldosasReorder", [&](eng::GameObject* c) {
    auto* dibujo = Poner(c, assets->GetSprite("baldosa_runas"), kOrdenEncima);
    auto* baldosa = c->GetComponent<game::BaldosaCambiarRunas>();
    // Set at once so the circle starts out right; a tile with no BaldosaCambiarRunas stays hidden,
    // as LateUpdate passes over it.
    dibujo->SetEnabled(baldosa && baldosa->baldosaDisponible);
    runas_.push_back({baldosa, dibujo});
  });
}

}  // namespace content
