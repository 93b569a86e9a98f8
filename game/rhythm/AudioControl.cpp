#include "game/rhythm/AudioControl.h"

#include <algorithm>
#include <string>

#include "engine/audio/Audio.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/render/SpriteRenderer.h"
#include "game/core/TempoManager.h"
#include "game/enemies/SpawnController.h"
#include "game/ui/SaveManager.h"
#include "game/world/CrearInfoNiveles.h"
#include "game/world/Mapa.h"
// The Olympus scenery (and its wind) comes with the intro; until the intro manager is
// part of the game there is no wind to pause.
#if __has_include("game/story/IntroManager.h")
#include "game/story/IntroManager.h"
#define LAB_CON_INTRO 1
#endif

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
    eng::Log::Error(gameObject().name + ": AudioControl sin GORitmo; la pista no sonará.");
  }

  if (TempoManager* tm = TempoManager::instance.get()) {
    tiempoEntreBeats = tm->tiempoEntreBeats;
    mapa = tm->mapa;
    spawnController = tm->spawnController;
    saveManager = tm->saveManager;
  }

  // Sound packs and effects: the effect source, the filters' cut-offs, the first pack.
  fuenteEfectos = gameObject().GetComponent<eng::AudioSource>();
  if (eng::Audio* a = audio()) {
    a->SetHighPassCutoff(corteFiltroPasoAlto);
    a->SetLowPassCutoff(corteFiltroPasoBajo);
  }
  CargarPackDeSonidosInicial();

  AsegurarPistaCompleta();

  // The cards, in hierarchy order below their parent, and where each one sits.
  sprCartas.clear();
  posCartas.clear();
  if (padreCartas) {
    for (auto* spr : padreCartas->GetComponentsInChildren<eng::SpriteRenderer>(true)) {
      if (&spr->gameObject() == padreCartas) continue;
      sprCartas.emplace_back(spr);
      posCartas.push_back(spr->gameObject().localPosition);
    }
  }
  ActualizarCartas();
}

void AudioControl::Update() {
  TempoManager* tm = TempoManager::instance.get();
  if (!tm) return;
  eng::Input* input = engine().services.input;
  bool escape = input && input->GetKeyDown(eng::Key::Escape);
  if (escape && tm->pantallaDeJuego == PantallaDeJuego::RuneSwap) {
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
  tipoTurno->resize(static_cast<size_t>(kSlots), TipoSonido::Empty);
}

// ---- beat and scheduling ------------------------------------------------------------

eng::Audio* AudioControl::audio() const { return engine().services.audio; }

int64_t AudioControl::TickActual() const {
  TempoManager* tm = TempoManager::instance.get();
  return tm ? tm->beatsEjecutados - 1 : 0;
}

double AudioControl::TiempoSegunRelojes() const {
  eng::Audio* a = audio();
  TempoManager* tm = TempoManager::instance.get();
  double momento = tm ? tm->momentoBeat : engine().time.time;
  return a ? a->AudioTimeOf(momento) : momento;
}

double AudioControl::Ahora() {
  double segunRelojes = TiempoSegunRelojes();
  if (!rondaPreparada) return segunRelojes;
  return rejilla_.Seguir(TickActual(), segunRelojes, static_cast<double>(tiempoEntreBeats));
}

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
  int d = Normalizado(slot - contTempo);
  ProgramarSlot(slot, Ahora() - T + d * T);
}

ListaTurnoCompartida AudioControl::FakeUpdate(int tempo) {
  contTempo = tempo;
  MoverMarco(contTempo);
  return tipoTurno;
}

void AudioControl::PrepararSiguienteRondaEnBeat(int numBeat) {
  const double T = tiempoEntreBeats;
  double ahora = Ahora();
  for (int k = 0; k < 4; ++k) ProgramarSlot(numBeat + 4 + k, ahora + (3 + k) * T);
}

void AudioControl::ReanudarBeat() {
  // A new grid through the moment the current beat fell due.
  if (eng::Audio* a = audio()) a->AnchorGameClock();
  const double T = tiempoEntreBeats;
  double ahora = TiempoSegunRelojes();
  rejilla_.Anclar(TickActual(), ahora, T);
  rondaPreparada = true;
  for (int d = 0; d < kSlots; ++d) ProgramarSlot(contTempo + d, ahora - T + d * T);
}

void AudioControl::PausarBeat() {
  rondaPreparada = false;
  rejilla_.Soltar();
  for (auto& fuente : audioRitmo)
    if (fuente) fuente->Stop();
}

void AudioControl::ColocarMarcoAlInicio() {
  contTempo = 15;
  MoverMarco(0);
}

void AudioControl::MoverMarco(int carta) {
  if (!marcoCartas || carta < 0 || static_cast<size_t>(carta) >= posCartas.size()) return;
  marcoCartas->localPosition = posCartas[static_cast<size_t>(carta)];
}

// ---- changing the track ---------------------------------------------------------------

void AudioControl::CambiarRuna(int indexRuna, TipoSonido tipoRuna) {
  if (indexRuna < 0 || indexRuna >= kSlots) {
    eng::Log::Warning(gameObject().name + ": CambiarRuna fuera de la pista: " + std::to_string(indexRuna));
    return;
  }
  AsegurarPistaCompleta();
  (*tipoTurno)[static_cast<size_t>(indexRuna)] = tipoRuna;
  ActualizarCartas();
  ReprogramarSlot(indexRuna);
}

void AudioControl::AddSonidoConcreto(int indexSonido, TipoSonido tipoSonido) { CambiarRuna(indexSonido, tipoSonido); }

TipoSonido AudioControl::AddSonido(int indexSonido) {
  TipoSonido nuevo = TipoSonido::Empty;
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
  do {
    i = SeleccionarIndexRandomACambiar();
  } while (!CheckearSiHayMasRunasIguales(i));
  TipoSonido t = AddSonido(i);
  if (spawnController) spawnController->SpawnearEnemigo(t, i);
}

int AudioControl::SeleccionarIndexRandomACambiar() {
  int r = engine().random.Range(0, kSlots);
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
      if (auto* fuente = audioRitmo[static_cast<size_t>(i)].get()) fuente->Stop();
    }
  }
  ActualizarCartas();
}

void AudioControl::PonerSonidoBaseDeSala() {
  if (!mapa || !mapa->infoSalaActual) return;
  PonerRitmoPropio(mapa->infoSalaActual->sonidoBase);
}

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
  *conserva = false;
  switch (tipo) {
    case TipoSonido::Empty:
      return nullptr;
    case TipoSonido::Fire:
      return spriteCartas[0];
    case TipoSonido::Fatuo:
      return spriteCartas[1];
    case TipoSonido::Laser:
      return spriteCartas[2];
    case TipoSonido::Slime:
      return spriteCartas[3];
    case TipoSonido::Vampiro:
      return spriteCartas[4];
    case TipoSonido::Arana:
      return spriteCartas[5];
    case TipoSonido::Pinchos:
      return spriteCartas[6];
    case TipoSonido::Teseo:
      return spriteCartas[7];
    default:
      *conserva = true;
      return nullptr;
  }
}

void AudioControl::ActualizarCartas() {
  int activos = 0;
  for (size_t i = 0; i < sprCartas.size(); ++i) {
    TipoSonido runa = TurnoEn(tipoTurno, static_cast<int>(i));
    bool conserva = false;
    const eng::Sprite* dibujo = SpriteDeRuna(runa, &conserva);
    if (auto* carta = sprCartas[i].get(); carta && !conserva) carta->sprite = dibujo;
    if (runa != TipoSonido::Empty) ++activos;
  }
  if (mapa) mapa->MostrarBaldosas(activos);
  ReconfigurarMusica();
}

void AudioControl::SemiOcultarRuna(int indexRuna, bool ocultar) {
  if (indexRuna < 0 || static_cast<size_t>(indexRuna) >= sprCartas.size()) return;
  if (auto* carta = sprCartas[static_cast<size_t>(indexRuna)].get())
    carta->color = eng::Color(1, 1, 1, ocultar ? 0.5f : 1.0f);
}

void AudioControl::ReconfigurarMusica() {
  for (int i = 0; i < kSlots; ++i) {
    eng::AudioSource* fuente = audioRitmo[static_cast<size_t>(i)].get();
    if (!fuente) continue;
    eng::AudioClipRef querido = SonidoSegunTipo(TurnoEn(tipoTurno, i));
    if (fuente->clip() != querido) fuente->SetClip(querido);
  }
}

// ---- sound packs and effects ----------------------------------------------------------

eng::AudioClipRef AudioControl::SonidoSegunTipo(TipoSonido tipo) const {
  if (!packSonidoActual) return nullptr;
  return packSonidoActual->ClipDeRuna(tipo);
}

void AudioControl::PlaySonido(TipoSonido tipo) { PlaySonido(SonidoSegunTipo(tipo)); }

void AudioControl::PlaySonido(const eng::AudioClipRef& clip) {
  if (clip && fuenteEfectos) fuenteEfectos->PlayOneShot(clip);
}

void AudioControl::SonidoClick() {
  if (packSonidoActual) PlaySonido(packSonidoActual->clickSFX);
}
void AudioControl::SonidoGameOver() {
  if (packSonidoActual) PlaySonido(packSonidoActual->morirSFX);
}
void AudioControl::SonidoPuerta() {
  if (packSonidoActual) PlaySonido(packSonidoActual->puertaSFX);
}
void AudioControl::SonidoEnemigoMuerto() {
  if (packSonidoActual) PlaySonido(packSonidoActual->enemigoMuertoSFX);
}
void AudioControl::SonidoNuevoObjeto() {
  if (packSonidoActual) PlaySonido(packSonidoActual->objetoNuevoSFX);
}

void AudioControl::CargarPackDeSonidosInicial() {
  // Without the saved state nothing was stored: the pack in use stays.
  std::string guardado = saveManager        ? saveManager->GetPackSonidosEnString()
                         : packSonidoActual ? std::string(Nombre(packSonidoActual->tipoPackSonidos))
                                            : std::string();
  for (const auto& pack : packsDeSonido) {
    if (pack && !guardado.empty() && Nombre(pack->tipoPackSonidos) == guardado) {
      packSonidoActual = pack;
      ReconfigurarMusica();
      return;
    }
  }
  packSonidoActual = packsDeSonido.empty() ? nullptr : packsDeSonido.front();
}

void AudioControl::CambiarPackDeSonidos(int indexPack) {
  if (indexPack < 0 || static_cast<size_t>(indexPack) >= packsDeSonido.size() ||
      !packsDeSonido[static_cast<size_t>(indexPack)]) {
    eng::Log::Warning(gameObject().name + ": no hay pack de sonidos " + std::to_string(indexPack));
    return;
  }
  packSonidoActual = packsDeSonido[static_cast<size_t>(indexPack)];
  if (saveManager) saveManager->SetPackSonidos(packSonidoActual->tipoPackSonidos);
  CargarPackDeSonidosInicial();
}

void AudioControl::CambiarPackDeSonidos(PackSonidos packSonidosElegido) {
  for (const auto& pack : packsDeSonido) {
    if (pack && pack->tipoPackSonidos == packSonidosElegido) {
      packSonidoActual = pack;
      break;
    }
  }
  if (saveManager && packSonidoActual) saveManager->SetPackSonidos(packSonidoActual->tipoPackSonidos);
}

void AudioControl::SonidoModoDiscoteca(bool modoDisco) {
  if (eng::Audio* a = audio()) {
    a->SetHighPassEnabled(modoDisco);
    a->SetLowPassEnabled(modoDisco);
  }
}

namespace {
[[maybe_unused]] eng::GameObject* Puntero(eng::GameObject* g) { return g; }
[[maybe_unused]] eng::GameObject* Puntero(const eng::Ref<eng::GameObject>& g) { return g.get(); }
}  // namespace

eng::GameObject* AudioControl::EscenaOlimpo() const {
#ifdef LAB_CON_INTRO
  if (TempoManager* tm = TempoManager::instance.get(); tm && tm->introManager)
    return Puntero(tm->introManager->escenaOlimpo);
#endif
  return nullptr;
}

void AudioControl::PausarVientoOlimpo(bool pausar) {
  if (!vientoOlimpoBuscado) {
    vientoOlimpoBuscado = true;
    if (eng::GameObject* olimpo = EscenaOlimpo()) vientoOlimpo = olimpo->GetComponentInChildren<eng::AudioSource>(true);
  }
  eng::AudioSource* viento = vientoOlimpo.get();
  if (!viento || !viento->gameObject().activeInHierarchy()) return;
  if (pausar)
    viento->Pause();
  else
    viento->UnPause();
}

// ---- rune swap ------------------------------------------------------------------------

void AudioControl::SalirDelModoRuneSwap() {
  if (menuCambioRuna) menuCambioRuna->SetActive(false);
  if (TempoManager* tm = TempoManager::instance.get()) tm->pantallaDeJuego = PantallaDeJuego::Juego;
  SonidoModoDiscoteca(false);
  pulsoMenuCambiarRuna = false;
}

}  // namespace game
