#pragma once
// The rune track and the game's sounds: the 16 runes of the stanza, their beat sounds
// scheduled ahead on the audio clock, the card row with its beat marker, and the
// one-shot effects of the current sound pack.
//
// This header holds what the beat clock needs of it; the rune track's own work
// (scheduling slot sources, cards, sound packs, filters) is filled in by the rhythm
// code on top of these members. The beat operations are virtual so that tests can
// put a recording track in its place.
#include "engine/audio/AudioClip.h"
#include "engine/core/Behaviour.h"
#include "game/core/ListaTurno.h"
#include "game/core/TipoSonido.h"

namespace game {

class AudioControl : public eng::Behaviour {
 public:
  // The track: exactly 16 runes, entry i for slot i. The beat step keeps this same
  // list in TempoManager::tipoTurno.
  ListaTurnoCompartida tipoTurno = std::make_shared<ListaTurno>(16, TipoSonido::Empty);
  // The beat last handed in by the beat step; -1 before the first one.
  int contTempo = -1;
  // True while the slot sounds are scheduled on the audio clock.
  bool rondaPreparada = false;

  // Registers in the registry (TempoManager::audioControl).
  void Awake() override;

  // The beat: contTempo = tempo, the beat marker moves to card tempo. Returns the
  // track list itself, not a copy.
  virtual ListaTurnoCompartida FakeUpdate(int tempo);
  // Schedules the beat sounds of the quarter after the next one (slots numBeat+4 ..
  // numBeat+7). Called on beats 3, 7, 11 and 15.
  virtual void PrepararSiguienteRondaEnBeat(int numBeat);
  // Schedules all 16 slots from the current beat; rondaPreparada = true.
  virtual void ReanudarBeat();
  // Stops every scheduled beat sound; rondaPreparada = false.
  virtual void PausarBeat();
  // contTempo = 15 and the marker on card 0: the next counted beat is beat 0.
  virtual void ColocarMarcoAlInicio();

  // One-shots of the current sound pack.
  virtual void SonidoEnemigoMuerto();  // an enemy was killed
  virtual void SonidoPuerta();         // a door opens; a room change completes
  virtual void SonidoGameOver();       // the player's death
  virtual void PlaySonido(const eng::AudioClipRef& clip);  // any clip, once

  // Room changes (the map): the corridor's muffling filters on or off, and the new
  // area's base track onto the rune track.
  virtual void SonidoModoDiscoteca(bool activar);
  virtual void PonerSonidoBaseDeSala();
};

}  // namespace game
