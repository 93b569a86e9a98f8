/*
 * Turns a room template into a live instance and reads the positions of its marker children into
 * the tile lists. InstanciarSala needs a map and a template; it keeps the instance and runs
 * CargarInfoSalaActual, which replaces the old lists. Exit doors join later through AddValla, so
 * the lists have to be loaded first.
 */
#include "game/world/CrearInfoNiveles.h"

#include "engine/core/Log.h"
#include "game/core/ExtensionMethods.h"
#include "game/core/TempoManager.h"
#include "game/world/Mapa.h"

namespace game {

namespace {

// A direct child group of the room; a template without it is malformed content.
std::vector<eng::Vec3> Grupo(const eng::GameObject* sala, const char* nombre) {
  // A null room passes quietly as a null group; only a room that lacks the group is logged.
  const eng::GameObject* g = sala ? sala->Find(nombre) : nullptr;
  if (sala && !g) eng::Log::Error(sala->name + ": la plantilla de la sala no tiene el grupo \"" + nombre + "\".");
  return game::ExtensionMethods::GetAllChildPos(g);
}

}  // namespace

void CrearInfoNiveles::InstanciarSala() {
  Mapa* mapa = TempoManager::instance ? TempoManager::instance->mapa.get() : nullptr;
  if (!mapa || !plantillaSala) return;
  eng::GameObject* contenedor = mapa->mapaContainer.get();
  salaInstanciada = mapa->engine().Instantiate(plantillaSala, contenedor);
  CargarInfoSalaActual();
}

void CrearInfoNiveles::CargarInfoSalaActual() {
  eng::GameObject* sala = salaInstanciada.get();
  baldosas = Grupo(sala, "Baldosas");
  baldosasSalida = Grupo(sala, "TriggersSalida");
  muroAntibalas = Grupo(sala, "Antibalas");
  casillasCambioRuna = Grupo(sala, "BaldosasReorder");
  // Entrance doors start out shut, but they stay out of todasLasVallas, which only AddValla fills.
  vallasCerradas = BuscarPuertas();
  todasLasVallas.clear();
  std::vector<eng::Vec3> spawns = Grupo(sala, "Spawnpoints");
  // With no spawn point, playerSpawn keeps its previous value.
  if (!spawns.empty())
    playerSpawn = spawns.front();
  else if (sala)
    eng::Log::Error(sala->name + ": la plantilla de la sala no tiene ningún Spawnpoint.");
}

std::vector<eng::Vec3> CrearInfoNiveles::BuscarPuertas() const {
  const eng::GameObject* sala = salaInstanciada.get();
  return game::ExtensionMethods::GetAllChildPos(sala ? sala->Find("PuertasDeEntrada") : nullptr);
}

void CrearInfoNiveles::AddValla(eng::Vec3 pos) {
  vallasCerradas.push_back(pos);
  todasLasVallas.push_back(pos);
}

void CrearInfoNiveles::DestruirSala() {
  if (eng::GameObject* sala = salaInstanciada.get()) sala->engine().Destroy(sala);
}

TipoSonido CrearInfoNiveles::TipoTurnoRandom() const {
  if (enemigosSpawneables.empty()) return TipoSonido::Empty;
  TempoManager* tm = TempoManager::instance.get();
  // Without a TempoManager there is no random source, so the first family is taken.
  int i = tm ? tm->engine().random.Range(0, static_cast<int>(enemigosSpawneables.size())) : 0;
  return enemigosSpawneables[static_cast<size_t>(i)];
}

}  // namespace game
