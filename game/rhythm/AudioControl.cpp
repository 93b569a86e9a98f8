#include "game/rhythm/AudioControl.h"

#include "game/core/TempoManager.h"

namespace game {

void AudioControl::Awake() { TempoManager::Registrar(&TempoManager::audioControl, this); }

ListaTurnoCompartida AudioControl::FakeUpdate(int tempo) {
  contTempo = tempo;
  // The rhythm code adds: the beat marker moves over card `tempo`.
  return tipoTurno;
}

void AudioControl::PrepararSiguienteRondaEnBeat(int /*numBeat*/) {
  // The rhythm code adds: schedule slots numBeat+4 .. numBeat+7 on the audio clock.
}

void AudioControl::ReanudarBeat() {
  rondaPreparada = true;
  // The rhythm code adds: schedule all 16 slot sources from the current beat.
}

void AudioControl::PausarBeat() {
  rondaPreparada = false;
  // The rhythm code adds: stop the 16 slot sources.
}

void AudioControl::ColocarMarcoAlInicio() {
  contTempo = 15;
  // The rhythm code adds: the beat marker moves to card 0.
}

void AudioControl::SonidoEnemigoMuerto() {
  // The rhythm code adds: a one-shot of the pack's enemigoMuertoSFX.
}

void AudioControl::SonidoModoDiscoteca(bool /*activar*/) {
  // The rhythm code adds: the high-pass and low-pass filters of the track on or off.
}

void AudioControl::PonerSonidoBaseDeSala() {
  // The rhythm code adds: the current room's sonidoBase becomes the track.
}

void AudioControl::SonidoPuerta() {
  // The rhythm code adds: a one-shot of the pack's puertaSFX.
}

void AudioControl::SonidoGameOver() {
  // The rhythm code adds: a one-shot of the pack's morirSFX.
}

void AudioControl::PlaySonido(const eng::AudioClipRef& /*clip*/) {
  // The rhythm code adds: a one-shot of the clip on the effect source.
}

}  // namespace game
