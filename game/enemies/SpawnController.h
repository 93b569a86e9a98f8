#pragma once
// Brings enemy entities onto the board and takes them off again: makes or recycles an
// enemy of a family for a track slot, keeps one pool of inactive entities per kind,
// registers entities in the registry's lists (where they stay, active or pooled, for
// the life of the scene), brings killed enemies back some stanzas later, clears the
// board of the areas left behind on every room change, and summons Pseudologos when
// the run is flagged.
//
// The enemy templates sit at fixed indices by family (IndicePlantilla); the scene
// builder fills them from the enemy catalogue, with the containers for enemies and
// for projectiles.
#include <array>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "game/core/TipoEntidadEnemiga.h"
#include "game/core/TipoSonido.h"
#include "game/enemies/CasillasDeSala.h"

namespace game {

class AudioControl;
class CrearInfoNiveles;
class EntidadEnemiga;
class Mapa;

class SpawnController : public eng::Behaviour {
 public:
  static constexpr int kNumPlantillas = 9;

  // Stanzas counted since the scene was loaded; the beat step adds 1 on every beat 0.
  int contEstrofas = 0;
  eng::Ref<eng::GameObject> torretaContainer;                    // authored: parent of enemies
  eng::Ref<eng::GameObject> balaContainer;                       // authored: parent of bullets, beams and bats
  std::array<eng::Template, kNumPlantillas> plantillasEnemigos;  // authored, by IndicePlantilla
  eng::Ref<Mapa> mapa;
  eng::Ref<eng::GameObject> player;  // the player's placement
  eng::Ref<AudioControl> audioControl;
  std::vector<eng::Ref<EntidadEnemiga>> enemigosInactivos;
  std::vector<eng::Ref<EntidadEnemiga>> balasInactivas;
  std::vector<eng::Ref<EntidadEnemiga>> batsInactivos;
  std::vector<eng::Ref<EntidadEnemiga>> trampasInactivas;
  std::vector<TipoSonido> listaRespawneo;  // families waiting to come back, oldest first
  std::vector<int> listaRespawneoTimer;    // the stanza count from which each may come back

  // Registers in the registry (TempoManager::spawnController).
  void Awake() override;
  // Takes the map, the rune track and the player's placement from the registry.
  void Start() override;

  // Brings an enemy of family `tipoEnemigo` onto the board for track slot
  // `indexSpawneo` (-1: the family's first slot, or 0).
  virtual void SpawnearEnemigo(TipoSonido tipoEnemigo, int indexSpawneo);
  // The first pooled entity of that kind and family, left in its pool; or none.
  EntidadEnemiga* BuscarEnPooling(TipoEntidadEnemiga tipo, TipoSonido familia) const;
  // Out of its pool; into its kind's registry list if not there yet.
  void CrearEntidadEnemiga(EntidadEnemiga* e);
  // Into its kind's pool: not colliding, object inactive.
  void DesactivarEntidadEnemiga(EntidadEnemiga* e);
  void OrdenarTorretaEnSuPadre(eng::GameObject* o);
  void OrdenarBalaBatEnSuPadre(eng::GameObject* o);
  void PrepararParaRespawneo(TipoSonido tipoARespawnear, int estrofasParaRespawneo);
  // Brings back the oldest queued family if its stanza has come. Called by the beat
  // step on every beat 0, after counting the stanza.
  virtual void ComprobarRespawneos();
  void Respawnear();
  void ReiniciarListaRespawneo();
  // Every room change (the map): pool the enemies, bullets and traps of every other
  // area and forget pending respawns.
  virtual void DesactivarEnemigosYaExistentes();
  // Summons Pseudologos in the next room the player is in.
  virtual void SpawnearPseudologo();
  void FakeEstrofaUpdate();

  // The template index of a family; -1 for Empty, Random and values that are no family.
  static int IndicePlantilla(TipoSonido familia);
  // The pool of a kind; nullptr for a value that is not a kind.
  std::vector<eng::Ref<EntidadEnemiga>>* PoolDe(TipoEntidadEnemiga tipo);
  const std::vector<eng::Ref<EntidadEnemiga>>* PoolDe(TipoEntidadEnemiga tipo) const;

  // Seconds between two looks, while the player is in a corridor, for a room to
  // summon Pseudologos in.
  static constexpr double kEsperaPseudologoEnPasillo = 5.0;

  // The walls and floor of `info` as hashed sets, for the projectiles' tile tests.
  const CasillasDeSala& Casillas(const CrearInfoNiveles* info);

 private:
  eng::Sequence SecuenciaPseudologo();
  void CopiarReferencias();
  // A new entity from the family's template, at the origin; none without a template.
  EntidadEnemiga* Crear(TipoSonido familia);
  int ultimoIdEntidad_ = 0;
  CasillasDeSala casillas_;
};

}  // namespace game
