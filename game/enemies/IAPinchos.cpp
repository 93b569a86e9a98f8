/*
 * Keeps a spike trap in step with the rune track. FakeUpdate flips the spikes on matching beats,
 * while InicializarPinchos works out their phase afresh. Both go through SacarPinchos, which sets
 * the flag and the picture and tests the player's tile. A beat heard while the player is in
 * another area clears `inicializados`, so the first beat back recalculates before it flips.
 */
#include "game/enemies/IAPinchos.h"

#include "game/core/TempoManager.h"
#include "game/player/PlayerControl.h"
#include "game/rhythm/AudioControl.h"

namespace game {

void IAPinchos::Start() {
  contTempo = -1;
  StartEnemigo();
}

void IAPinchos::InicializarPinchos() {
  TempoManager* tm = TempoManager::instance.get();
  if (contTempo == -1 && tm) contTempo = tm->contTempo;
  // The authored start state stays as authored: the phase is counted on a copy.
  bool fuera = pinchosEmpiezanFuera;
  const ListaTurnoCompartida pista = tm ? tm->tipoTurno : nullptr;
  // The current beat is left out because FakeUpdate flips for it itself. With an authored start of
  // in and Pinchos runes on 2 and 6, initialising at beat 6 counts one flip, so out, and that
  // beat's own flip then draws them in.
  for (int i = 0; i < contTempo; ++i)
    if (TurnoEn(pista, i) == TipoSonido::Pinchos) fuera = !fuera;
  SacarPinchos(fuera);
  inicializados = true;
}

void IAPinchos::SacarPinchos(bool sacamos) {
  pinchosFuera = sacamos;
  MostrarSprite(sacamos ? 1 : 0);
  // The flag must be set by now, since TocadoPorPlayer ignores spikes that are in. Initialising to
  // out can therefore hurt the player at once, just as a flip can.
  if (sacamos) DetectarColision();
}

void IAPinchos::DetectarColision() {
  if (!player) CopiarReferenciasDelRegistro();
  if (PlayerControl* p = player.get(); p && p->pos == pos) TocadoPorPlayer();
}

void IAPinchos::TocadoPorPlayer() {
  if (!activada || intocable || !pinchosFuera) return;
  if (PlayerControl* p = player.get()) p->RecibirGolpe(idEnemigo);
}

void IAPinchos::CallUpdate(int tempo, TipoSonido turnoActual) { EscalarBeat(FakeUpdate(tempo, turnoActual)); }

bool IAPinchos::FakeUpdate(int tempo, TipoSonido turnoActual) {
  contTempo = tempo;
  if (!gameObject().activeInHierarchy() || salaActual != SalaDelMapa()) {
    inicializados = false;
    return false;
  }
  if (!inicializados) InicializarPinchos();
  if (turnoActual == tipoSonido && pinchosEnFuncionamiento) {
    SacarPinchos(!pinchosFuera);
    // True when they came out, so the trap does not swell on the beats that draw them in.
    return pinchosFuera;
  }
  return false;
}

void IAPinchos::ActivarPinchos(bool activamos) {
  pinchosEnFuncionamiento = activamos;
  InicializarPinchos();
  if (!activamos) {
    MostrarSprite(0);
    pinchosFuera = false;
    inicializados = false;
  }
}

// Pausing leaves the spikes in the phase the track implies, whereas ActivarPinchos(false) shows
// them in.
void IAPinchos::ReanudarPinchos(bool reanudar) {
  pinchosEnFuncionamiento = reanudar;
  InicializarPinchos();
}

void IAPinchos::ComprobarSiHayAlgunSonidoDePinchos() {
  TempoManager* tm = TempoManager::instance.get();
  if (!audioControl) CopiarReferenciasDelRegistro();
  // The rune track's own answer; the registry keeps the very same list without it.
  bool hay = false;
  if (audioControl) {
    hay = audioControl->ComprobarSiHaySonidosDe(tipoSonido);
  } else if (tm) {
    for (int i = 0; i < 16; ++i) hay = hay || TurnoEn(tm->tipoTurno, i) == tipoSonido;
  }
  // Acts when the answer changes; repeated calls with the same track do nothing.
  if (hay) {
    if (!pinchosEnFuncionamiento) {
      pinchosEnFuncionamiento = true;
      InicializarPinchos();
    }
  } else if (pinchosEnFuncionamiento) {
    const TipoSonido ahora = tm ? TurnoEn(tm->tipoTurno, tm->contTempo) : TipoSonido::Empty;
    if (audioControl && ahora != tipoSonido) audioControl->PlaySonido(tipoSonido);
    ActivarPinchos(false);
  }
}

}  // namespace game
