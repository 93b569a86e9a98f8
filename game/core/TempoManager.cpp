#include "game/core/TempoManager.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include "engine/core/Engine.h"
#include "game/camera/CamEffects.h"
#include "game/enemies/EntidadEnemiga.h"
#include "game/enemies/SpawnController.h"
#include "game/player/PlayerControl.h"
#include "game/rhythm/AudioControl.h"
#include "game/services/FadeController.h"
#include "game/story/DialogController.h"
#include "game/story/IntroManager.h"
#include "game/thread/HiloGenerator.h"
#include "game/ui/MenuController.h"
#include "game/ui/SaveManager.h"
#include "game/world/Mapa.h"

namespace game {

eng::Ref<TempoManager> TempoManager::instance;

namespace {

constexpr float kTiempoEntreBeatsPorDefecto = 0.15f;
// Seconds of the fade from the Olympus intro into the first room, and of the cut-scene
// before Theseus speaks.
constexpr float kFadeFinIntro = 2.0f;
// Frames a restart waits at most for the reloaded scene before it goes on.
constexpr int kFramesMaximosDeRecarga = 3;

// A pause of n beats, held as -n. The sign of n does not matter (a pause is a length),
// and the most negative int, which has no positive twin, is held as -INT_MAX.
int ContadorDePausa(int beats) {
  if (beats == INT_MIN) return -INT_MAX;
  return -std::abs(beats);
}

// One beat of a pause counter: one step toward 0. Counters are meant to be 0 or
// negative; a positive value written by mistake also runs down instead of holding the
// world still for ever.
void AvanzarContador(int& contador) {
  if (contador < 0)
    ++contador;
  else if (contador > 0)
    --contador;
}

}  // namespace

// ---- Start-up ----------------------------------------------------------------------

void TempoManager::Awake() {
  engine().time.targetFrameRate = 30;
  if (instance && instance.get() != this) {
    // The copy brought by a reload: count the reload and go. Disabled at once so that
    // it never gets a Start even if its end waits for the end of a frame.
    ++instance->vecesReiniciadaLaApp;
    SetEnabled(false);
    engine().Destroy(&gameObject());
    return;
  }
  instance = this;
  gameObject().DontDestroyOnLoad();
  ReiniciamosVariables();
}

void TempoManager::Start() {
  if (instance.get() != this) return;
  engine().time.sleepTimeout = eng::Time::NeverSleep;
  float periodo = tiempoEntreBeats;
  if (!(periodo > 0) || !std::isfinite(periodo)) {
    eng::Log::Warning(gameObject().name + ": tiempoEntreBeats debe ser mayor que 0; se usan 0.15 s.");
    periodo = kTiempoEntreBeatsPorDefecto;
  }
  intervaloTimer_ = static_cast<double>(periodo);
  inicioTimer_ = engine().time.time;
  InvokeRepeating("FakeUpdate", 0.0, intervaloTimer_, [this] { FakeUpdate(); });
}

void TempoManager::OnDestroy() {
  if (instance.get() == this) instance.reset();
}

// ---- The beat step -----------------------------------------------------------------

void TempoManager::FakeUpdate() {
  momentoBeat = inicioTimer_ + static_cast<double>(beatsEjecutados) * intervaloTimer_;
  ++beatsEjecutados;

  // 1. Screens without rhythm: only the scheduled beat sounds stop.
  if (!HayMovimientoRitmico()) {
    if (audioControl && audioControl->rondaPreparada) audioControl->PausarBeat();
    return;
  }

  // 2. The pause counters take their beat.
  AvanzarContador(tempoPausado);
  AvanzarContador(tempoPlayerPausado);

  if (tempoPausado == 0) {
    // 4. The beat advances and the rune track gets it.
    // Wrapped into 0..15 even after a stray write outside it, so the track's entry
    // for the beat always exists.
    contTempo = ((contTempo + 1) % 16 + 16) % 16;
    UpdateRitmo();

    // 5. On Intro and RuneSwap nothing acts.
    if (pantallaDeJuego != PantallaDeJuego::Juego) {
      BorrarNulosDeListas();
      return;
    }

    // 6. A new stanza, then the entities.
    if (contTempo == 0 && spawnController) {
      spawnController->contEstrofas += 1;
      spawnController->ComprobarRespawneos();
    }
    UpdateEntidadesEnemigas();
  } else {
    // 3. The world holds this beat.
    if (audioControl && audioControl->rondaPreparada) audioControl->PausarBeat();
  }

  // 7. The player's beat, even while the world holds.
  if (pantallaDeJuego == PantallaDeJuego::Juego && tempoPlayerPausado == 0) UpdatePlayer();

  // 8.
  BorrarNulosDeListas();
}

void TempoManager::UpdateRitmo() {
  if (!audioControl) return;
  tipoTurno = audioControl->FakeUpdate(contTempo);
  if (!tipoTurno) tipoTurno = std::make_shared<ListaTurno>();
  // The rune track may have gone during its own beat; every call re-reads it.
  if (audioControl && (contTempo == 3 || contTempo == 7 || contTempo == 11 || contTempo == 15))
    audioControl->PrepararSiguienteRondaEnBeat(contTempo);
  if (audioControl && !audioControl->rondaPreparada) audioControl->ReanudarBeat();
}

void TempoManager::UpdateEntidadesEnemigas() {
  UpdateBalas();
  UpdateBats();
  UpdateTrampas();
  UpdateEnemigos();
}

void TempoManager::UpdateBalas() { PasarBeat(listaBalas); }
void TempoManager::UpdateBats() { PasarBeat(listaBats); }
void TempoManager::UpdateTrampas() { PasarBeat(listaTrampas); }
void TempoManager::UpdateEnemigos() { PasarBeat(listaEnemigos); }

void TempoManager::PasarBeat(std::vector<eng::Ref<EntidadEnemiga>>& lista) {
  // The length is read again before every entry: an entity appended to this list
  // during the pass is reached in the same pass. Entries are copied out before the
  // call, since the call may grow the list and move its storage.
  for (size_t i = 0; i < lista.size(); ++i) {
    EntidadEnemiga* e = lista[i].get();
    if (e) e->CallUpdate(contTempo, TurnoEn(tipoTurno, contTempo));
  }
}

void TempoManager::UpdatePlayer() {
  if (player) player->FakeUpdate(contTempo);
}

void TempoManager::BorrarNulosDeListas() {
  auto perdida = [](const eng::Ref<EntidadEnemiga>& r) { return !r; };
  std::erase_if(listaEnemigos, perdida);
  std::erase_if(listaBalas, perdida);
  std::erase_if(listaBats, perdida);
  std::erase_if(listaTrampas, perdida);
}

void TempoManager::ReiniciamosVariables() {
  pantallaDeJuego = PantallaDeJuego::MenuInicial;
  tempoPausado = 0;
  tempoPlayerPausado = 0;
  contTempo = 0;
  listaEnemigos.clear();
  listaBalas.clear();
  listaBats.clear();
  listaTrampas.clear();
  // A fresh empty list: the old one still belongs to the rune track.
  tipoTurno = std::make_shared<ListaTurno>();
}

// ---- Operations for the rest of the game -----------------------------------------

void TempoManager::PausarTempo(int beatsAPausar) { tempoPausado = ContadorDePausa(beatsAPausar); }

void TempoManager::PausarTempoPlayer(int beatsAPausar) {
  if (player) player->controlActivo = beatsAPausar == 0;
  tempoPlayerPausado = ContadorDePausa(beatsAPausar);
}

void TempoManager::MatarEnemigo(int beatsAPausar) {
  tempoPausado = ContadorDePausa(beatsAPausar);
  if (audioControl) audioControl->SonidoEnemigoMuerto();
  if (camEffects) camEffects->MatarEnemigo();
}

void TempoManager::ReiniciamosJuego() {
  engine().time.timeScale = 1;
  ReiniciamosVariables();
  engine().scenes.ReloadActive();
}

void TempoManager::ReinicioDirecto() { StartSequence(ReinicioDirectoRutina()); }

eng::Sequence TempoManager::EsperarEscenaNueva() {
  // The reload happens at the end of the frame that asked for it, and the fresh
  // managers start at the beginning of the next; a request made between frames waits
  // one frame more.
  const MenuController* anterior = menuController.get();
  for (int i = 0; i < kFramesMaximosDeRecarga; ++i) {
    co_await eng::NextFrame{};
    if (menuController.get() != anterior) co_return;
  }
}

eng::Sequence TempoManager::ReinicioDirectoRutina() {
  ReiniciamosJuego();
  co_await EsperarEscenaNueva();
  // The fresh scene's managers have registered and started by now.
  if (!saveManager || !menuController) co_return;
  const int grimorio = saveManager->GetUltimoGrimorioUsado();
  if (hiloGenerator) hiloGenerator->hiloRecorrido = std::max(0, saveManager->GetHiloEnUltimoGrimorioUsado());
  menuController->IniciarEnPackDeSalas(grimorio);
}

void TempoManager::BotonRevivirPulsado() { StartSequence(ReinicioDirectoRevivir()); }

eng::Sequence TempoManager::ReinicioDirectoRevivir() {
  ++vecesSeguidasRevividoPorAnuncio;
  const int pasillo = mapa ? mapa->ultZonaSeguraSala : 0;
  ReiniciamosJuego();
  co_await EsperarEscenaNueva();
  if (!menuController) co_return;
  if (hiloGenerator && saveManager)
    hiloGenerator->hiloRecorrido = std::max(0, saveManager->GetHiloEnUltimoPasilloUsado());
  menuController->IniciarEnSala(pasillo);
  if (dialogController) {
    dialogController->indexDialogoHades = vecesSeguidasRevividoPorAnuncio;
    dialogController->EmpezarDialogo(IDDialogo::Revivir);
  }
}

void TempoManager::CompletarSalaFX() {
  if (player) player->controlActivo = false;
  tempoPausado = -8;
  tempoPlayerPausado = -8;
  if (audioControl) audioControl->SonidoPuerta();
  if (camEffects) camEffects->CamShake(0.075f);
}

void TempoManager::ReiniciarTempoAPosInicial() {
  contTempo = 15;
  if (audioControl) audioControl->ColocarMarcoAlInicio();
}

void TempoManager::CompletarIntroOlimpo() {
  ReiniciarTempoAPosInicial();
  if (introManager) introManager->CambiarEscenaIntro(IntroScene::Ninguno);
  pantallaDeJuego = PantallaDeJuego::Cinematica;
  if (mapa) mapa->CambiarSalaActual(SalaActual::Sala_0);
  if (menuController) menuController->ActivarBotonBackDesdeJuego(true);
  if (fadeController) fadeController->FadeOut(kFadeFinIntro);
  CancelInvoke("EmpezarDialogoTeseoSala0");
  Invoke("EmpezarDialogoTeseoSala0", kFadeFinIntro, [this] { EmpezarDialogoTeseoSala0(); });
}

void TempoManager::EmpezarDialogoTeseoSala0() {
  pantallaDeJuego = PantallaDeJuego::Cinematica;
  if (dialogController) dialogController->EmpezarDialogo(IDDialogo::TeseoPresentacion);
}

void TempoManager::ReiniciarEstrofa() {
  tempoPausado = 0;
  contTempo = 0;
}

bool TempoManager::AlgunBatEnCasilla(const eng::Vec3& pos) const {
  for (const auto& r : listaBats) {
    const EntidadEnemiga* bat = r.get();
    if (bat && bat->gameObject().activeInHierarchy() && bat->pos == pos) return true;
  }
  return false;
}

bool TempoManager::HayMovimientoRitmico(PantallaDeJuego p) {
  return p == PantallaDeJuego::Juego || p == PantallaDeJuego::Intro || p == PantallaDeJuego::RuneSwap;
}

bool TempoManager::EsPantallaDeMenu(PantallaDeJuego p) {
  return p == PantallaDeJuego::MenuInicial || p == PantallaDeJuego::PopUpObjeto || p == PantallaDeJuego::Pausa ||
         p == PantallaDeJuego::RuneSwap || p == PantallaDeJuego::GameOver;
}

std::vector<eng::Ref<EntidadEnemiga>>* TempoManager::ListaDe(TipoEntidadEnemiga tipo) {
  switch (tipo) {
    case TipoEntidadEnemiga::Enemigo:
      return &listaEnemigos;
    case TipoEntidadEnemiga::Bala:
      return &listaBalas;
    case TipoEntidadEnemiga::Bat:
      return &listaBats;
    case TipoEntidadEnemiga::Trampa:
      return &listaTrampas;
  }
  return nullptr;
}

}  // namespace game
