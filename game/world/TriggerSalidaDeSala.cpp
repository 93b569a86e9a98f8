/*
 * Opens and shuts an exit door according to the thread while the player is inside the volume.
 * Start registers the door's tile as a fence, enter and stay events re-evaluate the thread, and
 * leaving either retires the trigger or shuts the door. AbrirPuerta keeps the door object, its
 * sound and the map's fence in step.
 */
#include "game/world/TriggerSalidaDeSala.h"

#include "engine/core/Physics.h"
#include "game/core/TempoManager.h"
#include "game/rhythm/AudioControl.h"
#include "game/thread/HiloGenerator.h"
#include "game/world/CrearInfoNiveles.h"
#include "game/world/Mapa.h"

namespace game {

// Doing this during the room's creation would be too early: CargarInfoSalaActual rebuilds the
// fence lists after instancing and would discard the door.
void TriggerSalidaDeSala::Start() { AddVallasCerradasACasillasNoPisables(); }

void TriggerSalidaDeSala::AddVallasCerradasACasillasNoPisables() {
  TempoManager* tm = TempoManager::instance.get();
  if (tm) mapa = tm->mapa;
  puertaAAbrir = gameObject().childCount() > 0 ? gameObject().GetChild(0) : nullptr;
  if (!puertaAAbrir || !mapa) return;
  eng::Vec3 p = puertaAAbrir->position();
  if (mapa->infoSalaActual) mapa->infoSalaActual->AddValla(p);
  // AddValla has normally listed the tile already, in which case this adds no second entry.
  mapa->AbrirValla(p, false);
  if (tm && tm->hiloGenerator) tm->hiloGenerator->SiHiloPasaPorPuertaReformulamos();
}

void TriggerSalidaDeSala::OnTriggerEnter(eng::Collider& other) {
  if (other.gameObject().CompareTag("Player")) JugadorDentro();
}

void TriggerSalidaDeSala::OnTriggerStay(eng::Collider& other) {
  if (other.gameObject().CompareTag("Player")) JugadorDentro();
}

// Every physics step with the player inside: the door follows the thread.
void TriggerSalidaDeSala::JugadorDentro() {
  TempoManager* tm = TempoManager::instance.get();
  if (tm) {
    if (!audioControl) audioControl = tm->audioControl;
    if (!hilo) hilo = tm->hiloGenerator;
  }
  HiloGenerator* h = hilo.get();
  AbrirPuerta(h && h->EstamosJuntoAPuertaDeSalida() && h->hiloActivado);
}

void TriggerSalidaDeSala::OnTriggerExit(eng::Collider& other) {
  if (!other.gameObject().CompareTag("Player") || !puertaAbierta) return;
  if (hilo && hilo->YaHemosCruzadoLaPuertaDeSalida())
    DesactivarTrigger();
  else
    AbrirPuerta(false);
}

void TriggerSalidaDeSala::AbrirPuerta(bool abrimos) {
  // JugadorDentro calls this repeatedly; without this check the sound would replay every time.
  if (abrimos == puertaAbierta || !puertaAAbrir) return;
  puertaAbierta = abrimos;
  puertaAAbrir->SetActive(!abrimos);
  if (audioControl) audioControl->SonidoPuerta();
  if (mapa) mapa->AbrirValla(puertaAAbrir->position(), abrimos);
}

void TriggerSalidaDeSala::DesactivarTrigger() { gameObject().SetActive(false); }

}  // namespace game
