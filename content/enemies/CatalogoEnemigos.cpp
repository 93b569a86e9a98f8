/*
 * Keeps two maps from enemy family to template, one for the enemies and one for what they fire,
 * and serves them in two ways. The spawner gets copies in its numbered slots, while rooms get a
 * function that makes one hand-placed enemy at a time. The picture loader stands apart and must
 * run before templates are instantiated, as they look up their sprites then.
 */
#include "content/enemies/CatalogoEnemigos.h"

#include <string>

#include "engine/assets/Assets.h"
#include "engine/core/Log.h"
#include "game/enemies/EntidadEnemiga.h"
#include "game/enemies/IAPinchos.h"
#include "game/enemies/SpawnController.h"

namespace content {

void CatalogoEnemigos::Add(game::TipoSonido familia, eng::Template plantilla) {
  plantillas_[familia] = std::move(plantilla);
}

void CatalogoEnemigos::AddBala(game::TipoSonido familia, eng::Template plantilla) {
  balas_[familia] = std::move(plantilla);
}

const eng::Template* CatalogoEnemigos::PlantillaBala(game::TipoSonido familia) const {
  auto it = balas_.find(familia);
  // An entry holding an empty template counts as absent. The pointer leads into the map, so a
  // later AddBala for the same family changes what it points to.
  return it == balas_.end() || !it->second ? nullptr : &it->second;
}

const eng::Template* CatalogoEnemigos::Plantilla(game::TipoSonido familia) const {
  auto it = plantillas_.find(familia);
  return it == plantillas_.end() || !it->second ? nullptr : &it->second;
}

void CatalogoEnemigos::LlenarSpawner(game::SpawnController& spawner) const {
  for (const auto& [familia, plantilla] : plantillas_) {
    const int i = game::SpawnController::IndicePlantilla(familia);
    // A negative index means the family has no slot in the spawner and is passed over. Slots whose
    // family is not in the catalogue keep what they had.
    if (i >= 0) spawner.plantillasEnemigos[static_cast<size_t>(i)] = plantilla;
  }
}

EnemyBuilder CatalogoEnemigos::Constructor() const {
  // The builder keeps its own copy of the templates: rooms built later, in any scene
  // load, make the same enemies.
  auto plantillas = plantillas_;
  return [plantillas](eng::Engine& e, eng::GameObject* parent, const RoomEnemy& en) {
    auto it = plantillas.find(static_cast<game::TipoSonido>(en.familia));
    if (it == plantillas.end() || !it->second) return false;
    eng::GameObject* o = e.Instantiate(it->second, parent);
    if (!o) return false;
    o->SetLocalPosition(en.pos);
    // Both lookups are on the instance's root, where the templates put their enemy class; a
    // component that is absent just leaves its setting unused.
    if (auto* entidad = o->GetComponent<game::EntidadEnemiga>()) entidad->indexSpawneo = en.indexSpawneo;
    if (auto* trampa = o->GetComponent<game::IAPinchos>()) trampa->pinchosEmpiezanFuera = en.pinchosEmpiezanFuera;
    return true;
  };
}

bool CargarSpritesEnemigos(eng::Engine& engine) {
  eng::Assets* assets = engine.services.assets;
  if (!assets) return false;
  if (assets->HasSprite("bruja_idle")) return true;
  std::vector<std::string> errores;
  const bool ok = assets->LoadPictureFolder("sprites/enemies", &errores);
  for (const std::string& e : errores) eng::Log::Error(e);
  return ok;
}

}  // namespace content
