/*
 * Turns press reports into the button's look. PulsarBoton filters out repeats, then paints at once
 * for a press or arms a delayed call for a release; both ways end in MarcarBoton, which relies on
 * the role and resting colour read in Start.
 */
#include "game/player/SprBotonCruceta.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "game/core/TempoManager.h"

namespace game {

void SprBotonCruceta::Start() {
  tempoManager = TempoManager::instance;
  const std::string& nombre = gameObject().name;
  esBotonCentral = nombre.size() >= 2 && nombre.compare(nombre.size() - 2, 2, "_4") == 0;
  boton = gameObject().GetComponent<eng::Image>();
  if (boton) colorDespulsado = boton->color;
  colorPulsado = eng::Color(0.4f, 0.4f, 0.4f, 1.0f);
}

void SprBotonCruceta::PulsarBoton(bool pulsado) {
  if (pulsado == actualmentePulsado) return;
  actualmentePulsado = pulsado;
  // Without this, a press 0.1 s after a release would go dark 0.1 s later under the finger.
  CancelInvoke("DesmarcarBoton");
  if (pulsado)
    MarcarBoton(true);
  else
    Invoke("DesmarcarBoton", kRetrasoSoltar, [this] { DesmarcarBoton(); });
}

void SprBotonCruceta::MarcarBoton(bool pulsado) {
  if (pulsado && tempoManager && tempoManager->pantallaDeJuego == PantallaDeJuego::GameOver) return;
  if (esBotonCentral) {
    gameObject().SetLocalRotation(pulsado ? 180.0f : 0.0f);
  } else if (boton) {
    boton->sprite = pulsado ? botonPulsado : botonDespulsado;
  }
  if (boton) boton->color = pulsado ? colorPulsado : colorDespulsado;
}

void SprBotonCruceta::DesmarcarBoton() { MarcarBoton(false); }

}  // namespace game
