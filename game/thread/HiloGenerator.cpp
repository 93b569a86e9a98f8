#include "game/thread/HiloGenerator.h"

#include "game/core/TempoManager.h"

namespace game {

void HiloGenerator::Awake() { TempoManager::Registrar(&TempoManager::hiloGenerator, this); }

void HiloGenerator::SetInfoUltZonaSegura() {
  // The thread code adds: ultZonaSeguraHiloRecorrido = hiloRecorrido.
}

void HiloGenerator::CrearHilo() {
  // The thread code adds the wander build (a path-finding walk in corridors).
  hiloActivado = true;
}

void HiloGenerator::ActualizarHiloAlEntrarAlaSala() {
  // The thread code adds: hiloRecorridoEnEstaSala and controlPeriodicoHilo back to 0.
}

bool HiloGenerator::EstamosJuntoAPuertaDeSalida() {
  // The thread code adds: path-finding mode, a route end, and hiloRecorrido within
  // distAPuertaNecesaria of it.
  return false;
}

bool HiloGenerator::YaHemosCruzadoLaPuertaDeSalida() {
  // The thread code adds: hiloRecorrido >= distanciaFinalPathFinding.
  return false;
}

void HiloGenerator::SiHiloPasaPorPuertaReformulamos() {
  // The thread code adds: rebuild when P[1..n-1] holds a closed fence.
}

void HiloGenerator::RecogerHilo() {
  // The thread code adds: a step onto the line's next tile collects one unit
  // (hiloRecorrido + 1), any other step gives one back.
}

}  // namespace game
