#pragma once
// The rune track and the game's sounds: the 16 runes of the stanza, their beat sounds
// scheduled ahead on the audio clock, the card row with its beat marker (FilaDeCartas),
// the sound packs with the one-shot effects of the current one and the two filters that
// muffle the music (PackYFiltros), and the watch and exit steps of rune swap mode.
//
// The track. `tipoTurno` holds one rune per beat; the beat step keeps the very same
// list in TempoManager::tipoTurno, so a change here is seen by the next dispatch. Every
// slot has its own source on GORitmo that sounds the slot's rune from the current pack
// one beat ahead of the game step: slot s starts one beat period before the tick on
// which the beat counter becomes s.
//
// The beat grid. "Now" for every scheduling call is the audio-clock time at which the
// current beat fell due (TempoManager::momentoBeat on the audio clock), never the time
// the late tick happens to run at; and while the track plays on, that time is read from
// one grid (RejillaBeats), so every onset lies on first onset + k × T. A pause, a
// screen without rhythm or a room change stops the track and the next start lays a
// new grid.
//
// The beat operations are virtual so that tests of the beat clock can put a recording
// track in its place.
#include <array>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "engine/core/Vec3.h"
#include "game/core/ListaTurno.h"
#include "game/core/PackSonidos.h"
#include "game/core/TipoSonido.h"
#include "game/rhythm/CrearPackSonidos.h"
#include "game/rhythm/FilaDeCartas.h"
#include "game/rhythm/PackYFiltros.h"
#include "game/rhythm/RejillaBeats.h"

namespace eng {
class Audio;
class AudioSource;
class GameObject;
struct Sprite;
}  // namespace eng

namespace game {

class Mapa;
class SpawnController;
class SaveManager;

class AudioControl : public eng::Behaviour {
 public:
  static constexpr int kSlots = 16;

  // ---- the track
  // Exactly 16 runes, entry i for slot i; the first pattern is authored.
  ListaTurnoCompartida tipoTurno = std::make_shared<ListaTurno>(kSlots, TipoSonido::Empty);
  // The beat last handed in by the beat step; -1 at creation, 15 after ColocarMarcoAlInicio.
  int contTempo = -1;
  // Beat period in seconds, copied from the registry before the first frame.
  float tiempoEntreBeats = 0.15f;
  // The slot sources, made on GORitmo before the first frame.
  eng::GameObject* GORitmo = nullptr;  // authored
  std::array<eng::Ref<eng::AudioSource>, kSlots> audioRitmo;
  // True while the slot sources are scheduled on the audio clock.
  bool rondaPreparada = false;

  // ---- the cards: the row of 16 cards and the beat marker
  FilaDeCartas cartas;

  // ---- references from the registry, copied before the first frame
  eng::Ref<Mapa> mapa;
  eng::Ref<SpawnController> spawnController;
  eng::Ref<SaveManager> saveManager;

  // ---- sound packs and effects: the packs, the effect source, the filters, the wind
  PackYFiltros sonidos;

  // ---- rune swap
  eng::GameObject* menuCambioRuna = nullptr;  // authored: the rune swap panel
  // The filters were switched on for the open panel.
  bool pulsoMenuCambiarRuna = false;

  // Registers in the registry (TempoManager::audioControl).
  void Awake() override;
  // The slot sources, the registry references, the packs and filters, the cards.
  void Start() override;
  // The watch and exit steps of rune swap mode.
  void Update() override;

  // ---- beat and scheduling (the beat step calls these)
  // contTempo = tempo; the marker moves to card tempo. Returns the track list itself.
  virtual ListaTurnoCompartida FakeUpdate(int tempo);
  // Schedules slots numBeat+4 .. numBeat+7 at now + 3T .. now + 6T.
  virtual void PrepararSiguienteRondaEnBeat(int numBeat);
  // rondaPreparada = true; schedules all 16 slots from the current beat.
  virtual void ReanudarBeat();
  // rondaPreparada = false; stops all 16 slot sources.
  virtual void PausarBeat();
  // contTempo = 15 and the marker on card 0: the next counted beat is beat 0.
  virtual void ColocarMarcoAlInicio();

  // ---- changing the track
  void CambiarRuna(int indexRuna, TipoSonido tipoRuna);
  void AddSonidoConcreto(int indexSonido, TipoSonido tipoSonido);
  // A random family of the current room into the slot; returns the slot's rune.
  TipoSonido AddSonido(int indexSonido);
  // A new rune of the room on a slot that may be overwritten, and an enemy for it.
  void AddSonidoYEnemigo();
  // A slot to receive a new rune, preferring empty slots.
  int SeleccionarIndexRandomACambiar();
  // The slot is empty, or its rune also stands in another slot.
  bool CheckearSiHayMasRunasIguales(int indexRuna) const;
  // Every slot of that rune (every slot for Empty) becomes Empty and stops.
  void BorrarSonidos(TipoSonido sonidoAVaciar);
  // The current room's base pattern, when it has exactly 16 runes.
  virtual void PonerSonidoBaseDeSala();
  // An imposed pattern, when it has exactly 16 runes.
  void PonerRitmoPropio(const std::vector<TipoSonido>& ritmoNuevo);

  // ---- queries
  bool EsMiTurno(TipoSonido tipoACheckear) const;
  bool ComprobarSiHaySonidosDe(TipoSonido sonidoABuscar) const;
  bool ComprobarSiTodosLosSonidosSon(TipoSonido sonidoABuscar) const;

  // ---- cards and clips
  void ActualizarCartas();
  void SemiOcultarRuna(int indexRuna, bool ocultar);
  // Gives every slot source the clip of its rune in the current pack; reschedules nothing.
  void ReconfigurarMusica();
  // The card picture of a rune; nullptr for Empty (a blank card). `conserva` is set for
  // runes that keep the picture the card had (Pseudologo, Random, unknown values).
  const eng::Sprite* SpriteDeRuna(TipoSonido tipo, bool* conserva) const;

  // ---- sound packs and effects
  eng::AudioClipRef SonidoSegunTipo(TipoSonido tipo) const;
  void PlaySonido(TipoSonido tipo);
  virtual void PlaySonido(const eng::AudioClipRef& clip);
  void SonidoClick();
  virtual void SonidoGameOver();
  virtual void SonidoPuerta();
  virtual void SonidoEnemigoMuerto();
  void SonidoNuevoObjeto();
  void CargarPackDeSonidosInicial();
  void CambiarPackDeSonidos(int indexPack);
  void CambiarPackDeSonidos(PackSonidos packSonidosElegido);
  virtual void SonidoModoDiscoteca(bool modoDisco);
  void PausarVientoOlimpo(bool pausar);

  // ---- rune swap
  void SalirDelModoRuneSwap();

  // The grid the beat sounds lie on (for tests and the state dump).
  const RejillaBeats& rejilla() const { return rejilla_; }

 private:
  eng::Audio* audio() const;
  // A track of another length (a fault of the scene data) is cut or filled to 16.
  void AsegurarPistaCompleta();
  // Tick of the beat timer that the current beat came from, and the audio time at
  // which it fell due by the clocks' own mapping.
  int64_t TickActual() const;
  double TiempoSegunRelojes() const;
  // "Now" of the scheduling rule: the audio time of the current beat.
  double Ahora();
  void ProgramarSlot(int slot, double inicio);
  void ReprogramarSlot(int slot);
  // The intro's Olympus scenery, or nullptr.
  eng::GameObject* EscenaOlimpo() const;
  static int Normalizado(int slot) { return ((slot % kSlots) + kSlots) % kSlots; }

  RejillaBeats rejilla_;
};

}  // namespace game
