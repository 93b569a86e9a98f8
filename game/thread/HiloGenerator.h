#pragma once
// The thread laid ahead of the minotaur, his score and his way through each room: a
// chain of tiles whose next unit a step collects (a metre) and any other step gives
// back; a random walk in a room until its quota is in, then the shortest route to the
// exit, whose door opens three units before its end. It also keeps the run flag
// `haHackeado` and shows the visible front, the root and the direction arrow.
// How it works in detail: docs/thread.md.
#include <unordered_map>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "engine/core/Sequence.h"
#include "engine/core/Vec3.h"
#include "engine/render/Geometry.h"
#include "game/core/SalaActual.h"

namespace eng {
class LineRenderer;
class SpriteRenderer;
}  // namespace eng

namespace game {

class Mapa;
class AudioControl;
class SpawnController;
class DisplayBannerSuperior;
class PlayerControl;
class CrearInfoNiveles;

// The authored look of the thread's lines: the colours the thread switches between (the
// widths and edges are set on the lines themselves).
struct AspectoHilo {
  eng::Color frente = eng::Color::White();      // the front while the thread wanders
  eng::Color frenteRuta = eng::Color::White();  // the front once the way out is shown
  eng::Color rastroRuta = eng::Color::White();  // the route to the exit, shown after the quota
  float periodoBrilloRuta = 1.2f;               // seconds of one slow glow of the route
};

class HiloGenerator : public eng::Behaviour {
 public:
  // Longest wander walk, front shown, index at which a direct route is joined.
  static constexpr int kLargoHilo = 50;
  static constexpr int kLargoHiloVisual = 6;
  static constexpr int kIndiceRutaDirecta = 6;

  int hiloRecorrido = 0;                            // thread collected in the run: the score in metres
  int hiloRecorridoEnEstaSala = 0;                  // thread collected in the current room
  int controlPeriodicoHilo = 0;                     // highest hiloRecorrido since the room was entered
  bool ultimoMoveEnDireccionAlHilo = false;         // the last step was onto P[1]
  bool hiloActivado = false;                        // the thread exists
  bool salaYaCompleta = false;                      // the room's quota is in and the route is laid
  bool modoPathFinding = false;                     // the line is a fixed route; closed fences are threadable
  int distanciaFinalPathFinding = 0;                // hiloRecorrido on the route's last tile; -1 none
  int distEmpezarPathfinding = kIndiceRutaDirecta;  // index where the last route was joined
  int distAPuertaNecesaria = 3;                     // units before the route's end at which the door opens
  std::unordered_map<eng::Vec3, int, eng::Vec3ExactHash, eng::Vec3ExactEq> baldosasMasTransitadas;
  int ultZonaSeguraHiloRecorrido = 0;  // hiloRecorrido when the last corridor was entered

  // The run flag: the count changed in a way play cannot produce.
  bool haHackeado = false;

  // The direction arrow (authored: an object with a sprite).
  eng::Ref<eng::GameObject> flechaDireccional;
  bool mostrandoFlechaDireccional = false;
  bool desvaneciendoFlechaDireccional = false;
  SalaActual salaInicioFlechaDireccional = SalaActual::Ninguna;

  AspectoHilo aspecto;  // authored

  // Names of the line objects.
  static constexpr const char* kHilo = "Hilo";
  static constexpr const char* kHiloVisual = "HiloVisual";
  static constexpr const char* kHiloVisualRaiz = "HiloVisualRaiz";

  void Awake() override;
  void Start() override;
  void LateUpdate() override;

  // Theseus drops the thread: the arrow, a direct route from the player, the banner's
  // new-item alert. Nothing once the thread exists.
  void ObtenerNuevoHilo();
  // A fresh wander walk from the player's tile (a path-finding one in corridors).
  virtual void CrearHilo();
  // Every room change: the room's count and the events' gate start again.
  virtual void ActualizarHiloAlEntrarAlaSala();
  // Entering a corridor: remember the thread held at this safe zone.
  virtual void SetInfoUltZonaSegura();
  // Every completed step of the player: collect the next unit, or give one back.
  virtual void RecogerHilo();
  // An exit door set up shut: rebuild the thread if it runs through a closed fence.
  virtual void SiHiloPasaPorPuertaReformulamos();
  // Exit doors: may the door open now (the player is near the end of the route)?
  virtual bool EstamosJuntoAPuertaDeSalida();
  // Exit doors: has the player collected the route up to its end?
  virtual bool YaHemosCruzadoLaPuertaDeSalida();
  // The count at which the exit door opens (the game-over panel shows it).
  int HiloNecesarioParaAbrirPuerta() const { return distanciaFinalPathFinding - distAPuertaNecesaria; }
  int GetHiloRecorridoEnEstaSala() const { return hiloRecorridoEnEstaSala; }
  // Only switches path-finding mode off.
  void DesactivarModoPathFinding() { modoPathFinding = false; }
  // Replaces the route by a wander tail from the point where it had been joined.
  void RecrearHiloTrasPathFinding();

  // The run flag: set it once and summon Pseudologos.
  void ActivarModoHackeo();
  // The arrow follows the line two tiles ahead; it fades once the player reaches a room
  // other than the one where it started.
  void ActualizarFlechaDireccional();
  void InstanciarFlechaDireccional();

  // The line (the thread's own positions), the front and the root, for the state dump
  // and the tests.
  std::vector<eng::Vec3> Linea() const;
  std::vector<eng::Vec3> Frente() const;
  std::vector<eng::Vec3> Raiz() const;
  eng::LineRenderer* LineaHilo() const { return linea_.get(); }

 protected:
  // Lays one unit of the wander walk at index i (-1: the last); false when the walk
  // stopped at an exit tile.
  bool CrearUnidadHilo(int i);
  void CrearHiloConRutaDirecta();
  void CrearRutaDirecta();
  void ReformularHilo();
  void CheckearBugsEnHilo();
  bool ComprobarSiHiloPasaPor(const eng::Vec3& pos) const;
  void SubirNivel();
  void CheckearSiSalaYaCompleta();
  void ActualizarHiloVisual();
  void ActualizarRaizHiloVisual();
  void ActualizarDisplayHiloRecorrido();

 private:
  void CopiarReferencias();
  void EncenderLineas();
  CrearInfoNiveles* Sala() const;
  eng::Vec3 PosPlayer() const;
  void ComprobarContador(int antes);
  eng::Sequence DesvanecerFlecha();

  eng::Ref<Mapa> mapa_;
  eng::Ref<AudioControl> audioControl_;
  eng::Ref<SpawnController> spawnController_;
  eng::Ref<DisplayBannerSuperior> banner_;
  eng::Ref<PlayerControl> player_;
  eng::Ref<eng::SpriteRenderer> spritePlayer_;
  eng::Ref<eng::LineRenderer> linea_, visual_, raiz_;
  // The count as the last step left it; a different count at the next step was not
  // made by play. Unset until the scene's first step (a restored run writes its count
  // before that).
  bool contadorVisto_ = false;
  int contadorEsperado_ = 0;
};

}  // namespace game
