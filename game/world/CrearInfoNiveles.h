#pragma once
// The description of one room or corridor of the labyrinth: which template builds it
// and the rules it plays by (its base track, the families that may appear, the thread
// thresholds, the quota). One description per area, shared by every scene load of the
// process; the map keeps them all in its catalogue and builds the current one.
//
// The tile lists are rebuilt from the live instance every time the room is built: the
// template's root carries the six groups "Baldosas", "TriggersSalida", "Antibalas",
// "BaldosasReorder", "PuertasDeEntrada" and "Spawnpoints", whose direct children mark
// tiles by their world positions.
#include <cstdint>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "engine/core/Vec3.h"
#include "game/core/IDDialogo.h"
#include "game/core/SalaActual.h"
#include "game/core/TipoSonido.h"

namespace game {

class CrearInfoNiveles {
 public:
  enum class TipoSala : int32_t { Sala = 0, Pasillo = 1 };

  eng::Template plantillaSala;  // the room's geometry and objects (none for Olympus)
  SalaActual idSala = SalaActual::Ninguna;
  TipoSala tipoSala = TipoSala::Sala;
  IDDialogo contieneDialogo = IDDialogo::None;
  bool camaraFija = false;
  bool iniciaConHilo = false;
  int numHabitacion = 0;
  int hiloNecesarioParaCompletarse = 0;
  eng::Vec3 centroSala;
  eng::Vec3 playerSpawn;  // rebuilt from "Spawnpoints" at every instancing
  std::vector<eng::Vec3> entradasSala;
  std::vector<eng::Vec3> salidasSala;
  std::vector<TipoSonido> sonidoBase = std::vector<TipoSonido>(16, TipoSonido::Empty);
  std::vector<TipoSonido> enemigosSpawneables;
  int hiloMinimoParaSpawneo = 0;
  int hiloMinimoParaNuevoSonido = 0;
  int hiloEntreSpawneos = 0;
  int hiloEntreNuevosSonidos = 0;
  int estrofasParaRespawn = 25;

 private:
  eng::Ref<eng::GameObject> salaInstanciada;

 public:
  std::vector<eng::Vec3> baldosas;            // walkable tiles
  std::vector<eng::Vec3> baldosasSalida;      // exit tiles
  std::vector<eng::Vec3> muroAntibalas;       // tiles that stop bullets and bats
  std::vector<eng::Vec3> casillasCambioRuna;  // rune-swap tiles
  std::vector<eng::Vec3> vallasCerradas;      // tiles of `baldosas` that may not be entered now
  std::vector<eng::Vec3> todasLasVallas;      // every exit door added while the room is live

  // Builds the live instance under the map's room container, then reads its tiles.
  void InstanciarSala();
  // Rebuilds the tile lists and playerSpawn from the live instance.
  void CargarInfoSalaActual();
  // The positions of the entrance doors of the live instance.
  std::vector<eng::Vec3> BuscarPuertas() const;
  // An exit door, shut: into vallasCerradas and todasLasVallas.
  void AddValla(eng::Vec3 pos);
  // Destroys the live instance, if there is one.
  void DestruirSala();
  // A family drawn from enemigosSpawneables, or Empty when it is empty.
  TipoSonido TipoTurnoRandom() const;

  eng::GameObject* SalaInstanciada() const { return salaInstanciada.get(); }
};

}  // namespace game
