/*
 * Copies a room file once and returns a callable that builds the room's object tree from that copy
 * each time it runs. Plain tiles become bare positioned objects through Grupo, while tiles that
 * act also get a trigger volume and a game component. Traps and enemies come last: the given
 * builder is tried first, and a marker stands in where it makes nothing.
 */
#include "content/world/RoomTemplate.h"

#include <memory>

#include "content/enemies/ColocacionEnemiga.h"
#include "engine/assets/Assets.h"
#include "engine/core/Physics.h"
#include "engine/render/SpriteRenderer.h"
#include "game/rhythm/BaldosaCambiarRunas.h"
#include "game/world/Grimorio.h"
#include "game/world/TriggerCambioDeSala.h"
#include "game/world/TriggerFinDelLaberinto.h"
#include "game/world/TriggerSalidaDeSala.h"

namespace content {

namespace {

// The position is local to padre, so it matches the file's coordinates only while the parents sit
// at the origin.
eng::GameObject* En(eng::Engine& e, const char* nombre, eng::GameObject* padre, const eng::Vec3& pos) {
  eng::GameObject* o = e.CreateObject(nombre, padre);
  o->SetLocalPosition(pos);
  return o;
}

// The group object is made even when tiles is empty, so a search for it by name still succeeds.
eng::GameObject* Grupo(eng::Engine& e, const char* nombre, eng::GameObject* padre, const std::vector<eng::Vec3>& tiles,
                       const char* hijo) {
  eng::GameObject* g = e.CreateObject(nombre, padre);
  for (const eng::Vec3& p : tiles) En(e, hijo, g, p);
  return g;
}

// A picture of the asset store (content/assets/sprites/world/grimorio.pix), when the
// engine has one.
const eng::Sprite* Dibujo(eng::Engine& e, const char* nombre) {
  return e.services.assets ? e.services.assets->GetSprite(nombre) : nullptr;
}

void Volumen(eng::GameObject* o, float lado) {
  auto* c = o->AddComponent<eng::Collider>();
  c->size = {lado, lado, 0};
  c->isTrigger = true;
}

}  // namespace

eng::Template RoomTemplate::Build(const RoomFile& file, EnemyBuilder enemies) {
  // The template outlives this call, so it holds a shared copy instead of a reference to file. The
  // copy is const: one build cannot change what the next one reads.
  auto room = std::make_shared<const RoomFile>(file);
  return [room, enemies](eng::Engine& e, eng::GameObject* parent) -> eng::GameObject* {
    const RoomFile& r = *room;
    eng::GameObject* root = e.CreateObject(r.idSalaNombre, parent);

    Grupo(e, "Baldosas", root, r.baldosas, "Baldosa");
    Grupo(e, "TriggersSalida", root, r.baldosasSalida, "Salida");
    Grupo(e, "Antibalas", root, r.muroAntibalas, "Muro");
    eng::GameObject* reorder = e.CreateObject("BaldosasReorder", root);
    for (const eng::Vec3& p : r.casillasCambioRuna) {
      eng::GameObject* o = En(e, "BaldosaCambiarRunas", reorder, p);
      Volumen(o, 1);
      o->AddComponent<game::BaldosaCambiarRunas>();
    }
    Grupo(e, "PuertasDeEntrada", root, r.puertasDeEntrada, "PuertaDeEntrada");
    Grupo(e, "Spawnpoints", root, r.spawnpoints, "Spawnpoint");

    eng::GameObject* cambios = e.CreateObject("CambiosDeSala", root);
    for (const RoomExit& s : r.salidas) {
      // For an exit with fin set, destino is not read.
      if (s.fin) {
        eng::GameObject* o = En(e, "TriggerFinDelLaberinto", cambios, s.pos);
        Volumen(o, 1);
        o->AddComponent<game::TriggerFinDelLaberinto>();
        continue;
      }
      eng::GameObject* o = En(e, "TriggerCambioDeSala", cambios, s.pos);
      Volumen(o, 1);
      // The cast relies on the area numbers in the room file being those of SalaActual.
      o->AddComponent<game::TriggerCambioDeSala>()->salaDestino = static_cast<game::SalaActual>(s.destino);
    }

    eng::GameObject* puertas = e.CreateObject("PuertasDeSalida", root);
    for (const eng::Vec3& p : r.puertasDeSalida) {
      eng::GameObject* o = En(e, "TriggerSalidaDeSala", puertas, p);
      // Made before anything else is put under the trigger, which keeps the door in first place
      // among its children.
      En(e, "Puerta", o, {0, 0, 0});
      Volumen(o, kLadoVolumenPuerta);
      o->AddComponent<game::TriggerSalidaDeSala>();
    }

    eng::GameObject* grimorios = e.CreateObject("Grimorios", root);
    for (const eng::Vec3& p : r.grimorios) {
      eng::GameObject* o = En(e, "Grimorio", grimorios, p);
      o->AddComponent<eng::SpriteRenderer>()->sprite = Dibujo(e, "grimorio_cerrado");
      Volumen(o, 1);
      o->AddComponent<game::Grimorio>()->spriteGrimorioAbierto = Dibujo(e, "grimorio_abierto");
    }

    auto colocar = [&](const char* grupo, const std::vector<RoomEnemy>& lista) {
      eng::GameObject* g = e.CreateObject(grupo, root);
      for (const RoomEnemy& en : lista) {
        // An empty std::function tests false, so with the default argument each entry becomes a
        // marker. A builder must return false only if it left nothing under g, or its object would
        // share the tile with the marker.
        if (enemies && enemies(e, g, en)) continue;
        auto* c = En(e, "ColocacionEnemiga", g, en.pos)->AddComponent<ColocacionEnemiga>();
        c->familia = static_cast<game::TipoSonido>(en.familia);
        c->indexSpawneo = en.indexSpawneo;
        c->pinchosEmpiezanFuera = en.pinchosEmpiezanFuera;
      }
    };
    colocar("Trampas", r.trampas);
    colocar("Enemigos", r.enemigos);
    return root;
  };
}

}  // namespace content
