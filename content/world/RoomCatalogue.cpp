/*
 * Turns parsed room files into the descriptions the game's map works with. GameRooms reads a
 * folder and caches the result, Build sorts the rooms and passes each to Describe, and Game keeps
 * one finished catalogue built without enemies. The caches last for the whole process.
 */
#include "content/world/RoomCatalogue.h"

#include <algorithm>
#include <map>

#include "content/world/RoomFolder.h"
#include "content/world/RoomNames.h"
#include "engine/core/Log.h"

namespace content {

// Olympus gets no template, so plantillaSala keeps its default there and callers must allow for
// that.
std::shared_ptr<game::CrearInfoNiveles> RoomCatalogue::Describe(const RoomFile& r, const EnemyBuilder& enemies) {
  auto d = std::make_shared<game::CrearInfoNiveles>();
  if (r.idSala != RoomNames::kOlimpo) d->plantillaSala = RoomTemplate::Build(r, enemies);
  d->idSala = static_cast<game::SalaActual>(r.idSala);
  d->tipoSala = static_cast<game::CrearInfoNiveles::TipoSala>(r.tipoSala);
  d->contieneDialogo = static_cast<game::IDDialogo>(r.contieneDialogo);
  d->camaraFija = r.camaraFija;
  d->iniciaConHilo = r.iniciaConHilo;
  d->numHabitacion = r.numHabitacion;
  d->hiloNecesarioParaCompletarse = r.hiloNecesarioParaCompletarse;
  d->centroSala = r.centroSala;
  if (!r.spawnpoints.empty()) d->playerSpawn = r.spawnpoints.front();
  // Cleared so that the file's runes replace any default track instead of being appended to it.
  d->sonidoBase.clear();
  for (int s : r.sonidoBase) d->sonidoBase.push_back(static_cast<game::TipoSonido>(s));
  for (int s : r.enemigosSpawneables) d->enemigosSpawneables.push_back(static_cast<game::TipoSonido>(s));
  d->hiloMinimoParaSpawneo = r.hiloMinimoParaSpawneo;
  d->hiloMinimoParaNuevoSonido = r.hiloMinimoParaNuevoSonido;
  d->hiloEntreSpawneos = r.hiloEntreSpawneos;
  d->hiloEntreNuevosSonidos = r.hiloEntreNuevosSonidos;
  d->estrofasParaRespawn = r.estrofasParaRespawn;
  return d;
}

// Sorts pointers by idSala, with Olympus keyed as 1000: ids 3, Olympus, 2 come out as 2, 3,
// Olympus. Equal ids keep their input order.
Catalogo RoomCatalogue::Build(const std::vector<RoomFile>& rooms, const EnemyBuilder& enemies) {
  std::vector<const RoomFile*> orden;
  for (const RoomFile& r : rooms) orden.push_back(&r);
  auto clave = [](const RoomFile* r) { return r->idSala == RoomNames::kOlimpo ? 1000 : r->idSala; };
  std::stable_sort(orden.begin(), orden.end(),
                   [&](const RoomFile* a, const RoomFile* b) { return clave(a) < clave(b); });
  Catalogo out;
  for (const RoomFile* r : orden) out.push_back(Describe(*r, enemies));
  return out;
}

// The returned reference stays valid because map entries do not move. Later edits on disk are not
// seen, and read errors are logged only on the first call.
const std::vector<RoomFile>& RoomCatalogue::GameRooms(const std::string& roomsFolder) {
  static std::map<std::string, std::vector<RoomFile>> porCarpeta;
  auto it = porCarpeta.find(roomsFolder);
  if (it != porCarpeta.end()) return it->second;
  std::vector<RoomError> errores;
  std::vector<RoomFile> leidas = RoomFolder::ReadAll(roomsFolder, &errores);
  for (const RoomError& e : errores) eng::Log::Error(e.ToString());
  return porCarpeta.emplace(roomsFolder, std::move(leidas)).first->second;
}

const std::vector<RoomFile>& RoomCatalogue::GameRooms() { return GameRooms(RoomFolder::DefaultFolder()); }

const Catalogo& RoomCatalogue::Game() {
  static const Catalogo catalogo = Build(GameRooms());
  return catalogo;
}

}  // namespace content
