#pragma once
// The base of everything on the board that is not the player and acts on the beat:
// shooting enemies, bullets, laser beams, bats, spike traps and the bosses.
//
// It holds what they share: family (the rune they act on) and kind (the registry list
// and pool they belong to), the logical tile `pos`, being put on the board and
// switched on at the beat of its spawn slot, the on-beat look, the tile test against
// the player, and death. Entities are recycled through the spawner's pools and stay
// in the registry's lists while pooled, so a concrete beat routine first checks that
// its object is active. Each concrete class overrides the five operations below; the
// base versions only write the object's name and a fixed text to the log as an error.
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "engine/core/Vec3.h"
#include "engine/render/Sprite.h"
#include "game/core/SalaActual.h"
#include "game/core/TipoEntidadEnemiga.h"
#include "game/core/TipoSonido.h"

namespace eng {
class SpriteRenderer;
}

namespace game {

class AudioControl;
class Mapa;
class SpawnController;
class PlayerControl;
class CrearInfoNiveles;

class EntidadEnemiga : public eng::Behaviour {
 public:
  // Name of the children that mark where an entity fires from.
  static constexpr const char* kNombreSpawnpoint = "BalaSpawnpoint";
  // Where an entity that is off the board stands.
  static constexpr eng::Vec3 kFueraDelTablero{0, 0, -100};

  std::string idEnemigo;                                                // the family's identifier (authored)
  TipoEntidadEnemiga tipoEntidadEnemiga = TipoEntidadEnemiga::Enemigo;  // authored
  TipoSonido tipoSonido = TipoSonido::Empty;                            // authored: the rune it acts on
  eng::Template plantillaBala;                                          // authored: what it fires
  // Authored: the kind of what plantillaBala makes, the pool a reusable one waits in.
  TipoEntidadEnemiga tipoEntidadBala = TipoEntidadEnemiga::Bala;
  std::vector<eng::Ref<eng::GameObject>> balaSpawnpoint;  // fire points, taken at first set-up
  eng::Ref<eng::GameObject> GO;
  eng::Ref<eng::SpriteRenderer> spr;
  eng::Ref<eng::GameObject> transformSpr;   // the on-beat scale applies here
  std::vector<const eng::Sprite*> sprites;  // authored: 0 idle, the others per class
  int spriteadoDisparando = 4;
  float intensidadBala = 1;
  float sizeBala = 1;
  bool entidadIntensificada = false;
  int indexSpawneo = 0;  // the track slot whose beat it waits for
  int estrofasEntreDisparos = 2;
  int estrofaActual = 0;
  int contTempo = -1;
  bool yaSpawneadoFisicamente = false;
  bool esPooling = false;
  int ultimaEstrofaDisparo = -1;
  SalaActual salaActual = SalaActual::Ninguna;  // the area it was last switched on in
  CrearInfoNiveles* infoSalaActual = nullptr;
  // It takes part in collisions; false while pooled.
  bool activada = false;
  // Logical tile; off the board while switched off.
  eng::Vec3 pos = kFueraDelTablero;
  // Collisions are ignored while true.
  bool intocable = false;
  eng::Ref<AudioControl> audioControl;
  eng::Ref<Mapa> mapa;
  eng::Ref<SpawnController> spawnController;
  eng::Ref<PlayerControl> player;
  eng::Ref<eng::GameObject> playerTransform;
  bool cargadoManual = false;
  // Unique within the scene, given by the spawner when first registered; it stays with
  // the object through pooling, so one bullet can be followed from dump to dump.
  int idEntidad = 0;

  // 1. The beat, with the rune that acts on it.
  virtual void CallUpdate(int tempo, TipoSonido turnoActual);
  // 2. The player shares its tile.
  virtual void TocadoPorPlayer();
  // 3. Reset per-life state when switched on.
  virtual void ReiniciarVariables();
  // 4. Aim or place its fire points when switched on.
  virtual void ReposicionarSpawnBalas();
  // 5. Be fired from `spawnpoint` on beat `tempoDeSpawn` by the entity `idInvocador`.
  virtual void SpawnBala(eng::GameObject* spawnpoint, int tempoDeSpawn, const std::string& idInvocador);

  // Enemies and traps start up through StartEnemigo; projectiles override this.
  void Start() override { StartEnemigo(); }
  void StartEnemigo();
  void PrimerSpawneo(Mapa* mapa, eng::GameObject* player, SpawnController* spawner, int indexSpawneo,
                     bool spawneadoManualmenteEnEditor);
  void Spawnear(bool spawneadoManualmenteEnEditor);
  eng::Sequence EsperandoParaSpawnearFisicamente();
  void ApagarFisico();
  void EncenderFisico();
  void ActualizarPosicion();
  virtual void DetectarColision();
  void Morir();
  void DestruirBala();
  void EscalarBeat(bool recibeBeat);
  void ColorearBeat(bool recibeBeat);
  void EscalarYColorearBeat(bool recibeBeat);
  void AsignarseATorretaContainer();

  // Attempts of one tile search before a spawn is dropped, and how far from the player
  // (strictly more than) a spawned entity must stand.
  static constexpr int kIntentosDeSpawneo = 20;
  static constexpr float kDistanciaMinimaAlPlayer = 2.0f;

  // The spawn slot's beat, or the beat before it, has come.
  static bool EsMomentoDeEncender(int contTempo, int indexSpawneo);

 protected:
  void CargarPrimeraVez();
  // Shows sprites[i] when the picture exists.
  void MostrarSprite(size_t i);
  // The bookkeeping every shooter (Theseus too) does on each beat before its own rule:
  // nothing while switched off or while the player is in another area; the beat noted;
  // nothing more until it stands on the board; the firing picture's count-down; the
  // stanza count at beat 0. False when the beat passes it by.
  bool ContarBeatDeTirador(int tempo);
  // The map's current area; Ninguna without a map.
  SalaActual SalaDelMapa() const;
  CrearInfoNiveles* InfoDelMapa() const;
  // Tile tests on the map's current room: a bullet-stopping wall; its floor (true when
  // the room lists no floor). Without a room, no wall and all floor.
  bool EsMuroDeLaSala(const eng::Vec3& t) const;
  bool EsSueloDeLaSala(const eng::Vec3& t) const;
  void CopiarReferenciasDelRegistro();

 private:
  eng::SequenceId esperaSpawn_ = 0;
};

}  // namespace game
