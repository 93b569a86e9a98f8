#pragma once
// The labyrinth's map: the catalogue of every room and corridor, the one that is
// current, and the tile questions the player, the thread and the enemies ask of it
// (may one step here, may the thread pass here, is this an exit). Moving into another
// area destroys the old room's instance, builds the new one from its template, places
// the player and tells the other managers (track, thread, spawner, camera, banner,
// dialogue, saves). It also keeps the rune-swap tiles of the live room and the
// player's rune-swap hint.
//
// Registers itself in the registry at creation and copies the references it uses
// before its first frame (and again, for any that were still missing, when a room
// change needs them).
#include <memory>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "engine/core/Vec3.h"
#include "game/core/SalaActual.h"

namespace game {

class AudioControl;
class SpawnController;
class PlayerControl;
class HiloGenerator;
class CamRatio;
class SaveManager;
class CamEffects;
class CrearInfoNiveles;
class BaldosaCambiarRunas;

class Mapa : public eng::Behaviour {
 public:
  eng::Ref<AudioControl> audioControl;
  eng::Ref<SpawnController> spawnController;
  eng::Ref<PlayerControl> player;
  eng::Ref<HiloGenerator> hilo;
  eng::Ref<CamRatio> camRatio;
  eng::Ref<SaveManager> saveManager;
  eng::Ref<eng::GameObject> barraRitmica;   // the rhythm bar shown in rooms
  eng::Ref<eng::GameObject> mapaContainer;  // parent of the live room instance
  int salasCompletadas = 0;                 // rooms completed in this run
  eng::Vec3 centroSalaActual;
  SalaActual salaActual = SalaActual::Sala_0;
  eng::Ref<CamEffects> camEffects;
  std::vector<std::shared_ptr<CrearInfoNiveles>> listaSalas;  // the catalogue
  CrearInfoNiveles* infoSalaActual = nullptr;                 // the current area, or none
  std::vector<eng::Ref<BaldosaCambiarRunas>> listaBaldosas;   // rune-swap tiles of the live room
  bool textoPulsarEspacioActivo = false;
  int ultZonaSeguraSala = 0;  // numHabitacion of the last corridor entered

  void Awake() override;
  void Start() override;

  void CambiarSalaActual(SalaActual nuevaSala);

  bool EsPisable(eng::Vec3 pos) const;
  bool EsHilable(eng::Vec3 pos) const;
  bool EsSalidaDeSala(eng::Vec3 pos) const;
  // The current room's walkable tiles themselves (not a copy); empty with no room.
  std::vector<eng::Vec3>& BaldosasDisponiblesParaSpawneo();
  void AbrirValla(eng::Vec3 vallaPos, bool abrimos);
  bool SalaActualEsPasillo() const;
  // The first entry with that id; the catalogue's first entry when none has it.
  CrearInfoNiveles* BuscarInfoSala(SalaActual id) const;
  // The id of the first entry with that number; Sala_0 when none has it.
  SalaActual BuscarSalaPorIndex(int index) const;
  void SetearSalasCompletadas(int n);
  void GuardarNuevaSalaAlcanzada();

  // Rune-swap tiles.
  void AddBaldosa(BaldosaCambiarRunas* tile);
  void ReiniciarListaBaldosas();
  void MostrarBaldosas(int cantSonidosActivos);
  void CheckearSiTextoPulsarEspacioActivo();
  bool EsBaldosaCambioRunasActiva(eng::Vec3 pos) const;

 private:
  void CopiarReferencias();
};

}  // namespace game
