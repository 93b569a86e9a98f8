/*
 * Lays a thread of tile positions ahead of the player and counts the units collected along it.
 * linea_ is the real path, with the player's tile at position 0; visual_ shows its front and raiz_
 * joins that front to the sprite. The path is a random walk or a path-finding route, and
 * modoPathFinding decides how it is rebuilt and whether a collected unit is replaced at the far
 * end. RecogerHilo handles one player step: it shifts the line, updates the counts, refreshes the
 * display and lets SubirNivel start sounds, enemies or the exit route.
 */
#include "game/thread/HiloGenerator.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "game/core/ExtensionMethods.h"
#include "game/core/TempoManager.h"
#include "game/enemies/SpawnController.h"
#include "game/player/PlayerControl.h"
#include "game/rhythm/AudioControl.h"
#include "game/thread/DisplayBannerSuperior.h"
#include "game/thread/PathFinding.h"
#include "game/world/CrearInfoNiveles.h"
#include "game/world/Mapa.h"

namespace game {

namespace {

using ExtensionMethods::Contiene;

// Up, right, down, left. ActualizarFlechaDireccional pairs these indices with its rotations, so
// both orders must change together.
const eng::Vec3 kDirecciones[4] = {{0, 1, 0}, {1, 0, 0}, {0, -1, 0}, {-1, 0, 0}};

bool SonContiguos(const eng::Vec3& a, const eng::Vec3& b) {
  for (const eng::Vec3& d : kDirecciones)
    if ((a + d).ExactlyEqual(b)) return true;
  return false;
}

}  // namespace

void HiloGenerator::Awake() { TempoManager::Registrar(&TempoManager::hiloGenerator, this); }

void HiloGenerator::Start() {
  eng::GameObject* hilo = gameObject().name == kHilo ? &gameObject() : gameObject().Find(kHilo);
  if (!hilo) hilo = engine().FindRoot(kHilo);
  if (hilo) {
    linea_ = hilo->GetComponent<eng::LineRenderer>();
    if (eng::GameObject* v = hilo->Find(kHiloVisual)) visual_ = v->GetComponent<eng::LineRenderer>();
    if (eng::GameObject* r = hilo->Find(kHiloVisualRaiz)) raiz_ = r->GetComponent<eng::LineRenderer>();
  }
  if (!linea_) eng::Log::Error(gameObject().name + ": no hay línea \"Hilo\"; el hilo no se puede tender.");
  CopiarReferencias();
  if (flechaDireccional && !mostrandoFlechaDireccional) flechaDireccional->SetActive(false);
}

void HiloGenerator::CopiarReferencias() {
  TempoManager* tm = TempoManager::instance.get();
  if (!tm) return;
  // Only empty references are filled, so the repeated calls pick up whatever registered later and
  // leave the rest alone.
  if (!mapa_) mapa_ = tm->mapa;
  if (!audioControl_) audioControl_ = tm->audioControl;
  if (!spawnController_) spawnController_ = tm->spawnController;
  if (!banner_) banner_ = tm->displayBannerSuperior;
  if (!player_) player_ = tm->player;
  if (!spritePlayer_ && player_)
    spritePlayer_ = player_->gameObject().GetComponentInChildren<eng::SpriteRenderer>(true);
}

CrearInfoNiveles* HiloGenerator::Sala() const { return mapa_ ? mapa_->infoSalaActual : nullptr; }

eng::Vec3 HiloGenerator::PosPlayer() const {
  if (player_) return player_->gameObject().position();
  return {};
}

void HiloGenerator::EncenderLineas() {
  hiloActivado = true;
  for (eng::LineRenderer* l : {linea_.get(), visual_.get(), raiz_.get()})
    if (l) l->SetEnabled(true);
  if (raiz_) raiz_->SetPositionCount(2);
}

// ---------------------------------------------------------------------------------------
// Building

void HiloGenerator::ObtenerNuevoHilo() {
  if (hiloActivado) return;
  CopiarReferencias();
  // The arrow's flag has to be set before the build, because ActualizarFlechaDireccional does
  // nothing while it is off.
  InstanciarFlechaDireccional();
  CrearHiloConRutaDirecta();
  if (banner_) banner_->ConseguirHiloConAlerta();
}

void HiloGenerator::CrearHiloConRutaDirecta() {
  eng::Log::Info("Crear hilo con ruta directa");
  if (!linea_) return;
  EncenderLineas();
  linea_->SetPositionCount(1);
  linea_->SetPosition(0, PosPlayer());
  CrearRutaDirecta();
  ActualizarFlechaDireccional();
  ActualizarHiloVisual();
}

void HiloGenerator::CrearHilo() {
  CopiarReferencias();
  if (!linea_) return;
  EncenderLineas();
  salaYaCompleta = false;
  baldosasMasTransitadas.clear();
  // In a corridor the walk is still laid first, but collected units are then not replaced and a
  // rebuild takes the direct route.
  modoPathFinding = mapa_ && mapa_->SalaActualEsPasillo();
  // Every position is laid afresh from the player: nothing of an earlier room's line may
  // stay behind at an index the walk does not reach.
  linea_->SetPositionCount(1);
  linea_->SetPosition(0, PosPlayer());
  linea_->SetPositionCount(kLargoHilo);
  hiloRecorridoEnEstaSala = 0;
  // The count is read again on each turn because CrearUnidadHilo shortens the line when the walk
  // ends early.
  for (int i = 0; i < linea_->positionCount(); ++i)
    if (!CrearUnidadHilo(i)) break;
  if (banner_) banner_->ConseguirHilo();
  ActualizarFlechaDireccional();
  ActualizarHiloVisual();
}

// Fills position i with one step of the walk from position i - 1; an i of -1 stands for the last
// position. False means that the walk has ended or i is out of range, and the building loops stop
// there.
bool HiloGenerator::CrearUnidadHilo(int i) {
  eng::LineRenderer* l = linea_.get();
  if (!l) return false;
  const int n = l->positionCount();
  if (i == -1) i = n - 1;
  if (i < 0 || i >= n) return false;
  if (i == 0) {
    l->SetPosition(0, PosPlayer());
    return true;
  }
  const CrearInfoNiveles* sala = Sala();
  const eng::Vec3 prev = l->GetPosition(i - 1);
  if (sala && Contiene(sala->baldosasSalida, prev)) {
    // The walk ends on the exit tile. The last position repeats it instead of keeping
    // whatever the line held there, so the thread never jumps away from the exit.
    l->SetPositionCount(i + 1);
    l->SetPosition(i, prev);
    return false;
  }
  const bool hayAtras = i >= 2;
  const eng::Vec3 back = hayAtras ? l->GetPosition(i - 2) : eng::Vec3::Zero();
  std::vector<eng::Vec3> candidatos;
  // All four directions are tried from a random first one. The choice below keeps the first of
  // equally used tiles, so this start is what breaks ties at random.
  const int r = engine().random.Range(0, 4);
  for (int k = 0; k < 4; ++k) {
    const eng::Vec3 c = prev + kDirecciones[(r + k) % 4];
    if (c.ExactlyEqual(back) || c.ExactlyEqual(eng::Vec3::Zero())) continue;
    if (!mapa_ || !mapa_->EsHilable(c)) continue;
    if (!sala || !Contiene(sala->baldosas, c)) continue;
    candidatos.push_back(c);
  }
  if (candidatos.empty()) {
    if (!hayAtras) {
      // A first unit with nowhere to go has no tile behind it either: the thread waits on
      // the player's tile (a unit at the world origin would draw a line across the room).
      l->SetPositionCount(i + 1);
      l->SetPosition(i, prev);
      return false;
    }
    candidatos.push_back(back);
  }
  eng::Vec3 elegido = candidatos.front();
  int menor = -1;
  for (const eng::Vec3& c : candidatos) {
    int& usos = baldosasMasTransitadas.try_emplace(c, 0).first->second;
    // The least used tile wins: with uses 2, 1 and 1 in candidate order, the second is taken and
    // its count rises to 2. This spreads the walk over the room, and the counts last until
    // CrearHilo clears them.
    if (menor < 0 || usos < menor) {
      menor = usos;
      elegido = c;
    }
  }
  ++baldosasMasTransitadas[elegido];
  l->SetPosition(i, elegido);
  return true;
}

void HiloGenerator::CrearRutaDirecta() {
  if (!hiloActivado || !linea_) return;
  CopiarReferencias();
  modoPathFinding = true;
  eng::LineRenderer* l = linea_.get();
  if (l->positionCount() == 0) {
    l->SetPositionCount(1);
    l->SetPosition(0, PosPlayer());
  }
  const int n = l->positionCount();
  // The positions before k stay and the route replaces everything from k on. A line too short for
  // that is continued from its last position.
  const int k = n >= kIndiceRutaDirecta + 1 ? kIndiceRutaDirecta : n - 1;
  distEmpezarPathfinding = k;
  if (!mapa_) return;
  std::optional<std::vector<eng::Vec3>> ruta = PathFinding(l->GetPosition(k), ReglasDelHilo(*mapa_));
  if (!ruta) return;
  // The route comes back with z = 0; the line keeps the room's z.
  const float z = l->GetPosition(k).z;
  l->SetPositionCount(k + static_cast<int>(ruta->size()));
  for (size_t j = 0; j < ruta->size(); ++j) {
    eng::Vec3 p = (*ruta)[j];
    p.z = z;
    l->SetPosition(k + static_cast<int>(j), p);
  }
  // The total count at which the player reaches the last position: with 20 collected, k = 3 and a
  // route of 8 tiles, the line has 11 positions and this gives 30. A step along the route adds one
  // to the count and removes one position, and a step off it does the reverse, so the total holds.
  distanciaFinalPathFinding = hiloRecorrido + l->positionCount() - 1;
  ActualizarHiloVisual();
}

void HiloGenerator::ReformularHilo() {
  // The route keeps the positions before its start index, while CrearHilo starts over at the
  // player and also sets the room's count to 0.
  if (modoPathFinding)
    CrearRutaDirecta();
  else
    CrearHilo();
}

void HiloGenerator::RecrearHiloTrasPathFinding() {
  if (!hiloActivado || !linea_) return;
  salaYaCompleta = false;
  modoPathFinding = false;
  distanciaFinalPathFinding = -1;
  // Shrinking first drops the old route; the line then grows to full length and the walk goes on
  // from the last kept position.
  linea_->SetPositionCount(distEmpezarPathfinding);
  linea_->SetPositionCount(kLargoHilo);
  for (int i = distEmpezarPathfinding; i < linea_->positionCount(); ++i)
    if (!CrearUnidadHilo(i)) break;
  ActualizarHiloVisual();
}

// ---------------------------------------------------------------------------------------
// Room events

void HiloGenerator::ActualizarHiloAlEntrarAlaSala() {
  hiloRecorridoEnEstaSala = 0;
  // The mark is a total, so without this reset a player who had given units back would get no
  // events in the new room until passing the old maximum.
  controlPeriodicoHilo = 0;
}

void HiloGenerator::SetInfoUltZonaSegura() { ultZonaSeguraHiloRecorrido = hiloRecorrido; }

// ---------------------------------------------------------------------------------------
// Collecting

void HiloGenerator::RecogerHilo() {
  if (!hiloActivado || !linea_) return;
  CopiarReferencias();
  eng::LineRenderer* l = linea_.get();
  const eng::Vec3 pos = PosPlayer();
  const int antes = hiloRecorrido;
  if (l->positionCount() >= 2 && l->GetPosition(1).ExactlyEqual(pos)) {
    // For a line A, B, C, D with the player now on B, the rotation gives B, C, D, A and the last
    // position becomes a second D. A route drops that position; a walk overwrites it with a new
    // unit after D.
    std::vector<eng::Vec3> p = l->positions();
    std::rotate(p.begin(), p.begin() + 1, p.end());
    p.back() = p[p.size() - 2];  // the last position still repeats the one before it
    l->SetPositions(std::move(p));
    if (modoPathFinding)
      l->SetPositionCount(l->positionCount() - 1);
    else
      CrearUnidadHilo(-1);
    // The counts go up before the check below, because a rebuild there computes
    // distanciaFinalPathFinding from hiloRecorrido.
    ++hiloRecorrido;
    ++hiloRecorridoEnEstaSala;
    ultimoMoveEnDireccionAlHilo = true;
    CheckearBugsEnHilo();
  } else if (l->positionCount() == 0 || !l->GetPosition(0).ExactlyEqual(pos)) {
    // The player left the thread, and the new tile goes in front. A route grows by one so that its
    // far end is kept; a walk keeps its length and loses its last position. Standing still on
    // position 0 reaches neither branch.
    if (modoPathFinding || l->positionCount() == 0) l->SetPositionCount(l->positionCount() + 1);
    std::vector<eng::Vec3> p = l->positions();
    for (size_t j = p.size() - 1; j >= 1; --j) p[j] = p[j - 1];
    p[0] = pos;
    l->SetPositions(std::move(p));
    --hiloRecorrido;
    --hiloRecorridoEnEstaSala;
    ultimoMoveEnDireccionAlHilo = false;
  }
  ComprobarContador(antes);
  ActualizarHiloVisual();
  ActualizarFlechaDireccional();
  ActualizarDisplayHiloRecorrido();
  SubirNivel();
}

void HiloGenerator::CheckearBugsEnHilo() {
  const CrearInfoNiveles* sala = Sala();
  const eng::Vec3 pos = PosPlayer();
  if (sala && Contiene(sala->baldosasSalida, pos)) return;
  if (linea_->positionCount() <= 1) {
    ReformularHilo();
    if (linea_->positionCount() < 2) return;
  }
  const eng::Vec3 p0 = linea_->GetPosition(0), p1 = linea_->GetPosition(1);
  // Position 1 must be a neighbour of position 0 and not a closed barrier. A position that merely
  // repeats the first one also fails.
  if ((sala && Contiene(sala->vallasCerradas, p1)) || !SonContiguos(p0, p1)) ReformularHilo();
}

bool HiloGenerator::ComprobarSiHiloPasaPor(const eng::Vec3& pos) const {
  if (!linea_) return false;
  const std::vector<eng::Vec3>& p = linea_->positions();
  for (size_t j = 1; j < p.size(); ++j)
    if (p[j].ExactlyEqual(pos)) return true;
  return false;
}

void HiloGenerator::SiHiloPasaPorPuertaReformulamos() {
  CopiarReferencias();
  const CrearInfoNiveles* sala = Sala();
  if (!sala || !hiloActivado) return;
  const std::vector<eng::Vec3> vallas = sala->vallasCerradas;  // a rebuild may not change it, but be safe
  for (const eng::Vec3& f : vallas)
    if (ComprobarSiHiloPasaPor(f)) ReformularHilo();
}

void HiloGenerator::SubirNivel() {
  // controlPeriodicoHilo holds the highest total since its last reset, so units given back and
  // collected again do not repeat sounds or enemies.
  if (hiloRecorrido > controlPeriodicoHilo) {
    controlPeriodicoHilo = hiloRecorrido;
    const int s = hiloRecorridoEnEstaSala;
    const CrearInfoNiveles* sala = Sala();
    if (s >= 1 && sala) {
      // With a minimum of 10 and a spacing of 5 this holds at 10, 15 and 20 but not at 5.
      // Requiring a spacing of at least 1 avoids a division by zero.
      const bool runa = s >= sala->hiloMinimoParaNuevoSonido && sala->hiloEntreNuevosSonidos >= 1 &&
                        s % sala->hiloEntreNuevosSonidos == 0;
      const bool enemigo =
          s >= sala->hiloMinimoParaSpawneo && sala->hiloEntreSpawneos >= 1 && s % sala->hiloEntreSpawneos == 0;
      if (runa && enemigo) {
        if (audioControl_) audioControl_->AddSonidoYEnemigo();
      } else if (runa) {
        if (audioControl_) audioControl_->AddSonido(audioControl_->SeleccionarIndexRandomACambiar());
      } else if (enemigo) {
        if (spawnController_) spawnController_->SpawnearEnemigo(TipoSonido::Random, -1);
      }
    }
  }
  CheckearSiSalaYaCompleta();
}

void HiloGenerator::CheckearSiSalaYaCompleta() {
  if (salaYaCompleta || !mapa_) return;
  const CrearInfoNiveles* sala = nullptr;
  for (const auto& s : mapa_->listaSalas)
    if (s && s->idSala == mapa_->salaActual) {
      sala = s.get();
      break;
    }
  if (!sala) return;
  const int q = sala->hiloNecesarioParaCompletarse;
  if (q == -1) {
    salaYaCompleta = false;
    return;
  }
  if (hiloRecorridoEnEstaSala >= q && !haHackeado) {
    // Set before the route is built, because the refresh inside CrearRutaDirecta picks its colours
    // from this flag.
    salaYaCompleta = true;
    CrearRutaDirecta();
  }
}

bool HiloGenerator::EstamosJuntoAPuertaDeSalida() {
  // With a final total of 30 and a required distance of 2 this is true from 28 on. The value -1 is
  // what RecrearHiloTrasPathFinding leaves when it ends a route.
  return modoPathFinding && distanciaFinalPathFinding != -1 &&
         hiloRecorrido >= distanciaFinalPathFinding - distAPuertaNecesaria;
}

bool HiloGenerator::YaHemosCruzadoLaPuertaDeSalida() { return hiloRecorrido >= distanciaFinalPathFinding; }

void HiloGenerator::ActualizarDisplayHiloRecorrido() {
  if (hiloActivado && banner_) banner_->ActualizarHiloRecorrido(hiloRecorrido);
}

// ---------------------------------------------------------------------------------------
// The run flag

void HiloGenerator::ComprobarContador(int antes) {
  // Play changes the count only here, by one unit per step. A count that differs at the
  // start of a step from what the last step left was written by something else.
  if (contadorVisto_ && antes != contadorEsperado_) ActivarModoHackeo();
  contadorVisto_ = true;
  contadorEsperado_ = hiloRecorrido;
}

void HiloGenerator::ActivarModoHackeo() {
  if (haHackeado) return;
  haHackeado = true;
  CopiarReferencias();
  if (spawnController_) spawnController_->SpawnearPseudologo();
}

// ---------------------------------------------------------------------------------------
// What the player sees

void HiloGenerator::ActualizarHiloVisual() {
  if (!linea_) return;
  const std::vector<eng::Vec3>& p = linea_->positions();
  const int m = std::min(static_cast<int>(p.size()), kLargoHiloVisual);
  if (visual_) {
    std::vector<eng::Vec3> frente(p.begin(), p.begin() + m);
    // After a step off the thread the line is X, A, B with the player on X. The front is then
    // drawn as A, A, B, and raiz_ covers the stretch from the sprite to A.
    if (!ultimoMoveEnDireccionAlHilo && m >= 2) frente[0] = frente[1];
    visual_->SetPositions(std::move(frente));
    visual_->color = salaYaCompleta ? aspecto.frenteRuta : aspecto.frente;
  }
  // Once the way out is shown, the whole route to the exit shows as a trail.
  linea_->color = aspecto.rastroRuta;
  if (!salaYaCompleta) linea_->color.a = 0;
}

void HiloGenerator::LateUpdate() {
  ActualizarRaizHiloVisual();
  // The route to the exit breathes slowly, so the eye finds the way out.
  if (salaYaCompleta && linea_) {
    const double fase = engine().time.time * 2 * 3.14159265358979 / aspecto.periodoBrilloRuta;
    // The sine moves the factor between 0.4 and 1.0 of the authored alpha, once per
    // periodoBrilloRuta.
    linea_->color.a = aspecto.rastroRuta.a * static_cast<float>(0.7 + 0.3 * std::sin(fase));
  }
}

void HiloGenerator::ActualizarRaizHiloVisual() {
  if (!raiz_ || !linea_) return;
  if (linea_->positionCount() > 1) {
    if (!raiz_->enabled()) raiz_->SetEnabled(true);
    if (raiz_->positionCount() != 2) raiz_->SetPositionCount(2);
    eng::Vec3 sprite = spritePlayer_ ? spritePlayer_->gameObject().position() : PosPlayer();
    const eng::Vec3 p0 = linea_->GetPosition(0);
    sprite.z = p0.z;
    raiz_->SetPosition(0, sprite);
    eng::Vec3 fin = p0;
    if (!ultimoMoveEnDireccionAlHilo && visual_ && visual_->positionCount() > 0) fin = visual_->GetPosition(0);
    raiz_->SetPosition(1, fin);
    raiz_->color = visual_ ? visual_->color : aspecto.frente;
  } else if (raiz_->enabled()) {
    raiz_->SetEnabled(false);
  }
}

// ---------------------------------------------------------------------------------------
// The direction arrow

void HiloGenerator::InstanciarFlechaDireccional() {
  mostrandoFlechaDireccional = true;
  salaInicioFlechaDireccional = mapa_ ? mapa_->salaActual : SalaActual::Ninguna;
}

void HiloGenerator::ActualizarFlechaDireccional() {
  if (!mostrandoFlechaDireccional) return;
  // The arrow fades in the first room that is neither a corridor nor the one where it first
  // appeared; the last condition keeps a second fade from starting.
  if (mapa_ && !mapa_->SalaActualEsPasillo() && mapa_->salaActual != salaInicioFlechaDireccional &&
      !desvaneciendoFlechaDireccional)
    StartSequence(DesvanecerFlecha());
  eng::GameObject* flecha = flechaDireccional.get();
  if (!flecha || !linea_) return;
  if (linea_->positionCount() < 4) {
    flecha->SetActive(false);
    return;
  }
  const eng::Vec3 p2 = linea_->GetPosition(2), p3 = linea_->GetPosition(3);
  const float giros[4] = {0, -90, -180, -270};
  // A step from p2 to p3 of (1, 0, 0) matches index 1 and turns the arrow by -90. When p3 repeats
  // p2 nothing matches and the last rotation stays.
  for (int d = 0; d < 4; ++d)
    if ((p2 + kDirecciones[d]).ExactlyEqual(p3)) flecha->SetLocalRotation(giros[d]);
  flecha->SetActive(true);
  flecha->SetPosition(p2);
}

eng::Sequence HiloGenerator::DesvanecerFlecha() {
  desvaneciendoFlechaDireccional = true;
  eng::SpriteRenderer* spr =
      flechaDireccional ? flechaDireccional->GetComponentInChildren<eng::SpriteRenderer>(true) : nullptr;
  eng::Ref<eng::SpriteRenderer> ref(spr);
  for (int i = 0; i <= 10; ++i) {
    // Eleven steps take alpha from 1 to 0 in tenths, about 1.1 seconds in all.
    if (ref) ref->color = eng::Color(1, 1, 1, 1 - 0.1f * i);
    co_await eng::WaitSeconds{0.1};
  }
  // Cleared only now, so that the arrow keeps following the line while it fades.
  mostrandoFlechaDireccional = false;
  if (flechaDireccional) flechaDireccional->SetActive(false);
}

// ---------------------------------------------------------------------------------------
// Reading the lines

std::vector<eng::Vec3> HiloGenerator::Linea() const { return linea_ ? linea_->positions() : std::vector<eng::Vec3>{}; }

std::vector<eng::Vec3> HiloGenerator::Frente() const {
  return visual_ ? visual_->positions() : std::vector<eng::Vec3>{};
}

std::vector<eng::Vec3> HiloGenerator::Raiz() const {
  // Switching the line off does not clear its positions here, so a disabled one is reported as
  // empty.
  if (!raiz_ || !raiz_->enabled()) return {};
  return raiz_->positions();
}

}  // namespace game
