/*
 * Moves the game between areas and answers tile questions about the current one. CambiarSalaActual
 * finds the catalogue entry, destroys the old instance, points infoSalaActual at the new entry,
 * builds it and then notifies the managers. Tile queries, fences and saving all read through
 * infoSalaActual, and with no current area the tile predicates answer false. Rune-swap tiles sit
 * in their own list, filled through AddBaldosa, and decide whether the player's hint shows.
 */
#include "game/world/Mapa.h"

#include "engine/core/Log.h"
#include "game/camera/CamEffects.h"
#include "game/camera/CamRatio.h"
#include "game/core/ExtensionMethods.h"
#include "game/core/TempoManager.h"
#include "game/enemies/SpawnController.h"
#include "game/player/PlayerControl.h"
#include "game/rhythm/AudioControl.h"
#include "game/rhythm/BaldosaCambiarRunas.h"
#include "game/story/DialogController.h"
#include "game/thread/DisplayBannerSuperior.h"
#include "game/thread/HiloGenerator.h"
#include "game/ui/SaveManager.h"
#include "game/world/CrearInfoNiveles.h"

namespace game {

namespace {

using ExtensionMethods::Contiene;

}  // namespace

void Mapa::Awake() { TempoManager::Registrar(&TempoManager::mapa, this); }

void Mapa::Start() { CopiarReferencias(); }

// Fills only the references that are still empty, so one set earlier is kept and repeated calls
// are harmless. Without a TempoManager, nothing changes.
void Mapa::CopiarReferencias() {
  TempoManager* tm = TempoManager::instance.get();
  if (!tm) return;
  if (!audioControl) audioControl = tm->audioControl;
  if (!spawnController) spawnController = tm->spawnController;
  if (!player) player = tm->player;
  if (!hilo) hilo = tm->hiloGenerator;
  if (!camRatio) camRatio = tm->camRatio;
  if (!saveManager) saveManager = tm->saveManager;
  if (!camEffects) camEffects = tm->camEffects;
}

void Mapa::CambiarSalaActual(SalaActual nuevaSala) {
  CopiarReferencias();
  TempoManager* tm = TempoManager::instance.get();
  CrearInfoNiveles* entrada = nullptr;
  for (const auto& s : listaSalas)
    if (s && s->idSala == nuevaSala) {
      entrada = s.get();
      break;
    }
  // An area missing from the catalogue is malformed content. Carrying on would build
  // a second copy of the current room over the live one, so nothing changes at all.
  if (!entrada) {
    eng::Log::Error(gameObject().name + ": el catálogo no tiene la sala " + std::string(Nombre(nuevaSala)) +
                    "; la sala actual no cambia.");
    return;
  }
  // 1.
  salaActual = nuevaSala;
  // 2.
  {
    // The old instance is reachable only through its own entry, so it is destroyed before the
    // pointer moves. This also covers re-entering the same area, where InstanciarSala will
    // overwrite that entry's handle.
    if (infoSalaActual) infoSalaActual->DestruirSala();
    infoSalaActual = entrada;
    centroSalaActual = entrada->centroSala;
    if (nuevaSala == SalaActual::Olimpo) {
      // The intro's area lives in the scene itself; it is heard without the filters.
      if (audioControl) audioControl->SonidoModoDiscoteca(false);
      // Olympus stops here: nothing is instanced, the player is not relocated and no progress is
      // saved.
      return;
    }
    if (entrada->tipoSala == CrearInfoNiveles::TipoSala::Pasillo) {
      if (audioControl) audioControl->SonidoModoDiscoteca(true);
      if (barraRitmica) barraRitmica->SetActive(false);
      ultZonaSeguraSala = entrada->numHabitacion;
      if (hilo) hilo->SetInfoUltZonaSegura();
    } else {
      if (audioControl) audioControl->SonidoModoDiscoteca(false);
      if (tm) tm->ReiniciarTempoAPosInicial();
      if (barraRitmica) {
        barraRitmica->SetActive(true);
        barraRitmica->SetPosition(centroSalaActual);
      }
    }
    if (camEffects) {
      if (entrada->camaraFija)
        camEffects->ZoomMap();
      else
        camEffects->ZoomObjeto(nullptr);
    }
  }
  // 3. - 4.
  ReiniciarListaBaldosas();
  // infoSalaActual must already be the new entry: objects created here may read it, as Grimorio
  // does in Awake. Once this returns, the tile lists describe the new instance for the calls
  // below.
  infoSalaActual->InstanciarSala();
  // 5. - 12.
  if (player) player->RecolocarPlayer(salaActual);
  GuardarNuevaSalaAlcanzada();
  if (spawnController) spawnController->DesactivarEnemigosYaExistentes();
  if (audioControl) audioControl->PonerSonidoBaseDeSala();
  if (infoSalaActual->iniciaConHilo && hilo) hilo->CrearHilo();
  if (hilo) hilo->ActualizarHiloAlEntrarAlaSala();
  if (tm && tm->displayBannerSuperior) tm->displayBannerSuperior->SeleccionarTextoSegunSala();
  if (infoSalaActual->contieneDialogo != IDDialogo::None && tm && tm->dialogController)
    tm->dialogController->EmpezarDialogo(infoSalaActual->contieneDialogo);
}

bool Mapa::EsPisable(eng::Vec3 pos) const {
  if (!infoSalaActual) return false;
  // A fence overrides the floor: a tile found in both lists cannot be stepped on, and becomes
  // walkable again once its fence entry is erased.
  return Contiene(infoSalaActual->baldosas, pos) && !Contiene(infoSalaActual->vallasCerradas, pos);
}

bool Mapa::EsHilable(eng::Vec3 pos) const {
  if (!infoSalaActual || !Contiene(infoSalaActual->baldosas, pos)) return false;
  HiloGenerator* h = hilo.get();
  if (!h && TempoManager::instance) h = TempoManager::instance->hiloGenerator.get();
  // While the thread is in path-finding mode, shut doors do not block it: a fenced floor tile
  // gives true here although EsPisable gives false. Outside that mode both give the same answer.
  if (h && h->modoPathFinding) return true;
  return !Contiene(infoSalaActual->vallasCerradas, pos);
}

bool Mapa::EsSalidaDeSala(eng::Vec3 pos) const {
  return infoSalaActual && Contiene(infoSalaActual->baldosasSalida, pos);
}

std::vector<eng::Vec3>& Mapa::BaldosasDisponiblesParaSpawneo() {
  static std::vector<eng::Vec3> ninguna;
  if (!infoSalaActual) {
    // Callers receive a modifiable reference, so the shared fallback is emptied on each use in
    // case an earlier caller added to it.
    ninguna.clear();
    return ninguna;
  }
  return infoSalaActual->baldosas;
}

void Mapa::AbrirValla(eng::Vec3 vallaPos, bool abrimos) {
  if (!infoSalaActual) return;
  std::vector<eng::Vec3>& vallas = infoSalaActual->vallasCerradas;
  // Opening erases one exact match, so closing adds a position only if it is not yet listed; a
  // second copy would keep the tile shut after the door opens. todasLasVallas is left alone either
  // way.
  if (abrimos) {
    for (auto it = vallas.begin(); it != vallas.end(); ++it)
      if (it->ExactlyEqual(vallaPos)) {
        vallas.erase(it);
        break;
      }
  } else if (!Contiene(vallas, vallaPos)) {
    vallas.push_back(vallaPos);
  }
}

bool Mapa::SalaActualEsPasillo() const {
  return infoSalaActual && infoSalaActual->tipoSala == CrearInfoNiveles::TipoSala::Pasillo;
}

CrearInfoNiveles* Mapa::BuscarInfoSala(SalaActual id) const {
  for (const auto& s : listaSalas)
    if (s && s->idSala == id) return s.get();
  return listaSalas.empty() ? nullptr : listaSalas.front().get();
}

SalaActual Mapa::BuscarSalaPorIndex(int index) const {
  for (const auto& s : listaSalas)
    if (s && s->numHabitacion == index) return s->idSala;
  return SalaActual::Sala_0;
}

void Mapa::SetearSalasCompletadas(int n) {
  eng::Log::Info("SALAS COMPLETADAS no funciona bien si es un mapa de elegir zona");
  salasCompletadas = n;
}

void Mapa::GuardarNuevaSalaAlcanzada() {
  if (!infoSalaActual) return;
  SaveManager* saves = saveManager.get();
  if (!saves && TempoManager::instance) saves = TempoManager::instance->saveManager.get();
  if (!saves) return;
  int n = infoSalaActual->numHabitacion;
  bool pasillo = infoSalaActual->tipoSala == CrearInfoNiveles::TipoSala::Pasillo;
  int hiloRecorrido = hilo ? hilo->hiloRecorrido : 0;
  // Only a corridor reached with more than 1 thread allows continuing: a corridor with 5 gives
  // true, the same corridor with 1 gives false, and a room with 5 gives false. Entering a room
  // therefore withdraws the permission but keeps the last corridor's saved number and thread.
  saves->SetPermiteContinuarEntreSesiones(pasillo && hiloRecorrido > 1);
  if (pasillo) {
    saves->SetUltimoPasilloPisado(n);
    saves->SetHiloEnUltimoPasilloUsado(hiloRecorrido);
  }
}

void Mapa::AddBaldosa(BaldosaCambiarRunas* tile) { listaBaldosas.emplace_back(tile); }

void Mapa::ReiniciarListaBaldosas() { listaBaldosas.clear(); }

void Mapa::MostrarBaldosas(int cantSonidosActivos) {
  if (listaBaldosas.empty()) return;
  // With 0 active sounds the tiles are switched off, with 2 or more they are switched on, and with
  // exactly 1 they keep their present state.
  if (cantSonidosActivos == 1) return;
  bool objetivo = cantSonidosActivos >= 2;
  BaldosaCambiarRunas* primera = listaBaldosas.front().get();
  // The first tile stands for the whole list, since all are switched together; if it already has
  // the wanted state, the loop is skipped.
  if (primera && primera->baldosaDisponible == objetivo) return;
  for (const auto& b : listaBaldosas)
    if (b) b->ActivarBaldosa(objetivo);
  // The player may be standing on a tile that has just changed, so the hint is checked again
  // without waiting for a move.
  CheckearSiTextoPulsarEspacioActivo();
}

bool Mapa::EsBaldosaCambioRunasActiva(eng::Vec3 pos) const {
  if (listaBaldosas.empty()) return false;
  BaldosaCambiarRunas* primera = listaBaldosas.front().get();
  // Availability is again read from the first tile alone; the loop then only compares positions.
  if (!primera || !primera->baldosaDisponible) return false;
  for (const auto& b : listaBaldosas)
    if (b && b->pos == pos) return true;
  return false;
}

void Mapa::CheckearSiTextoPulsarEspacioActivo() {
  PlayerControl* p = player.get();
  if (!p && TempoManager::instance) p = TempoManager::instance->player.get();
  if (!p) return;
  bool sobreBaldosa = EsBaldosaCambioRunasActiva(p->pos);
  // The hint text and the central button are touched only when the answer changes, so this can be
  // called repeatedly at little cost.
  if (textoPulsarEspacioActivo == sobreBaldosa) return;
  textoPulsarEspacioActivo = sobreBaldosa;
  if (p->textoPulsarEspacio) p->textoPulsarEspacio->SetActive(sobreBaldosa);
  CamRatio* cr = camRatio.get();
  if (!cr && TempoManager::instance) cr = TempoManager::instance->camRatio.get();
  if (cr) cr->ActivarBotonCentralCruceta(sobreBaldosa);
}

}  // namespace game
