/*
 * Keeps the rune list, the card row and the scheduled sounds in step. Start makes the sources and
 * copies the registry's references. ReanudarBeat then lays a grid and schedules a whole stanza,
 * FakeUpdate moves the position, and PrepararSiguienteRondaEnBeat renews the schedule four slots
 * at a time until PausarBeat drops it. Edits write into the shared list and go through
 * ActualizarCartas, which redraws the cards and hands out clips. Rune swap mode is watched from
 * Update, apart from the beat.
 */
#include "game/rhythm/AudioControl.h"

#include <algorithm>
#include <string>

#include "engine/audio/Audio.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "game/core/TempoManager.h"
#include "game/enemies/SpawnController.h"
#include "game/story/IntroManager.h"
#include "game/ui/SaveManager.h"
#include "game/world/CrearInfoNiveles.h"
#include "game/world/Mapa.h"

namespace game {

void AudioControl::Awake() { TempoManager::Registrar(&TempoManager::audioControl, this); }

void AudioControl::Start() {
  // The slot sources, silent until scheduled.
  if (GORitmo) {
    for (int i = 0; i < kSlots; ++i) {
      auto* fuente = GORitmo->AddComponent<eng::AudioSource>();
      fuente->playOnAwake = false;
      audioRitmo[static_cast<size_t>(i)] = fuente;
    }
  } else {
    // The 16 references stay empty; scheduling, stopping and clip changes all test for that, so
    // runes and cards go on working in silence.
    eng::Log::Error(gameObject().name + ": AudioControl sin GORitmo; la pista no sonará.");
  }

  // These copies must come before the calls below: loading the pack reads saveManager, and drawing
  // the cards tells mapa which tiles to show.
  if (TempoManager* tm = TempoManager::instance.get()) {
    tiempoEntreBeats = tm->tiempoEntreBeats;
    mapa = tm->mapa;
    spawnController = tm->spawnController;
    saveManager = tm->saveManager;
  }

  // Sound packs and effects: the effect source, the filters' cut-offs, the first pack.
  sonidos.fuenteEfectos = gameObject().GetComponent<eng::AudioSource>();
  sonidos.PonerCortes(audio());
  // The filters sit on the whole mix and outlive the scene: every scene starts with
  // them off, and the area it starts in switches them on if it is a corridor.
  SonidoModoDiscoteca(false);
  CargarPackDeSonidosInicial();

  AsegurarPistaCompleta();

  cartas.Recoger();
  ActualizarCartas();
}

void AudioControl::Update() {
  TempoManager* tm = TempoManager::instance.get();
  if (!tm) return;
  eng::Input* input = engine().services.input;
  bool escape = input && input->GetKeyDown(eng::Key::Escape);
  if (escape && tm->pantallaDeJuego == PantallaDeJuego::RuneSwap) {
    // The flag makes the filters switch on once per opening instead of on each frame. Leaving
    // clears it, so the next opening switches them on again.
    SalirDelModoRuneSwap();
  } else if (tm->pantallaDeJuego == PantallaDeJuego::RuneSwap && !pulsoMenuCambiarRuna) {
    pulsoMenuCambiarRuna = true;
    SonidoModoDiscoteca(true);
  }
}

void AudioControl::AsegurarPistaCompleta() {
  if (!tipoTurno) tipoTurno = std::make_shared<ListaTurno>();
  if (tipoTurno->size() == static_cast<size_t>(kSlots)) return;
  eng::Log::Error(gameObject().name + ": la pista tiene " + std::to_string(tipoTurno->size()) +
                  " runas en vez de 16; se completa con Empty.");
  // Resizing works on the shared list itself and keeps the leading runes: 14 runes gain Empty in
  // slots 14 and 15, while 18 lose their last two.
  tipoTurno->resize(static_cast<size_t>(kSlots), TipoSonido::Empty);
}

// ---- beat and scheduling ------------------------------------------------------------

eng::Audio* AudioControl::audio() const { return engine().services.audio; }

// Zero-based index of the current beat on the grid: with beatsEjecutados at 5 it is 4.
int64_t AudioControl::TickActual() const {
  TempoManager* tm = TempoManager::instance.get();
  return tm ? tm->beatsEjecutados - 1 : 0;
}

// Without an audio service the game time itself is returned, and without the registry the present
// frame's time stands in for the beat's moment.
double AudioControl::TiempoSegunRelojes() const {
  eng::Audio* a = audio();
  TempoManager* tm = TempoManager::instance.get();
  double momento = tm ? tm->momentoBeat : engine().time.time;
  return a ? a->AudioTimeOf(momento) : momento;
}

// A stopped track has no grid to follow, so the clocks' own reading is used. While it plays, the
// grid's answer replaces that reading, which keeps small clock differences out of the spacing
// between onsets.
double AudioControl::Ahora() {
  double segunRelojes = TiempoSegunRelojes();
  if (!rondaPreparada) return segunRelojes;
  return rejilla_.Seguir(TickActual(), segunRelojes, static_cast<double>(tiempoEntreBeats));
}

// Any whole number is accepted as a slot: 19 means slot 3 and -1 means slot 15. The earlier start
// is cancelled before the lateness test, so a rejected time never leaves an old one pending.
void AudioControl::ProgramarSlot(int slot, double inicio) {
  eng::AudioSource* fuente = audioRitmo[static_cast<size_t>(Normalizado(slot))].get();
  if (!fuente) return;
  fuente->Stop();
  // A beat whose moment the mix has already passed is not played late: on a resume the
  // slot a beat behind and the one due at the late tick would otherwise both start at
  // once, off the grid and on top of each other. They sound again on the next stanza.
  if (eng::Audio* a = audio(); a && inicio < a->Time()) return;
  fuente->PlayScheduled(inicio);
}

void AudioControl::ReprogramarSlot(int slot) {
  const double T = tiempoEntreBeats;
  // Beats from the current one forward to the slot, wrapped to 0..15. With contTempo 14 and slot
  // 1, -13 becomes 3 and the sound starts at now + 2T. The current slot gives 0, hence now - T,
  // normally already past.
  int d = Normalizado(slot - contTempo);
  ProgramarSlot(slot, Ahora() - T + d * T);
}

ListaTurnoCompartida AudioControl::FakeUpdate(int tempo) {
  contTempo = tempo;
  cartas.MoverMarco(contTempo);
  return tipoTurno;
}

void AudioControl::PrepararSiguienteRondaEnBeat(int numBeat) {
  const double T = tiempoEntreBeats;
  double ahora = Ahora();
  // Expects numBeat to be the current beat. At beat 12 the slots 16..19 wrap to 0..3; slot 0 comes
  // up four ticks later and sounds one beat ahead, so it starts at now + 3T. A start already
  // pending for a slot is replaced, not doubled.
  for (int k = 0; k < 4; ++k) ProgramarSlot(numBeat + 4 + k, ahora + (3 + k) * T);
}

void AudioControl::ReanudarBeat() {
  // A new grid through the moment the current beat fell due.
  if (eng::Audio* a = audio()) a->AnchorGameClock();
  const double T = tiempoEntreBeats;
  // Read from the clocks and not through Ahora, which would still follow the old grid if the track
  // was playing. The game clock has to be anchored first because this reading depends on that
  // mapping.
  double ahora = TiempoSegunRelojes();
  rejilla_.Anclar(TickActual(), ahora, T);
  rondaPreparada = true;
  // Covers now - T to now + 14T. After ColocarMarcoAlInicio contTempo is 15, so slot 0 has d = 1
  // and starts exactly at now.
  for (int d = 0; d < kSlots; ++d) ProgramarSlot(contTempo + d, ahora - T + d * T);
}

// contTempo is left alone, so a later ReanudarBeat goes on from the same beat.
void AudioControl::PausarBeat() {
  rondaPreparada = false;
  rejilla_.Soltar();
  for (auto& fuente : audioRitmo)
    if (fuente) fuente->Stop();
}

void AudioControl::ColocarMarcoAlInicio() {
  contTempo = 15;
  cartas.MoverMarco(0);
}

// ---- changing the track ---------------------------------------------------------------

void AudioControl::CambiarRuna(int indexRuna, TipoSonido tipoRuna) {
  if (indexRuna < 0 || indexRuna >= kSlots) {
    eng::Log::Warning(gameObject().name + ": CambiarRuna fuera de la pista: " + std::to_string(indexRuna));
    return;
  }
  AsegurarPistaCompleta();
  (*tipoTurno)[static_cast<size_t>(indexRuna)] = tipoRuna;
  // The new clip is handed to the source before the slot is scheduled again, so the coming start
  // already carries the new rune.
  ActualizarCartas();
  ReprogramarSlot(indexRuna);
}

void AudioControl::AddSonidoConcreto(int indexSonido, TipoSonido tipoSonido) { CambiarRuna(indexSonido, tipoSonido); }

TipoSonido AudioControl::AddSonido(int indexSonido) {
  TipoSonido nuevo = TipoSonido::Empty;
  // Without a map or a current room the slot is emptied.
  if (mapa && mapa->infoSalaActual) nuevo = mapa->infoSalaActual->TipoTurnoRandom();
  CambiarRuna(indexSonido, nuevo);
  return TurnoEn(tipoTurno, Normalizado(indexSonido));
}

void AudioControl::AddSonidoYEnemigo() {
  if (!mapa || !mapa->infoSalaActual || mapa->infoSalaActual->enemigosSpawneables.empty()) return;
  // A pattern of values that are no runes could leave no slot to take; with real runes
  // some slot is always empty or shares its rune.
  bool algunoLibre = false;
  for (int i = 0; i < kSlots && !algunoLibre; ++i) algunoLibre = CheckearSiHayMasRunasIguales(i);
  if (!algunoLibre) {
    eng::Log::Warning(gameObject().name + ": AddSonidoYEnemigo no encuentra una casilla que cambiar.");
    return;
  }
  int i = 0;
  // The test above guarantees an end. An empty slot is accepted on the first draw; on a full track
  // the draws repeat until they hit a rune that also stands elsewhere, so the last rune of a kind
  // is not overwritten.
  do {
    i = SeleccionarIndexRandomACambiar();
  } while (!CheckearSiHayMasRunasIguales(i));
  TipoSonido t = AddSonido(i);
  if (spawnController) spawnController->SpawnearEnemigo(t, i);
}

int AudioControl::SeleccionarIndexRandomACambiar() {
  int r = engine().random.Range(0, kSlots);
  // Looks at every slot once, starting after r and ending on r itself: r = 14 tries 15, 0, 1 and
  // so on up to 14. Only a track with no empty slot reaches the second draw.
  for (int k = 1; k <= kSlots; ++k) {
    int s = (r + k) % kSlots;
    if (TurnoEn(tipoTurno, s) == TipoSonido::Empty) return s;
  }
  return engine().random.Range(0, kSlots);
}

bool AudioControl::CheckearSiHayMasRunasIguales(int indexRuna) const {
  TipoSonido propia = TurnoEn(tipoTurno, indexRuna);
  if (propia == TipoSonido::Empty) return true;
  for (int j = 0; j < static_cast<int>(tipoTurno->size()); ++j)
    if (j != indexRuna && (*tipoTurno)[static_cast<size_t>(j)] == propia) return true;
  return false;
}

void AudioControl::BorrarSonidos(TipoSonido sonidoAVaciar) {
  AsegurarPistaCompleta();
  for (int i = 0; i < kSlots; ++i) {
    auto& runa = (*tipoTurno)[static_cast<size_t>(i)];
    if (sonidoAVaciar == TipoSonido::Empty || runa == sonidoAVaciar) {
      runa = TipoSonido::Empty;
      // Emptying the list entry does not take back a start already scheduled, so the source is
      // stopped too.
      if (auto* fuente = audioRitmo[static_cast<size_t>(i)].get()) fuente->Stop();
    }
  }
  ActualizarCartas();
}

void AudioControl::PonerSonidoBaseDeSala() {
  if (!mapa || !mapa->infoSalaActual) return;
  PonerRitmoPropio(mapa->infoSalaActual->sonidoBase);
}

// A pattern of another length is ignored and the track stays as it was. Clips change at once, but
// no start times are touched.
void AudioControl::PonerRitmoPropio(const std::vector<TipoSonido>& ritmoNuevo) {
  if (ritmoNuevo.size() != static_cast<size_t>(kSlots)) return;
  // Into the same list: the registry holds it too.
  AsegurarPistaCompleta();
  std::copy(ritmoNuevo.begin(), ritmoNuevo.end(), tipoTurno->begin());
  ActualizarCartas();
}

// ---- queries ------------------------------------------------------------------------

bool AudioControl::EsMiTurno(TipoSonido tipoACheckear) const { return TurnoEn(tipoTurno, contTempo) == tipoACheckear; }

bool AudioControl::ComprobarSiHaySonidosDe(TipoSonido sonidoABuscar) const {
  return std::find(tipoTurno->begin(), tipoTurno->end(), sonidoABuscar) != tipoTurno->end();
}

bool AudioControl::ComprobarSiTodosLosSonidosSon(TipoSonido sonidoABuscar) const {
  return std::all_of(tipoTurno->begin(), tipoTurno->end(), [&](TipoSonido t) { return t == sonidoABuscar; });
}

// ---- cards and clips ------------------------------------------------------------------

const eng::Sprite* AudioControl::SpriteDeRuna(TipoSonido tipo, bool* conserva) const {
  return cartas.SpriteDeRuna(tipo, conserva);
}

// Common last step of the track edits. The result of drawing goes straight to the map, and the
// clips follow the same list.
void AudioControl::ActualizarCartas() {
  int activos = cartas.Dibujar(tipoTurno);
  if (mapa) mapa->MostrarBaldosas(activos);
  ReconfigurarMusica();
}

void AudioControl::SemiOcultarRuna(int indexRuna, bool ocultar) { cartas.SemiOcultar(indexRuna, ocultar); }

void AudioControl::ReconfigurarMusica() {
  for (int i = 0; i < kSlots; ++i) {
    eng::AudioSource* fuente = audioRitmo[static_cast<size_t>(i)].get();
    if (!fuente) continue;
    TipoSonido runa = TurnoEn(tipoTurno, i);
    eng::AudioClipRef querido = SonidoSegunTipo(runa);
    // The place goes first, so a beat already scheduled sounds where its new rune sits.
    float lugar = PackYFiltros::PanDeRuna(runa);
    // Pan and clip are set only when they differ, since this runs over all slots after a single
    // edit and unchanged ones should not be disturbed.
    if (fuente->pan() != lugar) fuente->SetPan(lugar);
    if (fuente->clip() != querido) fuente->SetClip(querido);
  }
}

// ---- sound packs and effects ----------------------------------------------------------

eng::AudioClipRef AudioControl::SonidoSegunTipo(TipoSonido tipo) const { return sonidos.ClipDeRuna(tipo); }

void AudioControl::PlaySonido(TipoSonido tipo) { PlaySonido(SonidoSegunTipo(tipo)); }

void AudioControl::PlaySonido(const eng::AudioClipRef& clip) { sonidos.Play(clip); }

// This and the four effects after it look up the pack when called, so a new pack counts from the
// next effect on; with no pack they do nothing.
void AudioControl::SonidoClick() {
  if (sonidos.packSonidoActual) PlaySonido(sonidos.packSonidoActual->clickSFX);
}
void AudioControl::SonidoGameOver() {
  if (sonidos.packSonidoActual) PlaySonido(sonidos.packSonidoActual->morirSFX);
}
void AudioControl::SonidoPuerta() {
  if (sonidos.packSonidoActual) PlaySonido(sonidos.packSonidoActual->puertaSFX);
}
void AudioControl::SonidoEnemigoMuerto() {
  if (sonidos.packSonidoActual) PlaySonido(sonidos.packSonidoActual->enemigoMuertoSFX);
}
void AudioControl::SonidoNuevoObjeto() {
  if (sonidos.packSonidoActual) PlaySonido(sonidos.packSonidoActual->objetoNuevoSFX);
}

void AudioControl::CargarPackDeSonidosInicial() {
  // Without the saved state nothing was stored: the pack in use stays.
  const PackSonidosRef& actual = sonidos.packSonidoActual;
  std::string guardado = saveManager ? saveManager->GetPackSonidosEnString()
                         : actual    ? std::string(Nombre(actual->tipoPackSonidos))
                                     : std::string();
  // A name that cannot be chosen falls through to the first pack.
  if (sonidos.ElegirPorNombre(guardado)) {
    ReconfigurarMusica();
    return;
  }
  sonidos.ElegirPrimero();
}

void AudioControl::CambiarPackDeSonidos(int indexPack) {
  if (!sonidos.ElegirIndice(indexPack)) {
    eng::Log::Warning(gameObject().name + ": no hay pack de sonidos " + std::to_string(indexPack));
    return;
  }
  // Must come before the reload, which reads the choice back from saveManager and would otherwise
  // select the previously saved pack again.
  if (saveManager) saveManager->SetPackSonidos(sonidos.packSonidoActual->tipoPackSonidos);
  CargarPackDeSonidosInicial();
}

void AudioControl::CambiarPackDeSonidos(PackSonidos packSonidosElegido) {
  sonidos.Elegir(packSonidosElegido);
  if (saveManager && sonidos.packSonidoActual) saveManager->SetPackSonidos(sonidos.packSonidoActual->tipoPackSonidos);
}

void AudioControl::SonidoModoDiscoteca(bool modoDisco) { PackYFiltros::Filtros(audio(), modoDisco); }

namespace {
// The intro's scenery may be held as a plain pointer or as a reference.
[[maybe_unused]] eng::GameObject* Puntero(eng::GameObject* g) { return g; }
[[maybe_unused]] eng::GameObject* Puntero(const eng::Ref<eng::GameObject>& g) { return g.get(); }
}  // namespace

eng::GameObject* AudioControl::EscenaOlimpo() const {
  if (TempoManager* tm = TempoManager::instance.get(); tm && tm->introManager)
    return Puntero(tm->introManager->escenaOlimpo);
  return nullptr;
}

void AudioControl::PausarVientoOlimpo(bool pausar) {
  // The scenery is looked up only until vientoOlimpoBuscado is set; later calls pass nullptr.
  sonidos.PausarViento(sonidos.vientoOlimpoBuscado ? nullptr : EscenaOlimpo(), pausar);
}

// ---- rune swap ------------------------------------------------------------------------

void AudioControl::SalirDelModoRuneSwap() {
  if (menuCambioRuna) menuCambioRuna->SetActive(false);
  // The screen has to change along with the flag: if it stayed on RuneSwap with the flag cleared,
  // the next Update would switch the filters on again.
  if (TempoManager* tm = TempoManager::instance.get()) tm->pantallaDeJuego = PantallaDeJuego::Juego;
  SonidoModoDiscoteca(false);
  pulsoMenuCambiarRuna = false;
}

}  // namespace game
