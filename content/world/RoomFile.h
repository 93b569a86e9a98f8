#pragma once
// One room or corridor as its designer wrote it: the header fields of its room
// description and everything the character grid places (see docs/rooms.md). Values of
// the game's shared vocabulary (areas, runes, dialogues) are held as their numbers.
//
// A RoomFile is plain data: the room reader fills it, the room template builder turns
// it into the room's object tree, the room checker proves it sound.
#include <map>
#include <string>
#include <vector>

#include "engine/core/Vec3.h"

namespace content {

// A room-change trigger on an exit tile: where it leads.
struct RoomExit {
  eng::Vec3 pos;
  char label = '1';
  bool fin = false;  // the way out of the labyrinth: the run ends here
  int destino = 0;   // area value (unused when fin)
  std::string destinoNombre;
};

// An enemy or a spike trap placed by hand on a tile.
struct RoomEnemy {
  eng::Vec3 pos;
  char label = 'a';
  int familia = 0;                    // rune value
  int indexSpawneo = 0;               // track slot it waits for
  bool pinchosEmpiezanFuera = false;  // spike traps: spikes out at beat 0
  int line = 0, column = 0;
};

struct RoomFile {
  std::string path;

  // Header: the room description's own fields.
  int idSala = 0;
  std::string idSalaNombre;
  int tipoSala = 0;  // 0 room, 1 corridor
  int contieneDialogo = 0;
  bool camaraFija = false;
  bool iniciaConHilo = false;
  int numHabitacion = 0;
  int hiloNecesarioParaCompletarse = 0;
  eng::Vec3 centroSala;
  bool centroSalaEscrito = false;  // false: the centre of the grid's tiles
  std::vector<int> sonidoBase = std::vector<int>(16, 0);
  std::vector<int> enemigosSpawneables;
  int hiloMinimoParaSpawneo = 0;
  int hiloMinimoParaNuevoSonido = 0;
  int hiloEntreSpawneos = 0;
  int hiloEntreNuevosSonidos = 0;
  int estrofasParaRespawn = 25;
  eng::Vec3 origen;  // world position of the grid's top-left cell

  // What the grid places, each list in reading order (rows top to bottom, left to right).
  std::vector<eng::Vec3> baldosas;        // every walkable tile
  std::vector<eng::Vec3> baldosasSalida;  // exit tiles
  std::vector<eng::Vec3> muroAntibalas;   // walls that stop bullets and bats
  std::vector<eng::Vec3> casillasCambioRuna;
  std::vector<eng::Vec3> puertasDeEntrada;
  std::vector<eng::Vec3> spawnpoints;
  std::vector<eng::Vec3> puertasDeSalida;  // exit doors (closed until the thread opens them)
  std::vector<eng::Vec3> grimorios;
  std::vector<RoomExit> salidas;
  std::vector<RoomEnemy> trampas;
  std::vector<RoomEnemy> enemigos;

  std::vector<std::string> plano;  // the grid as written
  int planoLinea = 0;              // file line of the grid's first row

  // File line of each header key as written ("sonidoBase", "salida 1", ...), for messages.
  std::map<std::string, int> lineas;
  int LineOf(const std::string& key) const;
};

}  // namespace content
